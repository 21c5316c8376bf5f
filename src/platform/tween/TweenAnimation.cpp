/*
 * Turns the component's fields into one tween and keeps its handle in tween_, which the play
 * controls share. DORestart and DOPlay build a tween when the handle is inactive, and otherwise
 * steer the one they have, which keeps the settings it was built with. Changed fields therefore
 * reach the animation only through a new build, as after DOKill.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Graphic.h"

namespace tc {

void TweenAnimation::OnActivate() {
    if (autoPlay) DORestart();
}

// Move, scale and rotate tweens are bound to the transform, not to this component, so without the
// kill they would run on when only the component is destroyed.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::DORestart() {
    if (tween_.IsActive())
        tween_.Restart();
    else
        tween_ = Build();
}

void TweenAnimation::DOPlay() {
    if (tween_.IsActive())
        tween_.Play();
    else
        tween_ = Build();
}

void TweenAnimation::DOPause() { tween_.Pause(); }
void TweenAnimation::DOKill() { tween_.Kill(); }
void TweenAnimation::DORewind() { tween_.Rewind(); }

Tween TweenAnimation::Build() {
    Transform& t = transform();
    Tween tw;
    switch (animationType) {
        case TweenAnimationType::Move: tw = Tweening::Move(t, endValue, duration); break;
        case TweenAnimationType::LocalMove: tw = Tweening::LocalMove(t, endValue, duration); break;
        case TweenAnimationType::Scale: tw = Tweening::Scale(t, endValue, duration); break;
        case TweenAnimationType::Rotate: tw = Tweening::Rotate(t, endValue, duration); break;
        case TweenAnimationType::LocalRotate: tw = Tweening::LocalRotate(t, endValue, duration); break;
        case TweenAnimationType::Fade:
        case TweenAnimationType::Color: {
            // Fade hands over only the alpha of endColor. A SpriteRenderer is preferred when the
            // object has a Graphic too.
            bool fade = animationType == TweenAnimationType::Fade;
            if (auto* r = GetComponent<SpriteRenderer>())
                tw = fade ? Tweening::Fade(*r, endColor.a, duration) : Tweening::ToColor(*r, endColor, duration);
            else if (auto* g = GetComponent<Graphic>())
                tw = fade ? Tweening::Fade(*g, endColor.a, duration) : Tweening::ToColor(*g, endColor, duration);
            else {
                // The empty handle returned below stays inactive, so each later DORestart or
                // DOPlay tries to build again; the flag keeps the warning to one per component.
                if (!warnedNoGraphic_)
                    Log::Warning(DescribeForLog() + ": Fade and Color need a SpriteRenderer, an Image or a Text on the same object");
                warnedNoGraphic_ = true;
                return {};
            }
            break;
        }
    }
    // Kept when complete, so DORestart replays it from its first start value.
    Ref<TweenAnimation> self(this);
    // The start value is read at the tween phase, so SetRelative still takes effect here. The
    // delay runs once, before the first play: delay 0.5, duration 0.4 and loops 3 complete after
    // 0.5 + 3 * 0.4 = 1.7 seconds.
    return tw.SetDelay(delay)
        .SetEase(ease)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetUpdate(realTime)
        .SetAutoKill(false)
        .OnComplete([self] {
            if (self) self->onComplete.Invoke();
        });
}

void TweenAnimation::ValidateData(DataCheck& check) const {
    // Zero passes: such a tween lands on its end value at its first update after the delay.
    if (duration < 0) check.Fail("duration", "must not be negative");
    if (delay < 0) check.Fail("delay", "must not be negative");
    if (loops == 0 || loops < -1) check.Fail("loops", "must be a number of plays (1 or more) or -1 for forever");
}

void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& t) {
    t.field("animationType", &TweenAnimation::animationType)
        .field("endValue", &TweenAnimation::endValue)
        .field("endColor", &TweenAnimation::endColor)
        .field("duration", &TweenAnimation::duration)
        .field("delay", &TweenAnimation::delay)
        .field("ease", &TweenAnimation::ease)
        .field("loops", &TweenAnimation::loops)
        .field("loopType", &TweenAnimation::loopType)
        .field("autoPlay", &TweenAnimation::autoPlay)
        .field("isRelative", &TweenAnimation::isRelative)
        .field("realTime", &TweenAnimation::realTime)
        .field("onComplete", &TweenAnimation::onComplete)
        .method("DORestart", &TweenAnimation::DORestart)
        .method("DOPlay", &TweenAnimation::DOPlay)
        .method("DOPause", &TweenAnimation::DOPause)
        .method("DOKill", &TweenAnimation::DOKill)
        .method("DORewind", &TweenAnimation::DORewind);
}

}  // namespace tc
