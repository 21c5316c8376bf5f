#pragma once
// The sub-step of the item scroller's pick-one use: it reports to its step when the
// apply button is pressed (once; later presses only click). It runs no base
// completion, so its on-complete object lists are never applied.
#include "level/SubStep.h"
#include "platform/core/Reflection.h"

namespace tc {

class ItemSelectionSubStep : public SubStep {
public:
    void OnFirstFrame() override;
    void ApplyItemSelection();

    static void Reflect(TypeBuilder<ItemSelectionSubStep>& t);

private:
    bool applied_ = false;
};

}  // namespace tc
