#include "substeps/SelectionPanel.h"

#include <string>

#include "level/GameManager.h"
#include "level/Step.h"
#include "platform/base/EngineError.h"

namespace tc {

void SelectionPanel::OnFirstFrame() {
    ThingsDoneStart();
    GameManager::Instance->trayObj->SetActive(false);
}

void SelectionPanel::SelectItem(int i) {
    if (i < 0 || i >= static_cast<int>(itemList.size()))
        throw EngineError("SelectionPanel: choice " + std::to_string(i) + " of " + std::to_string(itemList.size()));
    itemList[static_cast<size_t>(i)]->SetActive(true);
    gameObject().SetActive(false);
    CallLater("SubStepCompleted", 1);
}

void SelectionPanel::SubStepCompleted() {
    SubStep::SubStepCompleted();
    _parent->SubStepsCompleted();
    GameManager::Instance->trayObj->SetActive(true);
}

void SelectionPanel::Reflect(TypeBuilder<SelectionPanel>& t) {
    t.base<SubStep>().field("itemList", &SelectionPanel::itemList).method("SelectItem", &SelectionPanel::SelectItem);
}

}  // namespace tc
