#pragma once
// A sub-step where the player taps items in the designer's order. Items are
// presented one at a time (slid to targetPos, or enlarged to 1.2 in place); a wrong
// tap flashes red and changes nothing else, a right one flashes green and brings
// on the next item. The step hears of it 1 s after the last right tap; taps after
// that are ignored.
#include <vector>

#include "level/SubStep.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/core/Reflection.h"

namespace tc {

struct ItemsOnDisplay {
    Ref<GameObject> item_Sprite;
    int item_Id = 0;  // the id a tap must carry to count as this item
    static void Reflect(TypeBuilder<ItemsOnDisplay>& t);
};

class PressCorrectItem : public SubStep {
public:
    std::vector<ItemsOnDisplay> itemsOnDisplay;  // in the order they must be tapped
    Ref<SpriteRenderer> answer_indicator;
    int totalItems = 0;
    int stepsCompleted = 0;  // items answered; also the index of the item expected
    bool items_sliding = false;
    Vector2 targetPos;    // local position where the current item rests
    Vector2 slideOutPos;  // local position an answered item leaves to
    Ref<Transform> current_item;
    Ref<Transform> prev_item;

    void OnFirstFrame() override;
    void AnswerButtonPressed(int i);
    void SetItemScale();
    void SubStepCompleted() override;
    void AddDelayOnNextStep();

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<PressCorrectItem>& t);

private:
    const ItemsOnDisplay& Item(int i) const;  // checked
    Transform& ItemAt(int i) const;
};

}  // namespace tc
