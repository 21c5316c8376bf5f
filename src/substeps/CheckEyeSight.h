#pragma once
// An eye test. Each lens tried (by id, from 1) is shown in front of the eye and
// swings into place; the right lens (Eye_value) clears the letter chart, flashes
// green and tells the step 1 s later; a wrong one flashes red and blurs the chart
// with one of two pictures at random. Lenses tried after the right one are ignored,
// so the step hears of it once.
#include <memory>
#include <vector>

#include "level/SubStep.h"
#include "platform/base/Math.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/core/Reflection.h"

namespace tc {

class CheckEyeSight : public SubStep {
public:
    Ref<SpriteRenderer> LenseSprite;  // the lens held in front of the eye
    Ref<SpriteRenderer> E_Chart;      // the letter chart
    Ref<SpriteRenderer> answer_indicator;
    std::vector<std::shared_ptr<Sprite>> lenseList;     // lens id n shows entry n - 1
    std::vector<std::shared_ptr<Sprite>> eChart_clear;  // 0: right lens; 1 and 2: wrong lens
    float Eye_value = 0;                                // id of the right lens
    Vector3 rotationValue_target;                       // Euler degrees the lens swings to
    Vector3 rotationValue_start;                        // Euler degrees it snaps to first: (0, 0, 0)

    void OnFirstFrame() override;
    void PerformAction(int id);
    void SubStepCompleted() override;
    void AddDelayOnNextStep();

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<CheckEyeSight>& t);

private:
    void SwingLens();
};

}  // namespace tc
