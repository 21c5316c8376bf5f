// The shipped menu and daily reward screen as a player meets them: claims on the
// free-gift strip bring the marker to the next card and that card into the strip's
// viewport; the daily screen shows its glow behind the day that can be claimed, above
// the screen's background, the claim pop-up keeps a glow of its own and a claimed day's
// mark leaves its label readable. The level
// selection opens at the first levels, scrolls to the next level to play and follows a drag
// and the mouse wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/PointerDriver.h"
#include "support/ShippedGame.h"
#include "persistence/DailyReward_Manager.h"
#include "persistence/FreeGift.h"
#include "persistence/General_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiDrawList.h"

namespace tc {
namespace {

class ShippedMenu : public test::ShippedGame {
protected:
    static int DrawIndex(const Graphic* g) {
        auto order = UiDrawList::GraphicsInDrawOrder();
        auto it = std::find(order.begin(), order.end(), g);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
};

TEST_F(ShippedMenu, AfterEachFreeGiftClaimTheMarkerIsOverTheNextCardAndThatCardInView) {
    FreeGift& gift = *engine_.FindObjectOfType<FreeGift>();
    Frames(2);
    GameObject& claim = At("MenuUI/MainMenu/FreeGift/Claim");
    const int cards = static_cast<int>(gift.GiftList.size());
    for (int k = 0; k <= cards; ++k) {
        SCOPED_TRACE("after " + std::to_string(k) + " claims");
        if (k > 0) Tap(claim);
        Frames(2.3);  // the scroll waits 1 s and takes 1 s
        const int current = k % cards;
        ASSERT_EQ(gift.videosWatched, current);
        const Rect card = ScreenRect(gift.GiftList.at(static_cast<size_t>(current)).filler_img->gameObject());
        const Rect marker = ScreenRect(*gift.card_parent);
        EXPECT_NEAR(marker.center().x, card.center().x, 1.0f);
        const Rect view = gift.scroller->viewRect()->screenRect();
        EXPECT_GE(card.x, view.x - 0.5f);
        EXPECT_LE(card.x + card.width, view.x + view.width + 0.5f);
    }
}

TEST_F(ShippedMenu, TheDailyGlowLiesBehindTheClaimableDayAboveTheBackgroundAndThePopUpKeepsItsOwn) {
    Frames(2);  // the menu's own start
    Tap(At("MenuUI/MainMenu/Daily"));
    Frames(1.5);
    DailyReward_Manager& daily = *engine_.FindObjectOfType<DailyReward_Manager>();
    const int day = General_Manager::Instance->SaveData.DR_RewardCollected;
    ASSERT_TRUE(daily.canClaimReward) << "a fresh save can claim its first day";
    Button& button = *daily.RewardDayBtns.at(static_cast<size_t>(day));
    GameObject& glow = daily.glowObj->gameObject();
    ASSERT_TRUE(glow.activeInHierarchy());
    EXPECT_EQ(glow.transform().parent(), button.transform().parent());
    const Graphic* glowImage = glow.GetComponent<Image>();
    const Graphic* dayImage = button.GetComponent<Image>();
    const Graphic* background = daily.transform().GetChild(0).gameObject().GetComponent<Image>();
    ASSERT_TRUE(glowImage && dayImage && background);
    EXPECT_LT(DrawIndex(background), DrawIndex(glowImage));
    EXPECT_LT(DrawIndex(glowImage), DrawIndex(dayImage));
    // It shows round the day: larger than the button and about it.
    const Rect g = ScreenRect(glow), b = ScreenRect(button.gameObject());
    EXPECT_GT(g.width, b.width);
    EXPECT_NEAR(g.center().x, b.center().x, 1.0f);
    EXPECT_NEAR(g.center().y, b.center().y, 1.0f);

    Tap(button.gameObject());
    Frames(1);
    ASSERT_TRUE(daily.RewardPanel->activeInHierarchy());
    EXPECT_FALSE(glow.activeInHierarchy());  // the day's glow goes with the claim
    EXPECT_TRUE(At("DailyReward/RewardPanel/Glow").activeInHierarchy());
}

// A claimed day keeps its word readable: the claimed mark sits on the card beside the
// label that reads "Claimed", never over it.
TEST_F(ShippedMenu, TheClaimedMarkLeavesItsDaysLabelReadable) {
    Frames(2);
    Tap(At("MenuUI/MainMenu/Daily"));
    Frames(1.5);
    DailyReward_Manager& daily = *engine_.FindObjectOfType<DailyReward_Manager>();
    Tap(daily.RewardDayBtns.at(0)->gameObject());
    Frames(1);
    Tap(At("DailyReward/RewardPanel/Card/Ok"));  // back to the menu
    Frames(1);
    Tap(At("MenuUI/MainMenu/Daily"));
    Frames(1.5);
    ASSERT_TRUE(daily.claimedData.at(0).TickImg->activeInHierarchy());
    ASSERT_EQ(daily.claimedData.at(0).RewardTxt->text, "Claimed");
    auto apart = [](const Rect& a, const Rect& b) {
        return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
    };
    for (size_t d = 0; d < daily.claimedData.size(); ++d) {
        SCOPED_TRACE("day " + std::to_string(d + 1));
        const Rect tick = ScreenRect(*daily.claimedData[d].TickImg);
        const Rect label = ScreenRect(daily.claimedData[d].RewardTxt->gameObject());
        const Rect card = ScreenRect(daily.RewardDayBtns.at(d)->gameObject());
        EXPECT_TRUE(apart(tick, label));
        EXPECT_TRUE(card.Contains({tick.x, tick.y}) && card.Contains({tick.x + tick.width, tick.y + tick.height}));
    }
}

// The line of the countdown reads as words, before a claim and while it counts down: the
// countdown writes only its digits, so the words are a label of their own on that line.
TEST_F(ShippedMenu, TheDailyCountdownReadsAsASentence) {
    Frames(2);
    Tap(At("MenuUI/MainMenu/Daily"));
    Frames(1.5);
    DailyReward_Manager& daily = *engine_.FindObjectOfType<DailyReward_Manager>();
    auto line = [&] {
        const Rect timer = ScreenRect(daily.timer_Txt->gameObject());
        std::vector<std::pair<float, std::string>> words;
        for (Text* t : daily.gameObject().GetComponentsInChildren<Text>())
            if (t->isActiveAndEnabled() && !t->text.empty()) {
                const Rect r = ScreenRect(t->gameObject());
                if (std::abs(r.center().y - timer.center().y) < timer.height / 2) words.emplace_back(r.center().x, t->text);
            }
        std::sort(words.begin(), words.end());
        std::string s;
        for (auto& [x, w] : words) s += (s.empty() ? "" : " ") + w;
        return s;
    };
    EXPECT_EQ(line(), "Next reward in 00:00:00");
    Tap(daily.RewardDayBtns.at(0)->gameObject());
    Frames(1.5);  // a tick of the countdown
    EXPECT_EQ(line().substr(0, 18), "Next reward in 23:") << line();
}

// Whatever the record, level 1 can be tapped as soon as the selection shows; then the view
// rests on the next level to play. A drag up the list brings its last levels into view.
TEST_F(ShippedMenu, TheLevelSelectionOpensAtTheFirstLevelsThenShowsTheNextAndFollowsADrag) {
    app::PointerDriver pointer(engine_, [&] { loop_->Frame(); });
    Frames(2);
    auto& record = General_Manager::Instance->SaveData;
    const int total = record.totalLevels;
    auto tile = [&](int n) -> GameObject& { return At("LevelSelection/Scroll/Content/Level" + std::to_string(n)); };
    for (int unlocked : {1, total / 2 + 1, total}) {
        SCOPED_TRACE(std::to_string(unlocked) + " open");
        record.levelsUnlocked = unlocked;
        pointer.Tap(At("MenuUI/MainMenu/Play"));
        Frames(kDt);  // its first frame drawn
        EXPECT_EQ(pointer.WhyNotPress(tile(1)), "") << "as it opens";
        Frames(1.3);  // the scroll waits 0.15 s and takes 1 s
        EXPECT_EQ(pointer.WhyNotPress(tile(unlocked)), "") << "once it has scrolled";
        pointer.Tap(At("LevelSelection/Back"));
        Frames(0.5);
    }
    record.levelsUnlocked = 1;
    pointer.Tap(At("MenuUI/MainMenu/Play"));
    Frames(1.3);
    ASSERT_NE(pointer.WhyNotPress(tile(total)), "");
    const Rect view = ScreenRect(At("LevelSelection/Scroll"));
    for (int i = 0; i < 4; ++i)
        pointer.DragAt({view.center().x, view.y + view.height * 0.2f}, {view.center().x, view.y + view.height * 0.8f}, 0.4);
    EXPECT_EQ(pointer.WhyNotPress(tile(total)), "");
    EXPECT_NEAR(At("LevelSelection/Scroll").GetComponent<ScrollRect>()->verticalNormalizedPosition(), 0, 1e-4);
}

// On a desktop the wheel over the grid scrolls it as a drag does: down to the last level,
// and back up to the first.
TEST_F(ShippedMenu, TheLevelSelectionFollowsTheMouseWheel) {
    app::PointerDriver pointer(engine_, [&] { loop_->Frame(); });
    Frames(2);
    const int total = General_Manager::Instance->SaveData.totalLevels;
    auto tile = [&](int n) -> GameObject& { return At("LevelSelection/Scroll/Content/Level" + std::to_string(n)); };
    pointer.Tap(At("MenuUI/MainMenu/Play"));
    Frames(1.3);
    ASSERT_NE(pointer.WhyNotPress(tile(total)), "");
    const Vector2 over = ScreenRect(tile(5)).center();
    pointer.WheelAt(over, {0, -40});
    EXPECT_EQ(pointer.WhyNotPress(tile(total)), "") << "turned toward the player";
    EXPECT_NE(pointer.WhyNotPress(tile(1)), "");
    pointer.WheelAt(over, {0, 40});
    EXPECT_EQ(pointer.WhyNotPress(tile(1)), "") << "turned away";
}

}  // namespace
}  // namespace tc
