#pragma once
// A tween set up in data: what it animates on its own object, to what, how. It
// plays when its object becomes active (autoPlay) or when code or an event calls
// one of its methods by name. Its tween is kept when complete, so DORestart plays it
// again from the start value it read the first time it started.
//
// endValue is a world or local position, a local scale or Euler degrees; Color
// tweens to endColor and Fade to endColor's alpha, on the SpriteRenderer or the
// user-interface graphic (Image, Text) of the same object.
//
//   {"type": "TweenAnimation", "animationType": "Scale", "endValue": {"x": 1, "y": 1, "z": 1},
//    "duration": 0.4, "ease": "OutBack", "autoPlay": false}
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/DesignerEvent.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Tween.h"

namespace tc {

enum class TweenAnimationType { Move, LocalMove, Scale, Rotate, LocalRotate, Fade, Color };
inline const EnumNames<TweenAnimationType>& NamesOf(TweenAnimationType) {
    static const EnumNames<TweenAnimationType> n{"TweenAnimationType", {
        {"Move", TweenAnimationType::Move}, {"LocalMove", TweenAnimationType::LocalMove},
        {"Scale", TweenAnimationType::Scale}, {"Rotate", TweenAnimationType::Rotate},
        {"LocalRotate", TweenAnimationType::LocalRotate}, {"Fade", TweenAnimationType::Fade},
        {"Color", TweenAnimationType::Color}
    }};
    return n;
}

class TweenAnimation : public Component {
public:
    TweenAnimationType animationType = TweenAnimationType::Move;
    Vector3 endValue{};
    Color endColor = Color::white();
    float duration = 1;  // seconds of one play
    float delay = 0;     // seconds before the first play
    Ease ease = kDefaultEase;
    int loops = 1;  // total plays; -1: forever
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;    // restart every time the object becomes active
    bool isRelative = false;  // endValue (endColor) is a change from the start value
    bool realTime = false;    // ignores the time scale
    DesignerEvent onComplete;

    // The names the game and events call.
    void DORestart();  // from the start, playing (makes the tween when there is none)
    void DOPlay();     // resumes, or starts when there is no tween
    void DOPause();
    void DOKill();     // ends it where it is; the next DORestart makes a new one
    void DORewind();   // back to the start value, paused

    Tween tween() const { return tween_; }

    void OnActivate() override;
    void OnDestroy() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<TweenAnimation>& t);

private:
    Tween Build();
    Tween tween_;
    bool warnedNoGraphic_ = false;
};

}  // namespace tc
