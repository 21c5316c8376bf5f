#include "substeps/ImageFill.h"

#include "level/Step.h"
#include "platform/base/Format.h"
#include "platform/core/Time.h"

namespace tc {

void ImageFill::OnFirstFrame() {
    isDelayComplete = false;
    // Only the hiding half of the base activation work: the on-start list stays as it is.
    if (CanDisableObjectOnStart) SetAllActive(ObjectToDisable, false);
    CallLater("StartAfterDelay", Delay);
    timer = TimeToComplete;
}

void ImageFill::StartAfterDelay() { isDelayComplete = true; }

void ImageFill::OnFrame() {
    if (TimedFrame(timer)) PerformCoreOperation();
}

void ImageFill::PerformCoreOperation() {
    if (timeElapsed < lerpDuration) {
        valueToLerp = startValue + (endValue - startValue) * Mathf::Clamp01(timeElapsed / lerpDuration);
        scanner_Txt->text = FormatNumber(valueToLerp, "00");
        timeElapsed += Time::deltaTime();
    } else if (timer <= 0 && !substepCompleted) {
        isDelayComplete = false;  // the count is over: no more frame work
        SubStepCompleted();
    }
}

void ImageFill::SubStepCompleted() {
    SubStep::SubStepCompleted();
    CallLater("AddDelayOnNextStep", 1);
}

void ImageFill::AddDelayOnNextStep() { _parent->SubStepsCompleted(); }

void ImageFill::Reflect(TypeBuilder<ImageFill>& t) {
    t.base<SubStep>()
        .field("OperationObject", &ImageFill::OperationObject)
        .field("FillSpeed", &ImageFill::FillSpeed)
        .field("IsForwardFill", &ImageFill::IsForwardFill)
        .field("isImgFiller", &ImageFill::isImgFiller)
        .field("timeElapsed", &ImageFill::timeElapsed)
        .field("lerpDuration", &ImageFill::lerpDuration)
        .field("startValue", &ImageFill::startValue)
        .field("endValue", &ImageFill::endValue)
        .runtime("valueToLerp", &ImageFill::valueToLerp)
        .field("scanner_Txt", &ImageFill::scanner_Txt)
        .runtime("timer", &ImageFill::timer)
        .method("StartAfterDelay", &ImageFill::StartAfterDelay)
        .method("PerformCoreOperation", &ImageFill::PerformCoreOperation)
        .method("AddDelayOnNextStep", &ImageFill::AddDelayOnNextStep);
}

}  // namespace tc
