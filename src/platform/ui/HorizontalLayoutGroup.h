#pragma once
// Places the active children of its rectangle in a row, left to right in sibling
// order, each at its own size: padding.left from the left edge, `spacing` apart,
// the row and each child aligned by childAlignment in the space the padding leaves.
// Children are re-anchored to the top-left corner and positioned; their sizes are
// left alone.
//
// The row is rebuilt at once by SetLayoutHorizontal() (or
// LayoutRebuilder::ForceRebuildLayoutImmediate), and otherwise before input and
// before drawing whenever something it depends on changed: padding (also when
// written field by field), spacing, alignment, its size, or its children (order,
// active, size). A child moved by code keeps its place until then.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace tc {

class RectTransform;

class HorizontalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void SetLayoutHorizontal();
    void SetLayoutVertical() { SetLayoutHorizontal(); }  // one pass places both axes
    void SetDirty() { dirty_ = true; }
    // Rebuilds when dirty or when an input changed since the last rebuild.
    bool RebuildIfNeeded();

    void OnActivate() override { dirty_ = true; }
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);

private:
    std::vector<RectTransform*> LaidOutChildren() const;
    // Everything the row depends on, in one order: value(float) for the settings and
    // sizes, child(RectTransform*) for each laid-out child before its size.
    template <class Value, class Child>
    void ForEachInput(Value&& value, Child&& child) const;
    // The inputs equal those of the last rebuild (no list is built).
    bool InputsUnchanged() const;

    bool dirty_ = true;
    std::vector<float> lastSignature_;
    std::vector<RectTransform*> lastChildren_;  // identity and order; compared, never dereferenced
};

}  // namespace tc
