/*
 * Turns a frame's two draw lists into one sequence of comparable keys and decides how many leading
 * items can stay in the retained texture. Next compares the new keys with the previous frame's and
 * with the layer's, then keeps the layer, rebuilds it from the stable prefix or drops it. Between
 * calls layer_ is either empty or a prefix of last_.
 */
#include "platform/ui/RetainedLayer.h"

#include <algorithm>
#include <array>
#include <string>

namespace tc {

// Everything of an item that reaches its pixels. The sprite is held, so a picture
// freed and another made at its address cannot pass for it.
struct RetainedLayer::Key {
    // Keeps a world item from matching a user-interface item, since the two store different things
    // in corners.
    bool world = true;
    int kind = 0;
    std::shared_ptr<const Sprite> sprite;
    std::array<Vector2, 4> corners{};  // world: corners; user interface: rect, bounds
    Vector2 position;
    std::array<float, 4> region{};  // x, y, width, height
    Color color;
    float angle = 0, size = 0;
    std::string text;
    int alignment = 0;
    std::string font;
    bool clipped = false;
    std::array<float, 4> clip{};
    int imageType = 0, fillMethod = 0, fillOrigin = 0;
    float fillAmount = 0;
    bool fillClockwise = false;
    SpriteBorder border;

    // Compares every member, so a new field that affects pixels must be added to Key and filled in
    // KeysOf, or its changes leave stale pixels in the layer. A NaN in a float member never equals
    // itself, which keeps that item and those after it out of the layer.
    bool operator==(const Key&) const = default;
};

namespace {
std::array<float, 4> Flat(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
}  // namespace

// Defined here, where Key is complete: the header only declares it, and destroying the key vectors
// needs the full type.
RetainedLayer::RetainedLayer() = default;
RetainedLayer::~RetainedLayer() = default;

std::vector<RetainedLayer::Key> RetainedLayer::KeysOf(const std::vector<RenderItem>& world,
                                                      const std::vector<UiDrawItem>& ui) {
    std::vector<Key> keys;
    keys.reserve(world.size() + ui.size());
    for (const RenderItem& it : world) {
        Key k;
        k.world = true;
        k.kind = static_cast<int>(it.kind);
        k.sprite = it.sprite;
        k.corners = it.corners;
        k.position = it.position;
        k.region = Flat(it.region);
        k.color = it.color;
        k.angle = it.rotation;
        k.size = it.fontSize;
        k.text = it.text;
        k.alignment = static_cast<int>(it.alignment);
        k.font = it.font;
        keys.push_back(std::move(k));
    }
    for (const UiDrawItem& it : ui) {
        Key k;
        k.world = false;
        k.kind = static_cast<int>(it.kind);
        k.sprite = it.sprite;
        k.corners = {Vector2{it.rect.x, it.rect.y}, Vector2{it.rect.width, it.rect.height},
                     Vector2{it.bounds.x, it.bounds.y}, Vector2{it.bounds.width, it.bounds.height}};
        k.region = Flat(it.textureRect);
        k.color = it.color;
        k.angle = it.angle;
        k.size = it.fontSize;
        k.text = it.text;
        k.alignment = static_cast<int>(it.alignment);
        k.font = it.font;
        k.clipped = it.clipped;
        // An unclipped item gets zeros, so a leftover rectangle cannot make otherwise equal items
        // differ.
        k.clip = it.clipped ? Flat(it.clip) : std::array<float, 4>{};
        k.imageType = static_cast<int>(it.imageType);
        k.fillMethod = static_cast<int>(it.fillMethod);
        k.fillOrigin = it.fillOrigin;
        k.fillAmount = it.fillAmount;
        k.fillClockwise = it.fillClockwise;
        k.border = it.border;
        keys.push_back(std::move(k));
    }
    return keys;
}

size_t RetainedLayer::CommonPrefix(const std::vector<Key>& a, const std::vector<Key>& b, size_t limit) {
    size_t n = std::min({a.size(), b.size(), limit});
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    return i;
}

RetainedLayer::Plan RetainedLayer::Next(const std::vector<RenderItem>& world, const std::vector<UiDrawItem>& ui,
                                        const FrameView& view) {
    std::vector<Key> now = KeysOf(world, ui);
    if (!hasView_ || !(view == view_)) {
        // The camera or the viewport moved: every pixel may have.
        view_ = view;
        hasView_ = true;
        last_.clear();
        layer_.clear();
    }
    const size_t stable = CommonPrefix(now, last_, now.size());
    // True only if the whole layer is still the start of this frame; a shorter match means one of
    // its items changed or vanished.
    const bool layerHolds = !layer_.empty() && CommonPrefix(now, layer_, layer_.size()) == layer_.size();
    Plan plan;
    // With 3 items in the layer and 5 stable, the count rises each frame; at 30 the keep branch
    // below fails and the layer is rebuilt with 5. One frame without extra stable items restarts
    // the count.
    if (layerHolds && stable > layer_.size()) {
        growFrames_ = growFrames_ + 1;
    } else {
        growFrames_ = 0;
    }
    if (layerHolds && growFrames_ < kGrowAfterFrames) {
        plan.layerItems = layer_.size();
    } else if (stable > 0) {
        // If item 2 of a 5-item layer changes, stable is 2 and the layer shrinks to items 0 and 1.
        layer_.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(stable));
        growFrames_ = 0;
        plan = {stable, true};
    } else {
        layer_.clear();
    }
    // Must come after layer_ is copied from now, which this empties.
    last_ = std::move(now);
    return plan;
}

void RetainedLayer::Reset() {
    last_.clear();
    layer_.clear();
    hasView_ = false;
    growFrames_ = 0;
}

}  // namespace tc
