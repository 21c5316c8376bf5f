#include "substeps/SequenceStep.h"

#include <string>

#include "level/Step.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/EngineError.h"

namespace tc {

namespace {
template <class T>
const T& At(const std::vector<T>& v, int i, const char* what) {
    if (i < 0 || i >= static_cast<int>(v.size()))
        throw EngineError(std::string("SequenceStep: ") + what + " " + std::to_string(i) + " of " +
                          std::to_string(v.size()));
    return v[static_cast<size_t>(i)];
}
}  // namespace

void SequenceStep::OnFirstFrame() {
    totalItems = static_cast<int>(isSingleSpriteChange ? spriteList.size() : OperationObject.size());
    ThingsDoneStart();
    CallLater("PerformOperation", Delay);
}

void SequenceStep::PerformOperation() {
    StartRoutine(testDelay(), "testDelay");
    if (Repeat) CallLater("SubStepCompleted", TimeToComplete);
}

Routine SequenceStep::testDelay() {
    bool wrapped = false;
    for (int i = 0;; ++i) {
        if (i >= totalItems) {
            SubStepCompleted();
            co_return;
        }
        ChangeItem(i, wrapped);
        if (Repeat && i == totalItems - 1) {
            i = -1;
            wrapped = true;
        }
        co_await WaitForSeconds(speed);
    }
}

void SequenceStep::ChangeItem(int i, bool wrapped) {
    if (isSingleSpriteChange || isMultipleSpritesChange) {
        if (isSingleSpriteChange)
            At(OperationObject, 0, "renderer")->sprite = At(spriteList, i, "sprite");
        else
            At(OperationObject, i, "renderer")->sprite = At(spriteList, 0, "sprite");
        // A stitching step sounds once per stitch through its own source.
        if (_parent->isThisForStitch && _parent->step_AS) _parent->step_AS->Play();
        return;
    }
    if (i > 0)
        At(OperationObject, i - 1, "renderer")->gameObject().SetActive(false);
    else if (wrapped && totalItems > 1)
        // Starting over: the last object gives way too, so only one shows at a time.
        At(OperationObject, totalItems - 1, "renderer")->gameObject().SetActive(false);
    At(OperationObject, i, "renderer")->gameObject().SetActive(true);
}

void SequenceStep::SubStepCompleted() {
    SubStep::SubStepCompleted();
    _parent->SubStepsCompleted();
}

void SequenceStep::ValidateData(DataCheck& check) const {
    if (isSingleSpriteChange) {
        if (OperationObject.empty()) check.Fail("OperationObject", "the sprite sequence needs a renderer");
        if (spriteList.empty()) check.Fail("spriteList", "the sprite sequence needs at least one sprite");
    } else {
        if (OperationObject.empty()) check.Fail("OperationObject", "the sequence needs at least one renderer");
        if (isMultipleSpritesChange && spriteList.empty())
            check.Fail("spriteList", "needs the sprite to give every renderer");
    }
}

void SequenceStep::Reflect(TypeBuilder<SequenceStep>& t) {
    t.base<SubStep>()
        .field("isSingleSpriteChange", &SequenceStep::isSingleSpriteChange)
        .field("isMultipleSpritesChange", &SequenceStep::isMultipleSpritesChange)
        .field("Repeat", &SequenceStep::Repeat)
        .field("OperationObject", &SequenceStep::OperationObject)
        .field("spriteList", &SequenceStep::spriteList)
        .runtime("totalItems", &SequenceStep::totalItems)
        .field("speed", &SequenceStep::speed)
        .method("PerformOperation", &SequenceStep::PerformOperation);
}

}  // namespace tc
