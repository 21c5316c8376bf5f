/*
 * Holds the work common to the sub-step kinds: switching the designer's object lists at start and
 * completion, and counting a timed kind down. When time runs out, TimedFrame goes through the
 * virtual SubStepCompleted, so a kind's override gets to report to the step.
 */
#include "level/SubStep.h"

#include "level/Step.h"
#include "platform/core/Time.h"
#include "platform/core/Reflection.h"

namespace tc {

void SubStep::SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects) o->SetActive(active);
}

void SubStep::ThingsDoneStart() {
    // Hiding comes first, so an object in both lists ends up active.
    if (CanDisableObjectOnStart) SetAllActive(ObjectToDisable, false);
    if (CanActivateObjectOnStart) SetAllActive(ObjectToActivate_OnStart, true);
}

void SubStep::SubStepCompleted() {
    // Set before the lists are applied, so TimedFrame will not complete the sub-step again even if
    // an entry throws.
    substepCompleted = true;
    if (CanActivateObjectOnComplete) SetAllActive(ObjectToActivate, true);
    if (CanDisableObjectOnComplete) SetAllActive(ObjectToDisable_onComplete, false);
}

bool SubStep::TimedFrame(float& timer) {
    if (!isDelayComplete) return false;
    if (TimeToComplete > 0) {
        timer -= Time::deltaTime();
        if (timer <= 0 && !substepCompleted) {
            SubStepCompleted();
            return false;
        }
    }
    return true;
}

void SubStep::Reflect(TypeBuilder<SubStep>& t) {
    t.field("Delay", &SubStep::Delay)
        .field("DelayToActivateSubStep", &SubStep::DelayToActivateSubStep)
        .field("TimeToComplete", &SubStep::TimeToComplete)
        .field("CanActivateObjectOnStart", &SubStep::CanActivateObjectOnStart)
        .field("ObjectToActivate_OnStart", &SubStep::ObjectToActivate_OnStart)
        .field("CanActivateObjectOnComplete", &SubStep::CanActivateObjectOnComplete)
        .field("ObjectToActivate", &SubStep::ObjectToActivate)
        .field("CanDisableObjectOnStart", &SubStep::CanDisableObjectOnStart)
        .field("ObjectToDisable", &SubStep::ObjectToDisable)
        .field("CanDisableObjectOnComplete", &SubStep::CanDisableObjectOnComplete)
        .field("ObjectToDisable_onComplete", &SubStep::ObjectToDisable_onComplete)
        .field("_parent", &SubStep::_parent)
        .runtime("isDelayComplete", &SubStep::isDelayComplete)
        .runtime("isClicked", &SubStep::isClicked)
        .runtime("substepCompleted", &SubStep::substepCompleted)
        .method("ThingsDoneStart", &SubStep::ThingsDoneStart)
        .method("SubStepCompleted", &SubStep::SubStepCompleted);
}

}  // namespace tc
