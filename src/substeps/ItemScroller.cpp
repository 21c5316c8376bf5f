#include "substeps/ItemScroller.h"

#include <algorithm>
#include <string>

#include "level/GameManager.h"
#include "level/Step.h"
#include "platform/base/EngineError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tc {

namespace {
constexpr float kParticlesOn = 2.0f;  // scaled s the particles emit per new card

void CheckCard(int i, size_t count) {
    if (i < 0 || i >= static_cast<int>(count))
        throw EngineError("ItemScroller: card " + std::to_string(i) + " of " + std::to_string(count));
}
}  // namespace

void ItemScroller::OnFirstFrame() {
    const int items = static_cast<int>(itemIconsSprites.size());
    if (items <= kVisibleCards) {
        forwardBtn->gameObject().SetActive(false);
        backBtn->gameObject().SetActive(false);
    }
    RefreshButtons();
    for (size_t i = 0; i < itemIconsSprites.size(); ++i) {
        itemTemplatesObject.at(i)->SetActive(true);
        itemTemplateImg.at(i)->sprite = itemIconsSprites[i];
    }
}

void ItemScroller::RefreshButtons() {
    const int items = static_cast<int>(itemIconsSprites.size());
    forwardBtn->interactable = scrollNo < items;
    backBtn->interactable = scrollNo > kVisibleCards;
}

void ItemScroller::MoveStrip(float dx) {
    Transform& strip = mainScroller->transform();
    const Vector3 p = strip.localPosition();
    strip.set_localPosition({p.x + dx, p.y, 0});
}

// The buttons' interactable state keeps scrollNo between 3 and the item count.
void ItemScroller::ScrollForward() {
    ++scrollNo;
    MoveStrip(-kCardWidth);
    RefreshButtons();
}

void ItemScroller::ScrollBackward() {
    --scrollNo;
    MoveStrip(kCardWidth);
    RefreshButtons();
}

void ItemScroller::SelectItem(int indexNo) {
    CheckCard(indexNo, std::min(itemIconsSprites.size(), itemTemplateImg.size()));
    const size_t i = static_cast<size_t>(indexNo);
    applyBtn->SetActive(true);
    Transform& btn = applyBtn->transform();
    btn.SetParent(&itemTemplateImg[i]->transform(), true);
    btn.set_localPosition({0, kApplyOffsetY, 0});
    itemPlaceHolder->sprite = itemIconsSprites[i];
    if (Placed) Placed->sprite = itemIconsSprites[i];
}

void ItemScroller::MultiSelection(int Indx) {
    if (std::find(butnCliked.begin(), butnCliked.end(), Indx) == butnCliked.end()) {
        butnCliked.push_back(Indx);
        GameManager::Instance->ShowParticlesOnTaskCompletion(true);
        CallLater("CompletVfx", kParticlesOn);
    }
    // Compared with the card objects, not the items. Told once: a press after that
    // must not count as another sub-step's end.
    if (!reportedAllPressed_ && butnCliked.size() == itemTemplatesObject.size()) {
        reportedAllPressed_ = true;
        GameManager::Instance->currentStep->SubStepsCompleted();
    }
}

void ItemScroller::CompletVfx() { GameManager::Instance->ShowParticlesOnTaskCompletion(false); }

void ItemScroller::ValidateData(DataCheck& check) const {
    const size_t n = itemIconsSprites.size();
    if (itemTemplatesObject.size() < n)
        check.Fail("itemTemplatesObject", "has " + std::to_string(itemTemplatesObject.size()) + " cards for " +
                                              std::to_string(n) + " items");
    if (itemTemplateImg.size() < n)
        check.Fail("itemTemplateImg", "has " + std::to_string(itemTemplateImg.size()) + " pictures for " +
                                          std::to_string(n) + " items");
}

void ItemScroller::Reflect(TypeBuilder<ItemScroller>& t) {
    t.field("mainScroller", &ItemScroller::mainScroller)
        .field("applyBtn", &ItemScroller::applyBtn)
        .field("itemTemplatesObject", &ItemScroller::itemTemplatesObject)
        .field("itemTemplateImg", &ItemScroller::itemTemplateImg)
        .field("itemIconsSprites", &ItemScroller::itemIconsSprites)
        .field("forwardBtn", &ItemScroller::forwardBtn)
        .field("backBtn", &ItemScroller::backBtn)
        .field("itemPlaceHolder", &ItemScroller::itemPlaceHolder)
        .field("Placed", &ItemScroller::Placed)
        .runtime("scrollNo", &ItemScroller::scrollNo)
        .runtime("butnCliked", &ItemScroller::butnCliked)
        .method("ScrollForward", &ItemScroller::ScrollForward)
        .method("ScrollBackward", &ItemScroller::ScrollBackward)
        .method("SelectItem", &ItemScroller::SelectItem)
        .method("MultiSelection", &ItemScroller::MultiSelection)
        .method("CompletVfx", &ItemScroller::CompletVfx);
}

}  // namespace tc
