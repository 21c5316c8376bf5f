#include "substeps/PressCorrectItem.h"

#include <string>

#include "audio/SoundManager.h"
#include "level/GameManager.h"
#include "level/Step.h"
#include "platform/base/EngineError.h"
#include "platform/tween/Tween.h"
#include "substeps/IndicatorFlash.h"

namespace tc {

namespace {
constexpr float kPresentDelay = 1.0f;   // scaled s from activation to the first item's entrance
constexpr float kMoveTime = 0.5f;       // scaled s of every slide and scale
constexpr float kSlideOutDelay = 0.15f;
constexpr float kSlideInDelay = 0.5f;
constexpr float kCurrentScale = 1.2f;

Tween MoveLocal(Transform& t, Vector2 to, float delay) {
    Transform* p = &t;
    return Tween::To<Vector3>(Ref<Object>(p), [p] { return p->localPosition(); },
                              [p](Vector3 v) { p->set_localPosition(v); }, Vector3{to.x, to.y, 0}, kMoveTime)
        .SetDelay(delay);
}

Tween ScaleTo(Transform& t, float s, float delay) {
    Transform* p = &t;
    return Tween::To<Vector3>(Ref<Object>(p), [p] { return p->localScale(); },
                              [p](Vector3 v) { p->set_localScale(v); }, Vector3{s, s, s}, kMoveTime)
        .SetDelay(delay);
}

SoundManager& Sounds() { return *GameManager::Instance->sound_manager; }
}  // namespace

void ItemsOnDisplay::Reflect(TypeBuilder<ItemsOnDisplay>& t) {
    t.field("item_Sprite", &ItemsOnDisplay::item_Sprite).field("item_Id", &ItemsOnDisplay::item_Id);
}

const ItemsOnDisplay& PressCorrectItem::Item(int i) const {
    if (i < 0 || i >= static_cast<int>(itemsOnDisplay.size()))
        throw EngineError("PressCorrectItem: item " + std::to_string(i) + " of " + std::to_string(itemsOnDisplay.size()));
    return itemsOnDisplay[static_cast<size_t>(i)];
}

Transform& PressCorrectItem::ItemAt(int i) const { return Item(i).item_Sprite->transform(); }

void PressCorrectItem::OnFirstFrame() {
    totalItems = static_cast<int>(itemsOnDisplay.size());
    if (items_sliding)
        MoveLocal(ItemAt(0), targetPos, kPresentDelay);
    else
        ScaleTo(ItemAt(stepsCompleted), kCurrentScale, kPresentDelay);
    ThingsDoneStart();
}

void PressCorrectItem::AnswerButtonPressed(int i) {
    if (stepsCompleted >= totalItems) return;
    if (i == Item(stepsCompleted).item_Id) {
        Sounds().PlayRandomStepCompleteSound();
        ++stepsCompleted;
        FlashIndicator(*answer_indicator, kAnswerRight);
        if (stepsCompleted == totalItems) {
            SubStepCompleted();
        } else if (items_sliding) {
            MoveLocal(ItemAt(stepsCompleted - 1), slideOutPos, kSlideOutDelay);
            MoveLocal(ItemAt(stepsCompleted), targetPos, kSlideInDelay);
        } else {
            SetItemScale();
        }
    } else {
        FlashIndicator(*answer_indicator, kAnswerWrong);
    }
    Sounds().PlayButtonClickSound();
}

void PressCorrectItem::SetItemScale() {
    if (substepCompleted) return;
    current_item = &ItemAt(stepsCompleted);
    prev_item = &ItemAt(stepsCompleted - 1);
    ScaleTo(*current_item, kCurrentScale, 0);
    ScaleTo(*prev_item, 1, 0);
}

void PressCorrectItem::SubStepCompleted() {
    SubStep::SubStepCompleted();
    CallLater("AddDelayOnNextStep", 1);
}

void PressCorrectItem::AddDelayOnNextStep() { _parent->SubStepsCompleted(); }

void PressCorrectItem::ValidateData(DataCheck& check) const {
    if (itemsOnDisplay.empty()) check.Fail("itemsOnDisplay", "needs at least one item");
    else if (stepsCompleted < 0 || stepsCompleted >= static_cast<int>(itemsOnDisplay.size()))
        check.Fail("stepsCompleted", "must name one of the " + std::to_string(itemsOnDisplay.size()) + " items");
}

void PressCorrectItem::Reflect(TypeBuilder<PressCorrectItem>& t) {
    t.base<SubStep>()
        .field("itemsOnDisplay", &PressCorrectItem::itemsOnDisplay)
        .field("answer_indicator", &PressCorrectItem::answer_indicator)
        .runtime("totalItems", &PressCorrectItem::totalItems)
        .field("stepsCompleted", &PressCorrectItem::stepsCompleted)
        .field("items_sliding", &PressCorrectItem::items_sliding)
        .field("targetPos", &PressCorrectItem::targetPos)
        .field("slideOutPos", &PressCorrectItem::slideOutPos)
        .runtime("current_item", &PressCorrectItem::current_item)
        .runtime("prev_item", &PressCorrectItem::prev_item)
        .method("AnswerButtonPressed", &PressCorrectItem::AnswerButtonPressed)
        .method("SetItemScale", &PressCorrectItem::SetItemScale)
        .method("AddDelayOnNextStep", &PressCorrectItem::AddDelayOnNextStep);
}

}  // namespace tc
