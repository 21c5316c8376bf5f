#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/SdlFonts.h"
#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/base/Math.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/RenderList.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/RetainedLayer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextPlacement.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiMesh.h"

namespace tc {
namespace {

// Picture rasters kept, in bytes of texture memory (4 per pixel); the least
// recently drawn go first. A frame's own rasters are never released during it.
constexpr size_t kTextureBudgetBytes = 96u << 20;
constexpr size_t kMaxTexts = 512;

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Rasterisation sizes come in steps of about 5 %: a picture is scaled by SDL at most
// 2.5 % off its raster (sharp, and cheap for the software renderer), while a pulsing
// button crosses a step only every few frames, not every frame.
constexpr float kRasterStep = 1.05f;
float QuantizeScale(float s) {
    if (s <= 0) return 1;
    float step = std::round(std::log(s) / std::log(kRasterStep));
    return std::pow(kRasterStep, step);
}

struct Texture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;    // texture pixels
    int pw = 0, ph = 0;  // picture pixels: what regions are measured in
};

// A picture point (pixels from the top-left) as a texture coordinate. Coordinates
// come from the picture's own size, not the raster's: an SVG raster keeps the
// picture's aspect only to a pixel. Clamped, because SDL_RenderGeometry refuses the
// whole draw when one coordinate leaves [0, 1] by a hair.
SDL_FPoint Uv(const Texture& t, float x, float y) {
    if (t.pw <= 0 || t.ph <= 0) return {0, 0};
    return {std::clamp(x / t.pw, 0.0f, 1.0f), std::clamp(y / t.ph, 0.0f, 1.0f)};
}

SDL_Vertex Lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto ch = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
            {ch(a.color.r, b.color.r), ch(a.color.g, b.color.g), ch(a.color.b, b.color.b), ch(a.color.a, b.color.a)},
            {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* r;
    bool software = false;  // SDL's own pixel drawing: screenshots, offscreen, no GPU
    Rect viewport;
    // (picture key, quantized scale) -> texture; least recently used at the back.
    using Key = std::pair<std::string, int>;
    struct Cached {
        Texture texture;
        std::list<Key>::iterator place;
        long long lastFrame;
    };
    std::map<Key, Cached> textures;
    std::list<Key> lru;
    size_t textureBytes = 0;
    std::set<Key> failed;                 // rasters that could not be made: tried and warned once
    std::set<std::string> refusedDraws;   // pictures SDL would not draw: warned once
    SdlFonts fonts;
    // A text's key, stored (std::string) or looked up without a copy (std::string_view):
    // a frame finds every text it draws with no allocation.
    template <class S>
    struct TextKey {
        S text, font;
        int size, extra;  // extra: the colour (a line's raster) or the wrap width (a label's lines)
    };
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.size, a.extra, a.text, a.font) < std::tie(b.size, b.extra, b.text, b.font);
        }
    };
    using StoredTextKey = TextKey<std::string>;
    using TextView = TextKey<std::string_view>;
    std::map<StoredTextKey, std::pair<Texture, long long>, TextKeyLess> texts;  // one line's raster each
    std::map<StoredTextKey, TextLayout, TextKeyLess> layouts;                   // how each label breaks
    long long frame = 0;
    // The unchanged leading part of the frame, drawn once (viewport-sized target).
    bool retain = true;
    RetainedLayer retained;
    SDL_Texture* layer = nullptr;
    int layerW = 0, layerH = 0;
    size_t lastLayerItems = 0;

    ~Impl() { Clear(); }

    void Clear() {
        for (auto& [k, v] : textures) SDL_DestroyTexture(v.texture.tex);
        textures.clear();
        lru.clear();
        textureBytes = 0;
        for (auto& [k, v] : texts) SDL_DestroyTexture(v.first.tex);
        texts.clear();
        layouts.clear();
        DropLayer();
    }

    void DropLayer() {
        if (layer) SDL_DestroyTexture(layer);
        layer = nullptr;
        layerW = layerH = 0;
        retained.Reset();
    }

    // The layer texture at the viewport's size; false when SDL cannot make one.
    bool EnsureLayer(int w, int h) {
        if (layer && layerW == w && layerH == h) return true;
        if (layer) SDL_DestroyTexture(layer);
        layer = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layerW = layer ? w : 0;
        layerH = layer ? h : 0;
        if (layer) SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);  // opaque: copied, not blended
        return layer != nullptr;
    }

    SDL_Surface* LoadPicture(const Sprite& s, float scale) {
        SDL_RWops* rw = nullptr;
        std::string file;
        if (auto* bytes = s.imageBytes()) {
            rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        } else {
            file = Assets::Resolve(s.texturePath()).string();
            rw = SDL_RWFromFile(file.c_str(), "rb");
        }
        if (!rw) return nullptr;
        bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
        if (svg) {
            int w = std::max(1, static_cast<int>(std::lround(s.textureWidth() * scale)));
            int h = std::max(1, static_cast<int>(std::lround(s.textureHeight() * scale)));
            SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);  // the SVG loader leaves its source open
            return surf;
        }
        return IMG_Load_RW(rw, 1);
    }

    static size_t Bytes(const Texture& t) { return static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4; }

    const Texture* TextureFor(const Sprite& s, float drawScale) {
        bool svg = s.imageBytes() == nullptr && s.texturePath().size() > 4 &&
                   s.texturePath().compare(s.texturePath().size() - 4, 4, ".svg") == 0;
        float q = svg ? std::clamp(QuantizeScale(drawScale), 1.0f / 16, 8.0f) : 1.0f;
        std::string pic = s.imageBytes() ? "bytes:" + s.path : s.texturePath();
        Key key{pic, static_cast<int>(std::lround(q * 1000))};
        if (auto it = textures.find(key); it != textures.end()) {
            lru.splice(lru.begin(), lru, it->second.place);
            it->second.lastFrame = frame;
            return &it->second.texture;
        }
        // One size can fail where others work (a raster too large for memory).
        if (failed.count(key)) return nullptr;
        SDL_Surface* surf = LoadPicture(s, q);
        if (!surf) {
            Log::Warning("render: cannot load picture '" + pic + "' at scale " + std::to_string(q) + ": " + IMG_GetError());
            failed.insert(key);
            return nullptr;
        }
        Texture t;
        t.tex = SDL_CreateTextureFromSurface(r, surf);
        t.w = surf->w;
        t.h = surf->h;
        t.pw = s.textureWidth() > 0 ? s.textureWidth() : surf->w;
        t.ph = s.textureHeight() > 0 ? s.textureHeight() : surf->h;
        SDL_FreeSurface(surf);
        if (!t.tex) return nullptr;
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        lru.push_front(key);
        auto& slot = textures[key] = {t, lru.begin(), frame};
        textureBytes += Bytes(t);
        while (textureBytes > kTextureBudgetBytes && !lru.empty()) {
            auto last = textures.find(lru.back());
            if (last->second.lastFrame == frame) break;  // drawn this frame: its pointer is in use
            textureBytes -= Bytes(last->second.texture);
            SDL_DestroyTexture(last->second.texture.tex);
            lru.pop_back();
            textures.erase(last);
        }
        return &slot.texture;
    }

    // The raster of one line of text.
    const Texture* TextTexture(const std::string& text, const std::string& font, int px, Color c) {
        if (text.empty()) return nullptr;
        SDL_Color sc = ToSdl(c);
        const int rgba = static_cast<int>((Uint32(sc.r) << 24) | (Uint32(sc.g) << 16) | (Uint32(sc.b) << 8) | sc.a);
        if (auto it = texts.find(TextView{text, font, px, rgba}); it != texts.end()) {
            it->second.second = frame;
            return &it->second.first;
        }
        TTF_Font* f = fonts.At(font, px);
        if (!f) return nullptr;
        SDL_Color opaque{sc.r, sc.g, sc.b, 255};
        SDL_Surface* surf = TTF_RenderUTF8_Blended(f, text.c_str(), opaque);
        if (!surf) return nullptr;
        Texture t;
        t.tex = SDL_CreateTextureFromSurface(r, surf);
        t.w = surf->w;
        t.h = surf->h;
        SDL_FreeSurface(surf);
        if (!t.tex) return nullptr;
        SDL_SetTextureAlphaMod(t.tex, sc.a);
        if (texts.size() >= kMaxTexts) {
            for (auto it = texts.begin(); it != texts.end();) {
                if (it->second.second < frame) {
                    SDL_DestroyTexture(it->second.first.tex);
                    it = texts.erase(it);
                } else {
                    ++it;
                }
            }
        }
        return &(texts[StoredTextKey{text, font, px, rgba}] = {t, frame}).first;
    }

    // Viewport pixels (origin bottom-left, y up) to renderer pixels inside the viewport.
    SDL_FPoint ToView(Vector2 p) const { return {p.x, viewport.height - p.y}; }

    void Refused(const Sprite* s) {
        if (s && refusedDraws.insert(s->path).second)
            Log::Warning("render: SDL refused to draw '" + s->path + "': " + SDL_GetError());
    }

    void Geometry(const Sprite* s, const Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
        // Vertex colours tint triangles; SDL renderers differ on whether a copy's tint left
        // on the shared texture adds to them.
        if (t) {
            SDL_SetTextureColorMod(t->tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(t->tex, 255);
        }
        if (!t) Opaque(v, nv);
        if (SDL_RenderGeometry(r, t ? t->tex : nullptr, v, nv, idx, ni) != 0) Refused(s);
        if (!t) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    // An untextured fill whose every vertex is opaque needs no blending: the
    // software renderer writes it straight.
    void Opaque(const SDL_Vertex* v, int nv) {
        bool opaque = true;
        for (int i = 0; i < nv && opaque; ++i) opaque = v[i].color.a == 255;
        SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    // A textured quad that is a rectangle, turned or mirrored or not, drawn as one SDL
    // copy: under the software renderer far cheaper than two triangles. p: renderer
    // pixels of the picture's bottom-left, bottom-right, top-right and top-left; tl and
    // br the picture pixels at its top-left and bottom-right corners. False
    // when the quad is no rectangle, or a turned copy would need a temporary raster
    // much larger than the frame: the caller draws triangles.
    bool Copy(const SDL_FPoint* p, const Sprite* s, const Texture& t, Vector2 tl, Vector2 br, SDL_Color col) {
        float ux = p[1].x - p[0].x, uy = p[1].y - p[0].y;  // along the picture's rows
        float vx = p[0].x - p[3].x, vy = p[0].y - p[3].y;  // down its columns
        float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
        if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
        // Far below a pixel at any drawn size; a skew from a parent's uneven scale is far above.
        float slack = 1e-4f * (w + h) + 1e-3f;
        if (std::fabs(p[0].x + p[2].x - p[1].x - p[3].x) > slack || std::fabs(p[0].y + p[2].y - p[1].y - p[3].y) > slack ||
            std::fabs(ux * vx + uy * vy) > 1e-4f * w * h)
            return false;
        // SDL mirrors in the texture, then turns clockwise about the centre (y down). A
        // mirror is said as whichever flip needs the smaller turn; a turn past a quarter
        // as both flips and the rest, so upright pictures skip SDL's rotation.
        double angle = std::atan2(uy, ux) * kRad2Deg;
        double opposite = angle > 0 ? angle - 180 : angle + 180;
        int flip = SDL_FLIP_NONE;
        if (ux * vy - uy * vx < 0) {
            if (std::fabs(angle) <= std::fabs(opposite)) {
                flip = SDL_FLIP_VERTICAL;
            } else {
                flip = SDL_FLIP_HORIZONTAL;
                angle = opposite;
            }
        } else if (std::fabs(angle) > 90) {
            flip = SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
            angle = opposite;
        }
        double quarter = std::round(angle / 90) * 90;
        if (std::fabs(angle - quarter) < 1e-3) angle = quarter + 0.0;  // SDL's exact quarter turns; no -0
        if ((angle != 0 || flip != SDL_FLIP_NONE) && w * h > 2 * viewport.width * viewport.height) return false;

        // Texture pixels of the region, from the picture's own size; SDL takes whole ones.
        float kx = static_cast<float>(t.w) / t.pw, ky = static_cast<float>(t.h) / t.ph;
        auto texel = [](float v, float k, int n) { return std::clamp(static_cast<int>(std::lround(v * k)), 0, n); };
        int x0 = std::min(texel(tl.x, kx, t.w), t.w - 1), y0 = std::min(texel(tl.y, ky, t.h), t.h - 1);
        int x1 = std::max(texel(br.x, kx, t.w), x0 + 1), y1 = std::max(texel(br.y, ky, t.h), y0 + 1);
        SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        SDL_FRect dst{(p[0].x + p[2].x - w) / 2, (p[0].y + p[2].y - h) / 2, w, h};
        if (software) {
            // The software renderer cuts a rectangle's place and size to whole pixels
            // apart; rounding its edges covers the pixels its triangles cover.
            float left = std::round(dst.x), top = std::round(dst.y);
            dst = {left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
            if (dst.w <= 0 || dst.h <= 0) return true;
        }
        SDL_SetTextureColorMod(t.tex, col.r, col.g, col.b);  // textures are shared: set on every draw
        SDL_SetTextureAlphaMod(t.tex, col.a);
        int rc = angle == 0 && flip == SDL_FLIP_NONE
                     ? SDL_RenderCopyF(r, t.tex, &src, &dst)
                     : SDL_RenderCopyExF(r, t.tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        if (rc != 0) Refused(s);
        return true;
    }

    // A mesh of the user interface: quads one by one, other triangles as they come.
    void Mesh(const UiMesh& mesh, const Sprite* s, const Texture* t, Color color) {
        if (mesh.quads) {
            for (size_t q = 0; q + 4 <= mesh.vertices.size(); q += 4) Quad(&mesh.vertices[q], s, t, color);
            return;
        }
        if (mesh.vertices.empty()) return;
        SDL_Color col = ToSdl(color);
        std::vector<SDL_Vertex> v;
        v.reserve(mesh.vertices.size());
        for (const UiVertex& p : mesh.vertices) v.push_back({ToView(p.position), col, t ? Uv(*t, p.uv.x, p.uv.y) : SDL_FPoint{0, 0}});
        Geometry(t ? s : nullptr, t, v.data(), static_cast<int>(v.size()), mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    }

    void Quad(const UiVertex* q, const Sprite* s, const Texture* t, Color color) {
        // q: bottom-left, bottom-right, top-right, top-left (UiMesh's quad order).
        SDL_Color col = ToSdl(color);
        if (t) {
            SDL_FPoint p[4] = {ToView(q[0].position), ToView(q[1].position), ToView(q[2].position), ToView(q[3].position)};
            if (Copy(p, s, *t, q[3].uv, q[1].uv, col)) return;
        }
        SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        if (t)
            for (int i = 0; i < 4; ++i) uv[i] = Uv(*t, q[i].uv.x, q[i].uv.y);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {ToView(q[i].position), col, uv[i]};
        // An upright quad over the frame's edges is cut to its visible rectangle: SDL's
        // software triangles drew such a quad with a shifted copy of the picture across
        // one diagonal, or crashed. Cut, it stays a rectangle, which SDL draws as a copy.
        const Vector2 c[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
        if (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) {
            const float w = viewport.width, h = viewport.height;
            // Moves the ends of two parallel edges (p0-p1, and q0-q1 beside it) inside 0..limit along one axis.
            auto cut = [](SDL_Vertex& p0, SDL_Vertex& p1, SDL_Vertex& q0, SDL_Vertex& q1, float SDL_FPoint::*axis, float limit) {
                float a = p0.position.*axis, b = p1.position.*axis;
                if (a == b) return;
                float t0 = std::clamp((0 - a) / (b - a), 0.0f, 1.0f), t1 = std::clamp((limit - a) / (b - a), 0.0f, 1.0f);
                float from = std::min(t0, t1), to = std::max(t0, t1);
                SDL_Vertex n0 = Lerp(p0, p1, from), n1 = Lerp(p0, p1, to), m0 = Lerp(q0, q1, from), m1 = Lerp(q0, q1, to);
                p0 = n0, p1 = n1, q0 = m0, q1 = m1;
            };
            cut(v[0], v[1], v[3], v[2], &SDL_FPoint::x, w);  // bottom and top edges
            cut(v[0], v[3], v[1], v[2], &SDL_FPoint::y, h);  // left and right edges
            for (SDL_Vertex& p : v) {
                p.position.x = std::clamp(p.position.x, 0.0f, w);
                p.position.y = std::clamp(p.position.y, 0.0f, h);
            }
            if (v[0].position.x == v[1].position.x || v[0].position.y == v[3].position.y) return;  // nothing in view
        }
        int idx[6] = {0, 1, 2, 0, 2, 3};
        Geometry(t ? s : nullptr, t, v, 4, idx, 6);
    }

    void Disc(Vector2 centre, float radius, Color color) {
        constexpr int n = 16;
        SDL_Vertex v[n + 1];
        SDL_Color col = ToSdl(color);
        v[0] = {ToView(centre), col, {0, 0}};
        for (int i = 0; i < n; ++i) {
            float a = 2 * kPi * i / n;
            v[i + 1] = {ToView({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}), col, {0, 0}};
        }
        int idx[n * 3];
        for (int i = 0; i < n; ++i) {
            idx[i * 3] = 0;
            idx[i * 3 + 1] = 1 + i;
            idx[i * 3 + 2] = 1 + (i + 1) % n;
        }
        Opaque(v, n + 1);
        SDL_RenderGeometry(r, nullptr, v, n + 1, idx, n * 3);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    // How a label breaks into lines, worked out once while it stays the same.
    const TextLayout* LayoutOf(const std::string& text, const std::string& font, int px, int wrap) {
        if (auto it = layouts.find(TextView{text, font, px, wrap}); it != layouts.end()) return &it->second;
        TTF_Font* f = fonts.At(font, px);
        if (!f) return nullptr;
        if (layouts.size() >= kMaxTexts) layouts.clear();
        return &(layouts[StoredTextKey{text, font, px, wrap}] = TextLayout::Of(text, wrap, SdlFonts::MetricsOf(f)));
    }

    // A line's raster where its block's placement says, across pixels right of the
    // block's left and down below its top (SDL turns clockwise, y down).
    void DrawText(const Texture& t, const TextPlacement& p, float across = 0, float down = 0) {
        SDL_FPoint topLeft = ToView({p.box.x, p.box.y + p.box.height}), pivot = ToView(p.pivot);
        SDL_FRect dst{topLeft.x + across, topLeft.y + down, static_cast<float>(t.w), static_cast<float>(t.h)};
        SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
        SDL_RenderCopyExF(r, t.tex, nullptr, &dst, -p.angle, &centre, SDL_FLIP_NONE);
    }

    // Draws items [begin, end) of the frame: the world list, then the user interface's.
    void DrawItems(const std::vector<RenderItem>& world, const std::vector<UiDrawItem>& ui, size_t begin, size_t end) {
        if (begin < world.size()) {
            Camera* cam = Camera::main();
            auto toPx = [&](Vector2 w) {
                Vector3 s = cam->WorldToScreenPoint(Vector3{w.x, w.y, 0});
                return Vector2{s.x, s.y};
            };
            float pxPerUnit = viewport.height / (2 * std::max(0.01f, cam->orthographicSize));
            for (size_t i = begin; i < std::min(end, world.size()); ++i) WorldItem(world[i], toPx, pxPerUnit);
        }
        for (size_t i = std::max(begin, world.size()); i < end; ++i) UiItem(ui[i - world.size()]);
    }

    template <class ToPx>
    void WorldItem(const RenderItem& it, const ToPx& toPx, float pxPerUnit) {
        if (it.kind == RenderKind::Text) {
            int px = static_cast<int>(std::lround(it.fontSize * pxPerUnit));
            const Texture* t = TextTexture(it.text, it.font, px, it.color);
            if (!t) return;
            Vector2 a = toPx(it.position);
            float hx = it.alignment == TextAlignment::Left ? 0 : it.alignment == TextAlignment::Right ? 1 : 0.5f;
            DrawText(*t, TextPlacement::At(a, {static_cast<float>(t->w), static_cast<float>(t->h)}, hx, 0.5f, a, it.rotation));
            return;
        }
        std::array<Vector2, 4> c;
        for (int i = 0; i < 4; ++i) c[i] = toPx(it.corners[i]);
        if (it.kind == RenderKind::Particle && !it.sprite) {
            Vector2 centre = (c[0] + c[2]) * 0.5f;
            Disc(centre, Vector2::Distance(c[0], c[1]) / 2, it.color);
            return;
        }
        if (!it.sprite) return;
        float drawnW = Vector2::Distance(c[0], c[1]);
        float scale = it.region.width > 0 ? drawnW / it.region.width : 1;
        Quad(UiMesh::QuadVertices(c, it.region).data(), it.sprite.get(), TextureFor(*it.sprite, scale), it.color);
    }

    void UiItem(const UiDrawItem& it) {
        if (it.clipped) {
            SDL_Rect clip{static_cast<int>(it.clip.x), static_cast<int>(viewport.height - it.clip.y - it.clip.height),
                          static_cast<int>(std::ceil(it.clip.width)), static_cast<int>(std::ceil(it.clip.height))};
            SDL_RenderSetClipRect(r, &clip);
        }
        if (it.kind == UiDrawItem::Kind::Text) {
            int px = static_cast<int>(std::lround(it.fontSize));
            if (const TextLayout* layout = LayoutOf(it.text, it.font, px, static_cast<int>(it.rect.width))) {
                const TextPlacement place = TextPlacement::Of(it, layout->size);
                const float hx = HorizontalFraction(it.alignment);
                for (size_t i = 0; i < layout->lines.size(); ++i)
                    if (const Texture* t = TextTexture(layout->lines[i], it.font, px, it.color))
                        DrawText(*t, place, layout->LineLeft(i, hx), static_cast<float>(i) * layout->lineSkip);
            }
        } else {
            DrawUiQuad(it);
        }
        if (it.clipped) SDL_RenderSetClipRect(r, nullptr);
    }

    void DrawUiQuad(const UiDrawItem& it) {
        const Texture* t = nullptr;
        if (it.sprite) {
            float scale = it.textureRect.width > 0 ? it.rect.width / it.textureRect.width : 1;
            t = TextureFor(*it.sprite, scale);
        }
        Mesh(UiMesh::Of(it), it.sprite.get(), t, it.color);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* r) : impl_(std::make_unique<Impl>()) {
    impl_->r = r;
    SDL_RendererInfo info;
    impl_->software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::SetViewport(const Rect& vp) {
    if (vp.width != impl_->viewport.width || vp.height != impl_->viewport.height) impl_->Clear();
    impl_->viewport = vp;
}

void SdlRenderer::SetRetained(bool on) {
    impl_->retain = on;
    if (!on) impl_->DropLayer();
}

size_t SdlRenderer::retainedItems() const { return impl_->lastLayerItems; }

void SdlRenderer::RenderReset(bool deviceLost) {
    if (deviceLost)
        impl_->Clear();  // pictures, texts and the layer are made again as they are drawn
    else
        impl_->retained.Reset();  // the layer texture stays, its pixels are drawn again
}

void SdlRenderer::DrawFrame() {
    Impl& m = *impl_;
    ++m.frame;
    Color bg{0.1f, 0.1f, 0.12f, 1};
    Camera* cam = Camera::main();
    if (cam) bg = cam->backgroundColor;
    SDL_Color b = ToSdl(bg);
    static const std::vector<RenderItem> kNoWorld;
    RenderList worldList;
    if (cam) worldList = RenderList::Collect();  // without a camera the world is not drawn
    const std::vector<RenderItem>& world = cam ? worldList.items : kNoWorld;
    const std::vector<UiDrawItem> ui = UiDrawList::Collect();
    const size_t total = world.size() + ui.size();
    SDL_Rect vp{static_cast<int>(m.viewport.x), static_cast<int>(m.viewport.y), static_cast<int>(m.viewport.width),
                static_cast<int>(m.viewport.height)};

    RetainedLayer::Plan plan;
    if (m.retain && vp.w > 0 && vp.h > 0) {
        FrameView view;
        if (cam) {
            view.cameraPosition = cam->transform().position();
            view.cameraRotation = cam->transform().rotation();
            view.orthographicSize = cam->orthographicSize;
        }
        view.background = bg;
        view.width = m.viewport.width;
        view.height = m.viewport.height;
        plan = m.retained.Next(world, ui, view);
        if (plan.layerItems > 0 && (plan.redrawLayer || !m.layer || m.layerW != vp.w || m.layerH != vp.h)) {
            if (!m.EnsureLayer(vp.w, vp.h)) {
                m.retained.Reset();
                plan = {};
            } else {
                SDL_SetRenderTarget(m.r, m.layer);
                SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(m.r, b.r, b.g, b.b, 255);
                SDL_RenderClear(m.r);
                SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
                m.DrawItems(world, ui, 0, plan.layerItems);
                SDL_SetRenderTarget(m.r, nullptr);
            }
        }
    }
    m.lastLayerItems = plan.layerItems;

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(m.r, &outW, &outH);
    SDL_RenderSetViewport(m.r, nullptr);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_NONE);  // the background is opaque: written, not blended
    bool bars = !(vp.x == 0 && vp.y == 0 && vp.w == outW && vp.h == outH);
    if (!bars) {
        // No letterbox bars: the background colour is the clear (the layer, when
        // there is one, covers it all).
        if (plan.layerItems == 0) {
            SDL_SetRenderDrawColor(m.r, b.r, b.g, b.b, 255);
            SDL_RenderClear(m.r);
        }
        SDL_RenderSetViewport(m.r, &vp);
    } else {
        SDL_SetRenderDrawColor(m.r, 0, 0, 0, 255);  // letterbox bars
        SDL_RenderClear(m.r);
        SDL_RenderSetViewport(m.r, &vp);
        if (plan.layerItems == 0) {
            SDL_SetRenderDrawColor(m.r, b.r, b.g, b.b, 255);
            SDL_Rect all{0, 0, vp.w, vp.h};
            SDL_RenderFillRect(m.r, &all);
        }
    }
    if (plan.layerItems > 0) SDL_RenderCopy(m.r, m.layer, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(m.r, SDL_BLENDMODE_BLEND);
    m.DrawItems(world, ui, plan.layerItems, total);
}

}  // namespace tc
