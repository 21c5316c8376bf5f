// Frame cost of drawing a level in play through the SDL backend (software renderer,
// offscreen driver, 540 x 960): 200 world sprites and a canvas of 30 widgets.
// BM_SdlDrawLevel interleaves, frame by frame, the backend's draw with a bare SDL
// loop that draws the same pictures at the same places from textures rasterised
// once at exactly the drawn size, one SDL_RenderCopyEx per item and a clear: the
// least plain SDL can do for that frame. Its time is the backend's frame; `bare_us`
// the bare loop's frame in the same run; `x_bare` the ratio of the two. Between
// frames, as in play, the helping hand (the topmost sprite) moves every frame and
// the coin count changes every second.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/RenderList.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace tc {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kSprites = 200, kWidgets = 30;
constexpr const char* kFont = TC_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";  // the renderer's default

// Must run before SdlBackend::Open, since SDL reads the driver name from the environment when its
// video part starts. The static makes the type registration happen once per process.
void Setup() {
    static bool done = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // no display needed
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the backend presents offscreen
        RegisterGraphicsTypes();
        RegisterUiTypes();
        return true;
    }();
    (void)done;
}

// What belongs to the engine's own run, once it exists.
void SetupEngine() {
    Log::SetEcho(false);
    Log::SetCapture(false);
    Trace::SetCapture(false);
    // Pic loads by paths relative to this root, so it has to be set before BuildWorld and
    // BuildCanvas.
    Assets::SetRoot(std::filesystem::path(TC_SOURCE_DIR) / "assets");
}

std::shared_ptr<Sprite> Pic(const std::string& name) { return Assets::Load<Sprite>("sprites/" + name + ".svg"); }

// A treatment in progress: the clinic behind, the patient, tools and props of every
// size, some turned, mirrored or tinted, on several sorting orders.
void BuildWorld() {
    auto cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_localPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;

    auto bg = GameObject::Create("Background");
    auto* bgr = bg->AddComponent<SpriteRenderer>();
    bgr->sprite = Pic("bg_clinic");
    bgr->sortingOrder = -10;
    Vector2 bs = bgr->sprite->size();
    // An orthographicSize of 5 shows 10 units of height. The larger of the two ratios makes the
    // picture cover the view both ways: at an aspect of 0.5625, a 5 x 12.5 sprite needs 1.125 for
    // the width and 0.8 for the height, so 1.125 is taken.
    float fill = std::max(10 * Camera::kViewportAspect / bs.x, 10 / bs.y);
    bg->transform().set_localScale({fill, fill, 1});

    auto body = GameObject::Create("Patient");
    auto* br = body->AddComponent<SpriteRenderer>();
    br->sprite = Pic("patient_body");
    br->transform().set_localPosition({0, -1.5f, 0});

    const char* props[] = {"bottle_blue", "bottle_red", "bottle_green", "cotton", "cotton_dirty", "germ", "dirt",
                           "syringe", "tweezers", "scalpel", "plaster", "pill", "sparkle", "star_small", "heart",
                           "thermometer", "ice_pack", "gauze", "splinter", "stitch", "tooth", "glow", "spray", "wound"};
    const Color tints[] = {Color::white(), {1, 0.8f, 0.8f, 1}, {0.8f, 1, 0.85f, 0.9f}, {1, 1, 1, 0.6f}, {0.7f, 0.8f, 1, 1}};
    // The fixed seed gives the same scene in every run, so timings stay comparable. The
    // multiplication wraps modulo 2^32, which is defined for unsigned values, and the shift drops
    // the low bits, the least random ones of such a generator. Adding or reordering a draw below
    // changes every later prop.
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    auto unit = [&] { return static_cast<float>(next() % 10000) / 10000.0f; };
    // Starts at 2 because the background and the patient are the first two of the kSprites
    // sprites. The last prop is therefore Prop199, which the benchmark later looks up by name as
    // the hand.
    for (int i = 2; i < kSprites; ++i) {
        auto g = GameObject::Create("Prop" + std::to_string(i));
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Pic(props[i % std::size(props)]);
        r->sortingOrder = static_cast<int>(next() % 9);
        r->color = tints[i % std::size(tints)];
        r->flipX = i % 3 == 0;
        r->flipY = i % 11 == 0;
        // Scales run from 0.25 to just under 0.85. The centres below stay within 2.5 units of the
        // middle across and 4.5 up or down, inside the 10-unit view height.
        float s = 0.25f + 0.6f * unit();
        g->transform().set_localPosition({(unit() - 0.5f) * 5, (unit() - 0.5f) * 9, 0});
        // Every fourth prop stays upright; the others get any angle below 360 degrees, so the
        // renderer meets both plain and rotated copies.
        g->transform().set_localEulerAngles({0, 0, i % 4 == 0 ? 0 : unit() * 360});
        g->transform().set_localScale({s, s, 1});
    }
}

// The RectTransform is made and placed first, and the object is built around it, so the object is
// attached with its rectangle already set. A null parent puts it at the root of the active scene.
// The result is a raw pointer that does not keep the object alive.
GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    auto rt = std::make_shared<RectTransform>();
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    auto obj = GameObject::CreateDetached(name, rt);
    return GameObject::Attach(obj, Engine::Current().activeScene(), parent ? &parent->transform() : nullptr).get();
}
// The cast is unchecked, so it holds only for objects whose transform is a RectTransform, such as
// those from MakeRect.
RectTransform& Rt(GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

// The game's heads-up display, reference pixels (1080 x 1920) about the centre.
int BuildCanvas() {
    // Returns the number of images and texts, which the lambdas below count as they create them;
    // the canvas itself and the slider's root are not counted. The calls add up to 4 for the
    // header, 6 for the buttons, 10 for the task slots, 3 for the bar, 3 for the slider and 4 at
    // the end, so 30.
    GameObject* canvas = MakeRect(nullptr, "GP_Canvas", {0, 0}, {0, 0});
    canvas->AddComponent<Canvas>();
    int widgets = 0;
    auto image = [&](GameObject* parent, const char* pic, Vector2 pos, Vector2 size) {
        GameObject* g = MakeRect(parent, pic, pos, size);
        g->AddComponent<Image>()->sprite = Pic(pic);
        ++widgets;
        return g;
    };
    auto text = [&](const char* s, Vector2 pos, Vector2 size, int px, TextAnchor a, Color color = Color::white()) {
        auto* t = MakeRect(canvas, "Text", pos, size)->AddComponent<Text>();
        t->text = s;
        t->color = color;
        t->fontSize = px;
        t->alignment = a;
        ++widgets;
    };
    auto button = [&](const char* face, const char* icon, Vector2 pos) {
        // Adds two to the count: the face, which the Button takes as its target graphic, and the
        // icon as its child, centred on it.
        GameObject* b = image(canvas, face, pos, {160, 160});
        b->AddComponent<Button>()->targetGraphic = b->GetComponent<Image>();
        image(b, icon, {0, 0}, {90, 90});
    };
    image(canvas, "panel_header", {0, 870}, {1080, 180});
    image(canvas, "coin", {-440, 870}, {90, 90});
    text("1250", {-300, 870}, {180, 80}, 56, TextAnchor::MiddleLeft);
    text("Level 7", {0, 870}, {400, 90}, 64, TextAnchor::MiddleCenter);
    button("btn_blue_round", "icon_pause", {430, 870});
    button("btn_orange_round", "icon_restart", {430, 680});
    button("btn_green_round", "icon_video", {-430, 680});
    for (int i = 0; i < 5; ++i) {
        // The five slots sit at x = -360, -180, 0, 180 and 360, symmetric about the centre.
        GameObject* slot = image(canvas, "task_slot", {-360.0f + 180 * i, -820}, {150, 150});
        image(slot, i < 2 ? "task_done" : "tick", {0, 0}, {90, 90});
    }
    image(canvas, "bar_bg", {0, 740}, {600, 60});
    image(canvas, "bar_fill", {-60, 740}, {480, 44});
    image(canvas, "bar_top", {0, 740}, {600, 60});
    GameObject* sliderRoot = MakeRect(canvas, "Slider", {0, -640}, {700, 60});
    auto* slider = sliderRoot->AddComponent<Slider>();
    image(sliderRoot, "fill_bar_empty", {0, 0}, {700, 60});
    GameObject* fillObj = image(sliderRoot, "fill_bar_full", {0, 0}, {0, 0});
    GameObject* handle = image(sliderRoot, "slider_handle", {0, 0}, {90, 0});
    // Both rectangles are assigned before the value, so the slider already knows its fill and
    // handle when 0.6 arrives.
    slider->fillRect = &Rt(fillObj);
    slider->handleRect = &Rt(handle);
    slider->set_value(0.6f);
    image(canvas, "dialog_box", {0, -420}, {900, 260});
    text("Hold still, this will not hurt a bit. Then we clean the cut and put a plaster on it.", {0, -420}, {820, 200},
         44, TextAnchor::MiddleCenter, {0.23f, 0.16f, 0.29f, 1});
    image(canvas, "star_gold", {-120, 600}, {100, 100});
    image(canvas, "star_gold", {0, 620}, {110, 110});
    return widgets;
}

// One ready-made copy call. The texture is borrowed from BareScene, which may hand the same one to
// several items; dst is the unrotated rectangle in pixels from the top left.
struct BareItem {
    SDL_Texture* tex;
    SDL_FRect dst;
    double angle;  // degrees, clockwise on screen
    SDL_RendererFlip flip;
    SDL_Color color;
};

// Clamps, then rounds to the nearest step: 0.85 gives 216.75 + 0.5, cut to 217, and 1.2 gives 255.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The pictures and places the engine draws this frame, one texture per picture
// rasterised at exactly its drawn size, made once.
class BareScene {
public:
    // The renderer is borrowed and must outlive the scene, whose destructor still destroys
    // textures made with it. The scene starts neither SDL nor SDL_ttf itself, so it is built after
    // the backend has opened.
    explicit BareScene(SDL_Renderer* r) : r_(r) {}
    ~BareScene() {
        for (auto& [k, t] : textures_) SDL_DestroyTexture(t);
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    }
    std::vector<BareItem> items;

    // Recovers from the four world corners what SDL wants: an upright rectangle, an angle and flip
    // flags. It projects the corners to the screen, undoes the flips by swapping corners, then
    // measures sides, centre and slope.
    void AddWorld(const RenderItem& it) {
        Camera* cam = Camera::main();
        std::array<Vector2, 4> c;
        for (int i = 0; i < 4; ++i) {
            Vector3 s = cam->WorldToScreenPoint({it.corners[i].x, it.corners[i].y, 0});
            c[i] = {s.x, s.y};
        }
        // The corners carry the flips; SDL wants the unflipped quad and flags.
        if (it.flipX) std::swap(c[0], c[1]), std::swap(c[3], c[2]);
        if (it.flipY) std::swap(c[0], c[3]), std::swap(c[1], c[2]);
        // Edge lengths do not change with rotation, so they give the upright size, and the middle
        // of a diagonal is the centre SDL turns the copy about.
        float w = Vector2::Distance(c[0], c[1]), h = Vector2::Distance(c[0], c[3]);
        Vector2 mid = (c[0] + c[2]) * 0.5f;
        double angle = std::atan2(c[1].y - c[0].y, c[1].x - c[0].x) * kRad2Deg;
        int flip = (it.flipX ? SDL_FLIP_HORIZONTAL : 0) | (it.flipY ? SDL_FLIP_VERTICAL : 0);
        // Screen points count y upwards and SDL counts it downwards, hence kHeight - y and the
        // negated angle. A 100 x 60 quad centred on (150, 230) lands at x = 100, y = 960 - 230 -
        // 30 = 700.
        items.push_back({Picture(*it.sprite, w, h), {mid.x - w / 2, kHeight - mid.y - h / 2, w, h}, -angle,
                         static_cast<SDL_RendererFlip>(flip), ToSdl(it.color)});
    }

    void AddUi(const UiDrawItem& it) {
        if (it.kind == UiDrawItem::Kind::Text) {
            // A failed texture comes back null and is still added below, so that the completeness
            // check in BM_SdlDrawLevel sees it.
            SDL_Texture* t = TextTexture(it.text, static_cast<int>(std::lround(it.fontSize)), static_cast<int>(it.rect.width));
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            float hx = HorizontalFraction(it.alignment), vy = VerticalFraction(it.alignment);
            // The anchor is the point of the rectangle that the alignment names, and the text is
            // shifted by the same fraction of its own size. With hx = 0.5, a rectangle at x = 100
            // of width 200 and a text 80 wide, ax is 200 and the text starts at 160. vy counts
            // from the bottom, hence 1 - vy for the height.
            float ax = it.rect.x + it.rect.width * hx, ay = kHeight - (it.rect.y + it.rect.height * vy);
            items.push_back({t, {ax - tw * hx, ay - th * (1 - vy), float(tw), float(th)}, -it.angle, SDL_FLIP_NONE,
                             ToSdl(it.color)});
            return;
        }
        // An item without a sprite has no picture to copy, so the bare loop leaves it out.
        if (!it.sprite) return;
        Rect rc = it.rect;
        // rc.y is the lower edge, so the top in SDL's terms is kHeight - y - height: y = 800 with
        // height 100 gives 60.
        items.push_back({Picture(*it.sprite, rc.width, rc.height), {rc.x, kHeight - rc.y - rc.height, rc.width, rc.height},
                         -it.angle, SDL_FLIP_NONE, ToSdl(it.color)});
    }

private:
    SDL_Texture* Picture(const Sprite& s, float w, float h) {
        // Texture sizes are whole pixels and at least 1: 45.4 x 60.6 becomes 45 x 61. The item's
        // dst keeps the fractional size.
        int pw = std::max(1, static_cast<int>(std::lround(w))), ph = std::max(1, static_cast<int>(std::lround(h)));
        auto key = std::make_tuple(s.texturePath(), pw, ph);
        if (auto it = textures_.find(key); it != textures_.end()) return it->second;
        std::string file = Assets::Resolve(s.texturePath()).string();
        SDL_Surface* surf = IMG_LoadSizedSVG_RW(SDL_RWFromFile(file.c_str(), "rb"), pw, ph);
        SDL_Texture* t = surf ? SDL_CreateTextureFromSurface(r_, surf) : nullptr;
        SDL_FreeSurface(surf);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // A failure is stored as null too, so the same picture at the same size is not tried
        // again.
        return textures_[key] = t;
    }
    SDL_Texture* TextTexture(const std::string& text, int px, int wrap) {
        // The reference points into the map, so opening the font fills the cache slot for this
        // size directly.
        TTF_Font*& f = fonts_[px];
        if (!f) f = TTF_OpenFont(kFont, px);
        // Drawn in white, because the colour modulation in the bare loop multiplies it into the
        // wanted colour.
        SDL_Surface* surf = f ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap)) : nullptr;
        SDL_Texture* t = surf ? SDL_CreateTextureFromSurface(r_, surf) : nullptr;
        SDL_FreeSurface(surf);
        // The prefix keeps texts apart from picture paths in the shared map, which owns the
        // texture until the scene is destroyed.
        textures_[{"text:" + text, px, wrap}] = t;
        return t;
    }

    SDL_Renderer* r_;
    std::map<std::tuple<std::string, int, int>, SDL_Texture*> textures_;
    std::map<int, TTF_Font*> fonts_;
};

void BM_SdlDrawLevel(benchmark::State& st) {
    // The order matters: types and driver first, then the engine, then the settings that need it,
    // then the backend, and only then the objects whose pictures are loaded.
    Setup();
    Engine engine;
    SetupEngine();
    std::string error;
    BackendOptions bo;
    bo.offscreen = true;  // SDL's software renderer
    bo.width = kWidth;
    bo.height = kHeight;
    auto sdl = SdlBackend::Open(bo, error);
    if (!sdl) {
        st.SkipWithError(error.c_str());
        return;
    }
    BuildWorld();
    int widgets = BuildCanvas();
    engine.StepFrames(2);
    sdl->Draw();  // pictures rasterised and cached
    sdl->Present(engine);

    SDL_Window* win = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    {
        // The enclosing block ends the scene's life before the renderer below is destroyed.
        BareScene scene(r);
        // The bare items are collected once, here. The hand's later movement and the coin changes
        // reach only the backend's draw, while the bare loop repeats this picture.
        for (const RenderItem& it : RenderList::Collect().items)
            if (it.kind == RenderKind::Sprite && it.sprite) scene.AddWorld(it);
        for (const UiDrawItem& it : UiDrawList::Collect()) scene.AddUi(it);
        // A null renderer is tested as well, because all_of is true for an empty list.
        bool complete = r && std::all_of(scene.items.begin(), scene.items.end(), [](const BareItem& b) { return b.tex; });
        if (!complete) {
            st.SkipWithError("the bare loop could not make every texture");
        } else {
            SDL_Color bg = ToSdl(Camera::main()->backgroundColor);
            auto bare = [&] {
                SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
                SDL_RenderClear(r);
                for (const BareItem& b : scene.items) {
                    // Colour and alpha belong to the texture, not to the copy, and items can share
                    // a texture, so both are set again before each copy.
                    SDL_SetTextureColorMod(b.tex, b.color.r, b.color.g, b.color.b);
                    SDL_SetTextureAlphaMod(b.tex, b.color.a);
                    SDL_RenderCopyExF(r, b.tex, nullptr, &b.dst, b.angle, nullptr, b.flip);
                }
                SDL_RenderPresent(r);
            };
            // One untimed pass keeps the cost of the first draw out of the figures.
            bare();
            using Clock = std::chrono::steady_clock;
            double engineSeconds = 0, bareSeconds = 0;
            GameObject* hand = GameObject::Find("/Prop" + std::to_string(kSprites - 1));
            // The other props have orders 0 to 8, so 50 puts the hand above them.
            hand->GetComponent<SpriteRenderer>()->sortingOrder = 50;
            Vector3 handAt = hand->transform().localPosition();
            Text* coins = engine.FindObjectOfType<Text>();
            long long n = 0;
            for (auto _ : st) {
                ++n;
                // One circle of radius 0.3 takes 120 frames: at n = 30 the phase is a quarter turn
                // and the offset is (0, 0.3). The remainder keeps the phase small however long the
                // run is.
                float phase = static_cast<float>(n % 120) / 120 * 2 * kPi;
                hand->transform().set_localPosition(handAt + Vector3{0.3f * std::cos(phase), 0.3f * std::sin(phase), 0});
                // The first change comes at n = 60 and shows 1251. It is made before t0, so only
                // the drawing it causes is timed, not the assignment.
                if (n % 60 == 0) coins->text = std::to_string(1250 + n / 60);
                auto t0 = Clock::now();
                sdl->Draw();
                sdl->Present(engine);
                auto t1 = Clock::now();
                bare();
                auto t2 = Clock::now();
                // Only the backend's part is reported as the iteration's time, which works because
                // the benchmark is registered with UseManualTime; the bare loop's time goes to its
                // own sum.
                double e = std::chrono::duration<double>(t1 - t0).count();
                engineSeconds += e;
                bareSeconds += std::chrono::duration<double>(t2 - t1).count();
                st.SetIterationTime(e);
            }
            st.counters["bare_us"] = bareSeconds / static_cast<double>(st.iterations()) * 1e6;
            // Both sums cover the same iterations, so their ratio needs no division by the count:
            // 600 us against 400 us a frame gives 1.5.
            st.counters["x_bare"] = engineSeconds / bareSeconds;
            st.counters["sprites"] = static_cast<double>(RenderList::Collect().items.size());
            st.counters["widgets"] = widgets;
        }
    }
    // Reached after a failed texture check too, so both paths release the window. The renderer
    // goes first, as it belongs to the window.
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
}
BENCHMARK(BM_SdlDrawLevel)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);

}  // namespace
}  // namespace tc
