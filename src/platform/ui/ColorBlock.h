#pragma once
// The colour tints of a Selectable's target graphic per state, multiplied into the
// graphic's own colour.
#include "platform/base/Math.h"

namespace tc {

template <class T>
class TypeBuilder;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;

    static void Reflect(TypeBuilder<ColorBlock>& t);
};

}  // namespace tc
