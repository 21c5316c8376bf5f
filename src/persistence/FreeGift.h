#pragma once
// A strip of gift cards in a horizontal scroll view. Claiming pays the current card,
// marks it, moves the marker to the next card and scrolls towards it; after the last
// card the strip starts again at the first. The position lives only here: it starts
// at the designer-set `videosWatched` whenever the component is created.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Tween.h"

namespace tc {

class General_Manager;
class Image;
class ScrollRect;
class Sprite;
class Text;

// One card, designer-set.
struct FreeGift_ui {
    Ref<GameObject> coins_parent;      // the card's coin display
    Ref<GameObject> rewardClaimedImg;  // shown on cards claimed in this cycle
    Ref<Image> filler_img;
    int rewardAmount = 0;

    static void Reflect(TypeBuilder<FreeGift_ui>& t);
};

class FreeGift : public Component {
public:
    int videosWatched = 0;  // card to claim next; also the cards claimed in this cycle
    Ref<GameObject> card_parent;  // marker over the current card
    Ref<Text> reward_text;
    std::vector<FreeGift_ui> GiftList;  // strip order
    std::shared_ptr<Sprite> filled_sprite, empty_sprite;
    Ref<ScrollRect> scroller;
    int totalItems = 0;
    Ref<General_Manager> general_manager;

    void GiveReward();

    void OnActivate() override;
    static void Reflect(TypeBuilder<FreeGift>& t);

private:
    void SetUpRewards();
    void SnapToPoint(float targetPoint);
    // A place in the strip's content (local x) as the normalised scroll position that
    // brings it to the middle of the viewport, or as near as the strip's ends allow.
    float ScrollPositionOf(float contentX) const;

    Tween snap_;
};

}  // namespace tc
