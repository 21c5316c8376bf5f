/*
 * Builds sprites from a picture file, from a JSON descriptor that names a picture, or from encoded
 * bytes in memory. All three routes read the pixel size through ImageHeader and end in Create,
 * which checks the values before it fills a sprite. A missing file at the requested path gives
 * nullptr, while a bad picture or descriptor throws. Descriptor errors go through a LoadContext,
 * whose scopes name the member at fault.
 */
#include "platform/graphics/Sprite.h"

#include <cmath>
#include "platform/base/Json.h"

#include "platform/base/EngineError.h"
#include "platform/graphics/detail/ResourceFile.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/LoadContext.h"

namespace tc {
namespace {

constexpr std::string_view kDescriptorSuffix = ".sprite.json";

bool EndsWith(std::string_view s, std::string_view suffix) {
    // The length test comes first because the unsigned subtraction would wrap for a string shorter
    // than the suffix.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Here a missing picture is an error, not a nullptr, because a descriptor that exists has named
// it.
ImageHeader ReadPicture(const std::string& path, LoadContext* ctx) {
    auto bytes = detail::ResourceFile::ReadBytes(path);
    if (!bytes) {
        if (ctx) ctx->Fail("missing image '" + path + "'");
        throw EngineError("missing image '" + path + "'");
    }
    return ImageHeader::Read(*bytes, path);
}

float Number(const nlohmann::json& j, LoadContext& c, const char* what) {
    // Relies on Fail not returning, as do the checks in LoadDescriptor; otherwise the conversion
    // below would run on a value that is not a number.
    if (!j.is_number()) c.Fail(std::string("expected a number for ") + what + ", got " + j.dump());
    return j.get<float>();
}

std::shared_ptr<Sprite> LoadDescriptor(const std::string& path) {
    auto parsed = detail::ResourceFile::ReadJson(path);
    if (!parsed) return nullptr;
    const nlohmann::json& j = *parsed;
    LoadContext c;
    c.file = path;
    if (!j.is_object()) c.Fail("a sprite descriptor is an object {\"image\": ...}");
    // Unknown members are refused so that a misspelt optional one is reported instead of quietly
    // leaving its default in force.
    for (auto& [k, v] : j.items())
        if (k != "image" && k != "rect" && k != "pivot" && k != "ppu" && k != "border") {
            LoadContext::Scope s(c, "." + k);
            c.Fail("unknown member; a sprite has image, rect, pivot, ppu and border");
        }
    if (!j.contains("image") || !j["image"].is_string()) c.Fail("\"image\" must name the picture's resource path");
    std::string image = j["image"].get<std::string>();
    ImageHeader header;
    {
        LoadContext::Scope s(c, ".image");
        // A DataError passes unchanged, so a failure already reported through the context is not
        // wrapped again. A plain EngineError, such as the one for bytes that are no image, is
        // reported under ".image".
        try {
            header = ReadPicture(image, &c);
        } catch (const DataError&) {
            throw;
        } catch (const EngineError& e) {
            c.Fail(e.what());
        }
    }
    // Without a "rect" the sprite covers the whole picture.
    Rect rect{0, 0, float(header.width), float(header.height)};
    if (j.contains("rect")) {
        LoadContext::Scope s(c, ".rect");
        const auto& r = j["rect"];
        if (!r.is_array() || r.size() != 4) c.Fail("expected [x, y, width, height] in pixels");
        rect = {Number(r[0], c, "x"), Number(r[1], c, "y"), Number(r[2], c, "width"), Number(r[3], c, "height")};
    }
    Vector2 pivot{0.5f, 0.5f};
    if (j.contains("pivot")) {
        LoadContext::Scope s(c, ".pivot");
        codec::LoadVector2(pivot, j["pivot"], c);
    }
    float ppu = 100;
    if (j.contains("ppu")) {
        LoadContext::Scope s(c, ".ppu");
        ppu = Number(j["ppu"], c, "pixels per unit");
    }
    SpriteBorder border;
    if (j.contains("border")) {
        LoadContext::Scope s(c, ".border");
        const auto& b = j["border"];
        if (!b.is_array() || b.size() != 4) c.Fail("expected [left, bottom, right, top] in pixels");
        border = {Number(b[0], c, "left"), Number(b[1], c, "bottom"), Number(b[2], c, "right"), Number(b[3], c, "top")};
    }
    // Create knows nothing of the descriptor, so its errors are passed through the context to gain
    // the file.
    try {
        return Sprite::Create(image, header, rect, pivot, ppu, border);
    } catch (const EngineError& e) {
        c.Fail(e.what());
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::string texturePath, ImageHeader image, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    const std::string who = "sprite of '" + texturePath + "'";
    // The negated comparisons here and below also refuse NaN, which would slip through a plain "<=
    // 0".
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) throw EngineError(who + ": pixels per unit must be above 0");
    if (!(rect.width > 0) || !(rect.height > 0)) throw EngineError(who + ": the rect needs a width and a height above 0");
    // In a picture 64 pixels wide, x 48 with width 16 just fits, and width 17 is refused.
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width > float(image.width) || rect.y + rect.height > float(image.height))
        throw EngineError(who + ": the rect leaves the " + std::to_string(image.width) + " x " +
                          std::to_string(image.height) + " picture");
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y)) throw EngineError(who + ": the pivot must be finite");
    if (!(border.left >= 0 && border.bottom >= 0 && border.right >= 0 && border.top >= 0) ||
        !(border.left + border.right <= rect.width) || !(border.bottom + border.top <= rect.height))
        throw EngineError(who + ": the border must be at least 0 on each side and fit inside the rect");
    auto s = std::make_shared<Sprite>();
    s->texturePath_ = std::move(texturePath);
    s->image_ = image;
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    // Read from the member because the parameter has been moved from. The loaders that need
    // another path replace it after Create returns.
    s->path = s->texturePath_;
    return s;
}

// Accepts PNG and JPEG only; an SVG in memory is refused. The header is probed before the bytes
// are moved into the sprite.
std::shared_ptr<Sprite> Sprite::FromImageBytes(std::vector<uint8_t> bytes, std::string name) {
    auto header = ImageHeader::ProbePng(bytes);
    if (!header) header = ImageHeader::ProbeJpeg(bytes);
    if (!header) throw EngineError("'" + name + "' is not an image");
    auto s = Create({}, *header, Rect{0, 0, float(header->width), float(header->height)});
    s->bytes_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    s->path = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadFromResource(const std::string& path) {
    if (EndsWith(path, kDescriptorSuffix)) {
        auto s = LoadDescriptor(path);
        // Create set path to the picture's; the descriptor's own path replaces it, so two
        // descriptors that cut up one picture remain distinct while texturePath_ still names the
        // picture.
        if (s) s->path = path;
        return s;
    }
    auto bytes = detail::ResourceFile::ReadBytes(path);
    if (!bytes) return nullptr;
    ImageHeader h = ImageHeader::Read(*bytes, path);
    return Create(path, h, Rect{0, 0, float(h.width), float(h.height)});
}

// The pivot is a fraction of the size and becomes the local origin: size 2 x 1 with pivot (0.5,
// 0.5) gives x -1, y -0.5, width 2, height 1.
Rect Sprite::localBounds() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

}  // namespace tc
