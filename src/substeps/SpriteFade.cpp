/*
 * Waits out a delay, then on each frame runs a timer down and writes a working colour back to the
 * sprite, with only its alpha changed. Reporting and fading are independent: the timer decides
 * when the step is told, and the speed decides how far the alpha has come by then.
 */
#include "substeps/SpriteFade.h"

#include "level/Step.h"
#include "platform/core/Time.h"

namespace tc {

void SpriteFade::OnFirstFrame() {
    isDelayComplete = false;
    timer = TimeToComplete;
    CallLater("StartAfterDelay", Delay);
    ThingsDoneStart();
    Alpha = OperationObject->color;
}

void SpriteFade::StartAfterDelay() { isDelayComplete = true; }

void SpriteFade::OnFrame() {
    if (!isDelayComplete) return;
    // Unlike the other timed kinds the countdown runs whatever TimeToComplete is,
    // and the fade still advances on the frame that completes.
    timer -= Time::deltaTime();
    // The timer stays at or below zero from here on, so the flag is what keeps later frames from
    // reporting again.
    if (timer <= 0 && !substepCompleted) SubStepCompleted();
    PerformCoreOperation();
}

void SpriteFade::PerformCoreOperation() {
    // With fadeSpeed 5 the alpha moves 0.5 per second, so a full fade takes two seconds.
    const float step = Time::deltaTime() * fadeSpeed / 10;
    float a = 0;
    switch (fade) {
        case Fade::In: a = Alpha.a + step; break;
        case Fade::InInstant: a = 1; break;
        case Fade::Out: a = Alpha.a - step; break;
        default: a = 0; break;
    }
    Alpha.a = Mathf::Clamp01(a);
    // The whole colour is written, so a tint set elsewhere during the fade is replaced by the one
    // kept from activation.
    OperationObject->color = Alpha;
}

void SpriteFade::SubStepCompleted() {
    SubStep::SubStepCompleted();
    _parent->SubStepsCompleted();
}

void SpriteFade::Reflect(TypeBuilder<SpriteFade>& t) {
    t.base<SubStep>()
        .field("OperationObject", &SpriteFade::OperationObject)
        .field("fadeSpeed", &SpriteFade::fadeSpeed)
        .field("fade", &SpriteFade::fade)
        .runtime("Alpha", &SpriteFade::Alpha)
        .runtime("timer", &SpriteFade::timer)
        .method("StartAfterDelay", &SpriteFade::StartAfterDelay)
        .method("PerformCoreOperation", &SpriteFade::PerformCoreOperation);
}

}  // namespace tc
