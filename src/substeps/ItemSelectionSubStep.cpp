#include "substeps/ItemSelectionSubStep.h"

#include "audio/SoundManager.h"
#include "level/GameManager.h"
#include "level/Step.h"

namespace tc {

void ItemSelectionSubStep::OnFirstFrame() { ThingsDoneStart(); }

void ItemSelectionSubStep::ApplyItemSelection() {
    if (!applied_) {
        applied_ = true;
        _parent->SubStepsCompleted();
    }
    GameManager::Instance->sound_manager->PlayButtonClickSound();
}

void ItemSelectionSubStep::Reflect(TypeBuilder<ItemSelectionSubStep>& t) {
    t.base<SubStep>().method("ApplyItemSelection", &ItemSelectionSubStep::ApplyItemSelection);
}

}  // namespace tc
