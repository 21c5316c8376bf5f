/*
 * Draws the whole strip from one number, videosWatched: cards below it are claimed, the card at it
 * is current and the rest are pending. Activation and each claim run the same full refresh, which
 * ends by starting the scroll. A claim therefore only pays, moves the number and refreshes.
 */
#include "persistence/FreeGift.h"

#include <exception>

#include "audio/SoundManager.h"
#include "persistence/General_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/MenuUI_Manager.h"

namespace tc {

void FreeGift_ui::Reflect(TypeBuilder<FreeGift_ui>& t) {
    t.field("coins_parent", &FreeGift_ui::coins_parent)
        .field("rewardClaimedImg", &FreeGift_ui::rewardClaimedImg)
        .field("filler_img", &FreeGift_ui::filler_img)
        .field("rewardAmount", &FreeGift_ui::rewardAmount);
}

void FreeGift::OnActivate() {
    general_manager = General_Manager::Instance;
    // Must precede the refresh, which loops up to this count.
    totalItems = static_cast<int>(GiftList.size());
    SetUpRewards();
}

// A bad start card or a missing reference stops the refresh where it is; the cards
// already updated keep their new state.
void FreeGift::SetUpRewards() {
    try {
        for (int i = 0; i < totalItems; ++i) {
            FreeGift_ui& card = GiftList.at(static_cast<size_t>(i));
            // Shows the coins of every card again, since the previous refresh hid those of the
            // card then current.
            card.coins_parent->SetActive(true);
            const bool claimed = i < videosWatched;
            card.rewardClaimedImg->SetActive(claimed);
            card.filler_img->sprite = claimed ? filled_sprite : empty_sprite;
        }
        // Throws for an empty list or a start card outside it, which the handler below logs.
        FreeGift_ui& current = GiftList.at(static_cast<size_t>(videosWatched));
        Transform& marker = card_parent->transform();
        const float x = current.coins_parent->transform().localPosition().x;
        marker.set_localPosition(Vector3{x, marker.localPosition().y, 0});
        current.coins_parent->SetActive(false);  // the marker stands in its place
        reward_text->text = std::to_string(current.rewardAmount);
        SnapToPoint(ScrollPositionOf(x));
    } catch (const std::exception&) {
        Log::Error("FreeGift Ui stats Issue (FreeGift)");
    }
}

// One scroll at a time: a claim during the previous scroll takes over from it.
void FreeGift::SnapToPoint(float targetPoint) {
    snap_.Kill();
    // The lambdas hold their own copy of the reference, so they do not capture this component.
    Ref<ScrollRect> view = scroller;
    snap_ = Tween::To<float>(
                view, [view] { return view->horizontalNormalizedPosition(); },
                [view](float v) { view->set_horizontalNormalizedPosition(v); }, targetPoint, 1)
                .SetDelay(1);
}

float FreeGift::ScrollPositionOf(float contentX) const {
    RectTransform* view = scroller->viewRect();
    const Rect content = scroller->content->rect();
    const float viewWidth = view->rect().width;
    const float hidden = content.width - viewWidth;
    // A strip that fits its viewport cannot scroll; returning here also avoids dividing by zero.
    if (hidden <= 0) return 0;
    // Content from -500, 1000 wide, in a viewport of 400 hides 600: x 0 gives (0 + 500 - 200) /
    // 600 = 0.5, and x -450 gives -0.25, clamped to 0.
    return Mathf::Clamp01((contentX - content.x - viewWidth / 2) / hidden);
}

void FreeGift::GiveReward() {
    // Pays before the number moves, so the amount is that of the card just claimed.
    MenuUI_Manager::instance->AddCoins(GiftList.at(static_cast<size_t>(videosWatched)).rewardAmount);
    MenuUI_Manager::instance->audiol_Manager->PlayCompleteSound();
    // With five cards, 3 goes to 4 and 4 goes to 0, where the refresh clears all claimed marks.
    if (videosWatched < totalItems - 1)
        ++videosWatched;
    else
        videosWatched = 0;
    SetUpRewards();
}

void FreeGift::Reflect(TypeBuilder<FreeGift>& t) {
    t.field("videosWatched", &FreeGift::videosWatched)
        .field("card_parent", &FreeGift::card_parent)
        .field("reward_text", &FreeGift::reward_text)
        .field("GiftList", &FreeGift::GiftList)
        .field("filled_sprite", &FreeGift::filled_sprite)
        .field("empty_sprite", &FreeGift::empty_sprite)
        .field("scroller", &FreeGift::scroller)
        .runtime("totalItems", &FreeGift::totalItems)
        .runtime("general_manager", &FreeGift::general_manager)
        .method("GiveReward", &FreeGift::GiveReward);
}

}  // namespace tc
