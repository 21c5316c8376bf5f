#pragma once
// A horizontal strip of item cards, three visible at a time, scrolled one card per
// press of its forward and back buttons. Two uses:
//   pick one: SelectItem previews the item in the scene and puts the apply button
//     under the card; ItemSelectionSubStep reports when apply is pressed;
//   press every card: MultiSelection sets off the task particles for each new card
//     and tells the level's current step once, when every card has been pressed.
// Card width and button offset are in the canvas units the cards were laid out in.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/core/Reflection.h"

namespace tc {

class Button;
class Image;

class ItemScroller : public Component {
public:
    static constexpr float kCardWidth = 350;      // canvas units
    static constexpr float kApplyOffsetY = -192;  // canvas units below the card's image
    static constexpr int kVisibleCards = 3;

    Ref<GameObject> mainScroller;  // the strip that moves
    Ref<GameObject> applyBtn;
    std::vector<Ref<GameObject>> itemTemplatesObject;  // card i
    std::vector<Ref<Image>> itemTemplateImg;           // picture of card i
    std::vector<std::shared_ptr<Sprite>> itemIconsSprites;  // the items; their count is the cards in use
    Ref<Button> forwardBtn;
    Ref<Button> backBtn;
    Ref<SpriteRenderer> itemPlaceHolder;  // previews the picked item
    Ref<SpriteRenderer> Placed;           // optional second preview

    int scrollNo = kVisibleCards;  // cards from the start up to the window's right edge
    std::vector<int> butnCliked;   // cards already pressed in the press-every-card use

    void OnFirstFrame() override;
    void ScrollForward();
    void ScrollBackward();
    void SelectItem(int indexNo);
    void MultiSelection(int Indx);
    void CompletVfx();

    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<ItemScroller>& t);

private:
    void RefreshButtons();
    void MoveStrip(float dx);
    bool reportedAllPressed_ = false;
};

}  // namespace tc
