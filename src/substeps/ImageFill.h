#pragma once
// A sub-step that counts a read-out label (a scanner's figure) from startValue
// toward endValue over lerpDuration scaled seconds after its delay, shown with the
// pattern "00". The label keeps the last value written before the count ran out,
// so endValue itself is never shown. It completes at the end of the count (or when
// TimeToComplete runs out, the count then going on) and tells the step 1 s later.
#include "level/SubStep.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldText.h"
#include "platform/core/Reflection.h"

namespace tc {

class ImageFill : public SubStep {
public:
    // Carried in level data; they change nothing on screen.
    Ref<SpriteRenderer> OperationObject;
    float FillSpeed = 0;
    bool IsForwardFill = false;
    bool isImgFiller = false;

    float timeElapsed = 0;  // scaled s of the count already run
    float lerpDuration = 3;
    float startValue = 0;
    float endValue = 0;
    float valueToLerp = 0;  // the value shown
    Ref<WorldText> scanner_Txt;
    float timer = 0;  // scaled s left of TimeToComplete

    void OnFirstFrame() override;
    void OnFrame() override;
    void StartAfterDelay();
    void PerformCoreOperation();
    // Runs the base completion and tells the step 1 s later, through AddDelayOnNextStep.
    void SubStepCompleted() override;
    void AddDelayOnNextStep();

    static void Reflect(TypeBuilder<ImageFill>& t);
};

}  // namespace tc
