#pragma once
// A sprite: a rectangle of a picture, with the pixels-per-unit that give it a size
// in the world and a pivot that is its origin. Shared and immutable once made.
//
// Data names a sprite by resource path, in one of two forms:
//   "sprites/tray.svg"          the whole picture (.svg, .png, .jpg), pivot at the
//                               centre, 100 pixels per unit;
//   "sprites/hand.sprite.json"  a descriptor {"image": "sprites/sheet.png",
//                               "rect": [x, y, w, h], "pivot": [0.5, 0], "ppu": 100,
//                               "border": [left, bottom, right, top]}, every member
//                               but "image" optional; the image path is under the
//                               resource root too.
// rect is in picture pixels from the top-left corner, y down (as image files and
// the backend's source rectangles count); pivot is normalized in the rect, (0, 0)
// its bottom-left and (1, 1) its top-right corner as seen in the world.
//
// Only the picture's size is read here; decoding it for drawing is the backend's.
//
//   auto tray = Assets::Load<Sprite>("sprites/tray.svg");
//   Vector2 s = tray->size();   // world units at scale 1
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/base/Math.h"
#include "platform/graphics/ImageHeader.h"

namespace tc {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // picture pixels
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite : public Asset {
public:
    // Checked: the rect must lie inside the picture and have an area, ppu > 0, the
    // border inside the rect.
    static std::shared_ptr<Sprite> Create(std::string texturePath, ImageHeader image, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});
    // A whole picture made at run time (a downloaded PNG or JPEG): pivot at the
    // centre, 100 pixels per unit, the bytes kept for the renderer. `name` becomes
    // its asset path; Assets::Add(typeid(Sprite), s) caches it under that path.
    // Throws EngineError "'<name>' is not an image" for other bytes.
    static std::shared_ptr<Sprite> FromImageBytes(std::vector<uint8_t> bytes, std::string name);
    // The asset loader: either form above, by resource path. Null when no such file.
    static std::shared_ptr<Sprite> LoadFromResource(const std::string& path);

    // Resource path of the picture; empty for a sprite made from bytes.
    const std::string& texturePath() const { return texturePath_; }
    // The picture's bytes for sprites made from bytes, else null.
    const std::vector<uint8_t>* imageBytes() const { return bytes_.get(); }
    ImageFormat format() const { return image_.format; }
    int textureWidth() const { return image_.width; }    // whole picture, pixels
    int textureHeight() const { return image_.height; }  // whole picture, pixels
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }

    // World units at scale 1: rect size / pixelsPerUnit.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // The sprite's rectangle in its object's local space, the pivot at the origin.
    Rect localBounds() const;

private:
    std::string texturePath_;
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    ImageHeader image_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

}  // namespace tc
