#include "substeps/CheckEyeSight.h"

#include <cmath>
#include <string>

#include "level/Step.h"
#include "platform/base/EngineError.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "substeps/IndicatorFlash.h"

namespace tc {

namespace {
constexpr float kSwingTime = 1.0f;  // scaled s

const std::shared_ptr<Sprite>& SpriteAt(const std::vector<std::shared_ptr<Sprite>>& list, int i, const char* what) {
    if (i < 0 || i >= static_cast<int>(list.size()))
        throw EngineError(std::string("CheckEyeSight: ") + what + " " + std::to_string(i) + " of " +
                          std::to_string(list.size()));
    return list[static_cast<size_t>(i)];
}
}  // namespace

void CheckEyeSight::OnFirstFrame() { ThingsDoneStart(); }

void CheckEyeSight::PerformAction(int id) {
    if (substepCompleted) return;
    LenseSprite->sprite = SpriteAt(lenseList, id - 1, "lens");
    if (Eye_value == static_cast<float>(id)) {
        FlashIndicator(*answer_indicator, kAnswerRight);
        E_Chart->sprite = SpriteAt(eChart_clear, 0, "chart");
        SubStepCompleted();
    } else {
        FlashIndicator(*answer_indicator, kAnswerWrong);
        const int r = Random::Range(0, 2);
        E_Chart->sprite = SpriteAt(eChart_clear, r == 1 ? 2 : 1, "chart");
    }
    SwingLens();
}

void CheckEyeSight::SwingLens() {
    Transform* lens = &LenseSprite->transform();
    Tweens::Kill(lens);
    lens->set_rotation(Quaternion::Euler(rotationValue_start));
    Tween::To<Quaternion>(Ref<Object>(lens), [lens] { return lens->rotation(); },
                          [lens](Quaternion q) { lens->set_rotation(q); }, Quaternion::Euler(rotationValue_target),
                          kSwingTime)
        .SetEase(Ease::OutElastic);
}

void CheckEyeSight::SubStepCompleted() {
    SubStep::SubStepCompleted();
    CallLater("AddDelayOnNextStep", 1);
}

void CheckEyeSight::AddDelayOnNextStep() { _parent->SubStepsCompleted(); }

void CheckEyeSight::ValidateData(DataCheck& check) const {
    if (eChart_clear.size() < 3)
        check.Fail("eChart_clear", "needs 3 chart pictures (right lens, two wrong), has " +
                                       std::to_string(eChart_clear.size()));
    const float n = static_cast<float>(lenseList.size());
    if (Eye_value != std::floor(Eye_value) || Eye_value < 1 || Eye_value > n)
        check.Fail("Eye_value", "must be the id of a lens of lenseList (1 to " + std::to_string(lenseList.size()) + ")");
}

void CheckEyeSight::Reflect(TypeBuilder<CheckEyeSight>& t) {
    t.base<SubStep>()
        .field("LenseSprite", &CheckEyeSight::LenseSprite)
        .field("E_Chart", &CheckEyeSight::E_Chart)
        .field("answer_indicator", &CheckEyeSight::answer_indicator)
        .field("lenseList", &CheckEyeSight::lenseList)
        .field("eChart_clear", &CheckEyeSight::eChart_clear)
        .field("Eye_value", &CheckEyeSight::Eye_value)
        .field("rotationValue_target", &CheckEyeSight::rotationValue_target)
        .runtime("rotationValue_start", &CheckEyeSight::rotationValue_start)
        .method("PerformAction", &CheckEyeSight::PerformAction)
        .method("AddDelayOnNextStep", &CheckEyeSight::AddDelayOnNextStep);
}

}  // namespace tc
