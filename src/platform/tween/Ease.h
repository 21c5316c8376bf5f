/*
 * Lists the easing curves, pairs each with its text name and declares the function that turns a
 * curve and a progress into a factor.
 */
#pragma once
// Easing curves: progress in [0, 1] of one play to the eased factor. Endpoints are
// exact (0 -> 0, 1 -> 1) for every curve; Back and Elastic overshoot in between.
#include "platform/reflect/EnumNames.h"

namespace tc {

// In curves start slowly, Out curves end slowly and InOut curves do both. In the usual
// definitions, halfway through, InQuad gives 0.25, OutQuad 0.75 and InOutQuad 0.5. A new curve
// also needs a row in NamesOf below.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// The argument's value is unused; its type alone picks this overload. The table is built on the
// first call and lives until the program ends, so the reference may be kept.
inline const EnumNames<Ease>& NamesOf(Ease) {
    static const EnumNames<Ease> n{"Ease", {
        {"Linear", Ease::Linear}, {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce}
    }};
    return n;
}

// The default of every tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The factor may leave 0..1 on the way: in a blend from 10 to 20, a factor of 1.1 gives 21.
float EvaluateEase(Ease ease, float progress);

}  // namespace tc
