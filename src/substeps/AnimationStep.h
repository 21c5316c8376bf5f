#pragma once
// A sub-step that switches on animated objects once its delay has passed and ends
// when a clip event reaches it through AnimationSubstepCompleteEvent. It tells the
// step first and applies its on-complete object lists after; a second end signal
// (a looping clip) is ignored, so the step hears of it once.
#include <vector>

#include "level/SubStep.h"
#include "platform/core/Reflection.h"

namespace tc {

class AnimationStep : public SubStep {
public:
    std::vector<Ref<GameObject>> animator;  // each plays its default state when activated

    void OnFirstFrame() override;
    void StartAfterDelay();
    void PerformCoreOperation();
    void SubStepCompleted() override;

    static void Reflect(TypeBuilder<AnimationStep>& t);
};

}  // namespace tc
