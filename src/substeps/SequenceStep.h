#pragma once
// A sub-step that runs through a list at a fixed pace, one change every `speed`
// scaled seconds from the end of its delay:
//   mode 1 (isSingleSpriteChange): the first renderer shows each sprite in turn;
//   mode 2 (isMultipleSpritesChange): each renderer in turn gets the first sprite;
//   mode 3 (neither): the renderers' objects are shown one at a time.
// Without Repeat it reports n x speed after the first change; with Repeat it loops
// and reports TimeToComplete after the delay, looping on until deactivated.
#include <memory>
#include <vector>

#include "level/SubStep.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/core/Reflection.h"

namespace tc {

class SequenceStep : public SubStep {
public:
    bool isSingleSpriteChange = false;  // wins over isMultipleSpritesChange
    bool isMultipleSpritesChange = false;
    bool Repeat = false;
    std::vector<Ref<SpriteRenderer>> OperationObject;
    std::vector<std::shared_ptr<Sprite>> spriteList;
    int totalItems = 0;
    float speed = 0.5f;  // scaled s between two changes

    void OnFirstFrame() override;
    void PerformOperation();
    void SubStepCompleted() override;

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<SequenceStep>& t);

private:
    Routine testDelay();
    void ChangeItem(int i, bool wrapped);
};

}  // namespace tc
