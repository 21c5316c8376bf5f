#pragma once
// Which leading part of a frame's drawing is the same as before, so a backend can
// keep it drawn in a target texture and each frame draw only the rest on top of it.
// The frame is the world list then the user-interface list, in draw order; the
// layer is always a prefix of it, so painting order, and with it the pixels, stay
// those of drawing everything afresh.
//
// An item joins the layer once it is drawn unchanged in two frames running (what
// moves is never retained); a change inside the layer, of the camera or of the
// viewport makes the layer drawn again from what is still unchanged. A layer that
// could hold more items grows after half a second of them staying put, so a
// steady animation above it does not cost a redraw each frame.
//
//   RetainedLayer::Plan p = layer.Next(world, ui, view);
//   if (p.redrawLayer) { /* draw items [0, p.layerItems) into the target */ }
//   /* copy the target when p.layerItems > 0, then draw items [p.layerItems, end) */
#include <cstddef>
#include <vector>

#include "platform/base/Math.h"
#include "platform/graphics/RenderList.h"
#include "platform/ui/UiDrawList.h"

namespace tc {

// What maps the lists to pixels: a change redraws everything.
struct FrameView {
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    float orthographicSize = 0;
    Color background;
    float width = 0, height = 0;  // viewport pixels
    bool operator==(const FrameView&) const = default;
};

class RetainedLayer {
public:
    struct Plan {
        size_t layerItems = 0;     // leading items the layer holds; 0: no layer
        bool redrawLayer = false;  // draw the layer again from those items first
    };
    // Frames items must stay unchanged above the layer before it grows over them.
    static constexpr int kGrowAfterFrames = 30;

    RetainedLayer();
    ~RetainedLayer();

    Plan Next(const std::vector<RenderItem>& world, const std::vector<UiDrawItem>& ui, const FrameView& view);
    // Forgets the layer (the backend lost its texture): the next frame draws afresh.
    void Reset();

private:
    struct Key;  // one item, as far as its pixels go
    static std::vector<Key> KeysOf(const std::vector<RenderItem>& world, const std::vector<UiDrawItem>& ui);
    static size_t CommonPrefix(const std::vector<Key>& a, const std::vector<Key>& b, size_t limit);

    std::vector<Key> last_;   // the previous frame
    std::vector<Key> layer_;  // what the layer holds
    FrameView view_;
    bool hasView_ = false;
    int growFrames_ = 0;
};

}  // namespace tc
