/*
 * Runs a sub-step in two stages: the first frame schedules StartAfterDelay, which activates the
 * objects, and a later outside call to SubStepCompleted ends it.
 */
#include "substeps/AnimationStep.h"

#include "level/Step.h"

namespace tc {

void AnimationStep::OnFirstFrame() {
    isDelayComplete = false;
    // Scheduled by name, so the string must match the method registered in Reflect.
    CallLater("StartAfterDelay", Delay);
    ThingsDoneStart();
}

void AnimationStep::StartAfterDelay() {
    isDelayComplete = true;
    PerformCoreOperation();
}

void AnimationStep::PerformCoreOperation() { SetAllActive(animator, true); }

void AnimationStep::SubStepCompleted() {
    if (substepCompleted) return;
    _parent->SubStepsCompleted();
    SubStep::SubStepCompleted();
}

void AnimationStep::Reflect(TypeBuilder<AnimationStep>& t) {
    t.base<SubStep>()
        .field("animator", &AnimationStep::animator)
        .method("StartAfterDelay", &AnimationStep::StartAfterDelay)
        .method("PerformCoreOperation", &AnimationStep::PerformCoreOperation);
}

}  // namespace tc
