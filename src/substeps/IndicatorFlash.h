#pragma once
// The answer flash shared by the choice sub-steps: the indicator turns pure green or
// red, fully opaque at once, then fades out four times over (0.25 s each, in-out
// elastic, scaled time) and is invisible 1 s after the answer. A new flash replaces
// one still running.
#include "platform/base/Math.h"

namespace tc {

class SpriteRenderer;

inline constexpr Color kAnswerRight{0, 1, 0, 1};
inline constexpr Color kAnswerWrong{1, 0, 0, 1};

void FlashIndicator(SpriteRenderer& indicator, Color color);

}  // namespace tc
