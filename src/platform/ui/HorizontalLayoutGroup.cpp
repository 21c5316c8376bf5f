/*
 * Lays active children out in a row and detects when that row is out of date. RebuildIfNeeded
 * compares the current settings, sizes and child order with those recorded by the last
 * SetLayoutHorizontal, and runs it again on a difference or when marked dirty. Recording and
 * comparing share one walk, ForEachInput, so both see the inputs in the same order.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

namespace tc {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.field("left", &RectOffset::left)
        .field("right", &RectOffset::right)
        .field("top", &RectOffset::top)
        .field("bottom", &RectOffset::bottom);
}

// The filter must match the one in ForEachInput; otherwise a child could be placed without its
// changes being noticed.
std::vector<RectTransform*> HorizontalLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> r;
    for (auto& ch : gameObject().children())
        if (ch->activeSelf() && !ch->destroyed())
            if (auto* rt = RectTransform::Of(&ch->transform())) r.push_back(rt);
    return r;
}

template <class Value, class Child>
void HorizontalLayoutGroup::ForEachInput(Value&& value, Child&& child) const {
    for (float v : {static_cast<float>(padding.left), static_cast<float>(padding.right), static_cast<float>(padding.top),
                    static_cast<float>(padding.bottom), spacing, static_cast<float>(childAlignment)})
        value(v);
    if (auto* self = RectTransform::Of(&transform())) {
        Rect r = self->rect();
        value(r.width);
        value(r.height);
    }
    for (auto& ch : gameObject().children())
        if (ch->activeSelf() && !ch->destroyed())
            if (auto* rt = RectTransform::Of(&ch->transform())) {
                child(rt);
                Rect r = rt->rect();
                value(r.width);
                value(r.height);
            }
}

// The cursors v and c step through the recorded lists as the walk goes. An extra input fails the
// bounds test; a missing one leaves a cursor short of the end, which the final size checks catch.
bool HorizontalLayoutGroup::InputsUnchanged() const {
    size_t v = 0, c = 0;
    bool same = true;
    ForEachInput([&](float x) { same = same && v < lastSignature_.size() && lastSignature_[v++] == x; },
                 [&](RectTransform* rt) { same = same && c < lastChildren_.size() && lastChildren_[c++] == rt; });
    return same && v == lastSignature_.size() && c == lastChildren_.size();
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    dirty_ = false;
    lastSignature_.clear();
    lastChildren_.clear();
    // Recorded before placing, which is sound because placing keeps each child's size.
    ForEachInput([&](float x) { lastSignature_.push_back(x); }, [&](RectTransform* rt) { lastChildren_.push_back(rt); });
    auto* self = RectTransform::Of(&transform());
    if (!self) return;
    Rect area = self->rect();
    auto children = LaidOutChildren();
    float rowWidth = 0;
    // Spacing goes only between children: three of width 100 with spacing 10 make 320.
    for (size_t i = 0; i < children.size(); ++i) rowWidth += children[i]->rect().width + (i ? spacing : 0);
    float innerW = area.width - padding.horizontal();
    float innerH = area.height - padding.vertical();
    float fx = HorizontalFraction(childAlignment);
    float fy = 1 - VerticalFraction(childAlignment);  // 0 top .. 1 bottom
    // With width 500, padding 20 on both sides and a row of 320, 140 is left over; a fraction of
    // 0.5 starts the row at 90. A row too wide makes the leftover negative and, when centred,
    // sticks out equally on both sides.
    float x = padding.left + (innerW - rowWidth) * fx;  // from the left edge, rightwards
    for (RectTransform* c : children) {
        // The size must be read before the anchors change, because under stretched anchors it
        // depends on them.
        Rect r = c->rect();
        float y = padding.top + (innerH - r.height) * fy;  // from the top edge, downwards
        c->set_anchorMin({0, 1});
        c->set_anchorMax({0, 1});
        // Size delta equals the size under point anchors.
        c->set_sizeDelta({r.width, r.height});
        Vector2 pivot = c->pivot();
        // The anchored position is where the pivot goes, with y upwards from the top-left corner:
        // a 100 x 40 child at x 90, y 10 with a centred pivot gets (140, -30).
        c->set_anchoredPosition({x + pivot.x * r.width, -y - (1 - pivot.y) * r.height});
        x += r.width + spacing;
    }
}

bool HorizontalLayoutGroup::RebuildIfNeeded() {
    // An inactive group returns with dirty_ untouched, so a pending rebuild waits until it is
    // active again.
    if (!isActiveAndEnabled()) return false;
    if (!dirty_ && InputsUnchanged()) return false;
    SetLayoutHorizontal();
    return true;
}

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.field("padding", &HorizontalLayoutGroup::padding)
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .method("SetLayoutHorizontal", &HorizontalLayoutGroup::SetLayoutHorizontal);
}

}  // namespace tc
