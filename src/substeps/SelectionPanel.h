#pragma once
// A sub-step that offers a panel of choices. While it is open the instrument tray
// is hidden; a choice shows the matching object and closes the panel, and 1 s later
// (on the now inactive object: calls by name still run there) the step is told and
// the tray comes back.
#include <vector>

#include "level/SubStep.h"
#include "platform/core/Reflection.h"

namespace tc {

class SelectionPanel : public SubStep {
public:
    std::vector<Ref<GameObject>> itemList;  // the object shown for each choice index

    void OnFirstFrame() override;
    void SelectItem(int i);
    void SubStepCompleted() override;

    static void Reflect(TypeBuilder<SelectionPanel>& t);
};

}  // namespace tc
