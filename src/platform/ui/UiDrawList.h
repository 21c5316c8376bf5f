#pragma once
// What the renderer draws of the user interface, in order: the canvases by sorting
// order (equal orders in hierarchy order, the active scene's before the kept
// objects'), each canvas's graphics in hierarchy order, then the overlay layer
// (full-screen overlays bottom to top, then the toast). All positions are viewport
// pixels, origin bottom-left, y up. Valid until the next frame.
//
//   for (const UiDrawItem& item : UiDrawList::Collect()) renderer.Draw(item);
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"

namespace tc {

class Graphic;

struct UiDrawItem {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    // The unrotated rectangle, turned by `angle` degrees (counter-clockwise) about
    // its centre; `bounds` is the axis-aligned box around the turned one.
    Rect rect;
    float angle = 0;
    Rect bounds;
    Color color = Color::white();  // alpha included
    bool clipped = false;
    Rect clip;  // draw only inside, when clipped (scroll view viewports)
    bool overlay = false;  // part of the overlay layer

    // Quad: a sprite (null: a plain quad of the colour) and the part of its picture.
    std::shared_ptr<const Sprite> sprite;
    std::string texturePath;
    Rect textureRect;  // picture pixels from the top-left, y down
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    SpriteBorder border;  // Sliced: the sprite's border in viewport pixels

    // Text.
    std::string text;
    float fontSize = 0;  // viewport pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // resource path; empty: the default font
};

class UiDrawList {
public:
    // Brings layouts up to date first.
    static std::vector<UiDrawItem> Collect();
    // The drawn graphics of the canvases, first drawn first (hit tests go backwards).
    static std::vector<Graphic*> GraphicsInDrawOrder();
};

}  // namespace tc
