#pragma once
// Easing curves: progress in [0, 1] of one play to the eased factor. Endpoints are
// exact (0 -> 0, 1 -> 1) for every curve; Back and Elastic overshoot in between.
namespace tc {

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

// The default of every tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float progress);

}  // namespace tc
