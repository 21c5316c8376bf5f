/*
 * Passes the end of an animation on to the sub-step in `subStep`, which has to be set before the
 * event arrives.
 */
#include "substeps/AnimationSubstepCompleteEvent.h"

#include "substeps/AnimationStep.h"

namespace tc {

void AnimationSubstepCompleteEvent::AnimationCompleted() { subStep->SubStepCompleted(); }

void AnimationSubstepCompleteEvent::Reflect(TypeBuilder<AnimationSubstepCompleteEvent>& t) {
    t.field("subStep", &AnimationSubstepCompleteEvent::subStep)
        .method("AnimationCompleted", &AnimationSubstepCompleteEvent::AnimationCompleted);
}

}  // namespace tc
