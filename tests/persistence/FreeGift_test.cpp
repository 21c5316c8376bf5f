/*
 * Checks a strip of gift cards that are paid one after another, with a marker on the current card
 * and a scroll that follows it. videosWatched is the index of the current card and also the number
 * of cards shown as claimed. GiveReward pays that card, moves the index on and, after the last
 * card, starts again at 0. The fixture opens services, menu and strip in that order, and the tests
 * read the outcome from the record, the cards and the scroller.
 */
#include "persistence/FreeGift.h"

#include "persistence/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/graphics/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace tc {
namespace {

using nlohmann::json;

// The number of amounts also sets the number of cards that Strip builds.
const std::vector<int> kAmounts = {25, 50, 75, 100};

// A strip of cards 400 reference pixels apart, inside a scroll view.
json Strip(int start) {
    json content = json::array(), gifts = json::array();
    for (size_t i = 0; i < kAmounts.size(); ++i) {
        const std::string n = std::to_string(i);
        // Gives -600, -200, 200 and 600, which are the marker positions expected below.
        const int x = static_cast<int>(i) * 400 - 600;
        content.push_back({{"name", "Coins" + n}, {"id", "coins" + n}, {"rect", {{"position", {x, 0, 0}}}}});
        content.push_back({{"name", "Claimed" + n}, {"id", "claimed" + n}, {"rect", json::object()}, {"active", false}});
        content.push_back({{"name", "Fill" + n}, {"id", "fill" + n}, {"rect", json::object()}, {"components", {{{"type", "Image"}}}}});
        gifts.push_back({{"coins_parent", "#coins" + n}, {"rewardClaimedImg", "#claimed" + n}, {"filler_img", "#fill" + n},
                         {"rewardAmount", kAmounts[i]}});
    }
    // The y and z differ from the cards' zeros, so a test can see which coordinates survive when
    // the marker is moved.
    content.push_back({{"name", "Marker"}, {"id", "marker"}, {"rect", {{"position", {0, 50, 3}}}}});
    return {{"name", "Gifts"},
            {"rect", json::object()},
            {"components",
             {{{"type", "Canvas"}},
              {{"type", "FreeGift"}, {"videosWatched", start}, {"card_parent", "#marker"}, {"reward_text", "#amount"},
               {"GiftList", gifts}, {"filled_sprite", "sprites/filled.png"}, {"empty_sprite", "sprites/empty.png"},
               {"scroller", "#view"}}}},
            {"children",
             {{{"name", "View"}, {"id", "view"}, {"rect", {{"sizeDelta", {400, 200}}}},
               {"components", {{{"type", "ScrollRect"}, {"content", "#content"}, {"viewport", "#view"}, {"vertical", false}}}},
               {"children", {{{"name", "Content"}, {"id", "content"}, {"rect", {{"sizeDelta", {1600, 200}}}}, {"children", content}}}}},
              {{"name", "Amount"}, {"id", "amount"}, {"rect", json::object()}, {"components", {{{"type", "Text"}}}}}}}};
}

class FreeGiftTest : public test::MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        // The base SetUp comes first because it builds the engine's world; the sprites are then
        // cached under the paths that Strip names.
        for (const char* s : {"sprites/filled.png", "sprites/empty.png"}) test::CacheSprite(s, 8);
    }
    void Open(int start = 0) {
        StartServices({{"SaveData", {{"totalCoins", 120}}}});
        OpenMenu();
        strip_ = Make(Strip(start), "UI/Gifts.json");
        Frames(1);
    }
    FreeGift& Gift() const { return *strip_->GetComponent<FreeGift>(); }
    const FreeGift_ui& Card(int i) const { return Gift().GiftList.at(static_cast<size_t>(i)); }
    bool Claimed(int i) const { return Card(i).rewardClaimedImg->activeSelf(); }
    // The sprite is tested for null before its path is read, so a filler without a sprite counts
    // as not filled.
    bool Filled(int i) const { return Card(i).filler_img->sprite && Card(i).filler_img->sprite->path == "sprites/filled.png"; }
    float MarkerX() const { return Gift().card_parent->transform().localPosition().x; }

    Ref<GameObject> strip_;
};

TEST_F(FreeGiftTest, ClaimsPayTheCardsInOrderOncePerCycle) {
    Open();
    EXPECT_EQ(Gift().totalItems, 4);
    EXPECT_EQ(Gift().reward_text->text, "25");
    EXPECT_FLOAT_EQ(MarkerX(), -600);
    EXPECT_FALSE(Card(0).coins_parent->activeSelf()) << "the marker stands in for the current card";
    EXPECT_EQ(Gift().card_parent->transform().localPosition().y, 50);
    // The marker takes the card's x, keeps its own y of 50 and has its z brought from 3 to 0.
    EXPECT_EQ(Gift().card_parent->transform().localPosition().z, 0);

    int coins = 120;
    for (int i = 0; i < 3; ++i) {
        Gift().GiveReward();
        // The totals run 145, 195 and 270, and the fourth claim further down makes 370.
        coins += kAmounts[static_cast<size_t>(i)];
        EXPECT_EQ(Record().totalCoins, coins);
    }
    EXPECT_EQ(CoinLabel(), std::to_string(coins));
    EXPECT_EQ(Gift().reward_text->text, "100");
    EXPECT_FLOAT_EQ(MarkerX(), 600);
    for (int i = 0; i < 4; ++i) {
        // After three claims, cards 0 to 2 are claimed and filled. Only card 3 hides its coins,
        // since the marker now stands there.
        EXPECT_EQ(Claimed(i), i < 3) << i;
        EXPECT_EQ(Filled(i), i < 3) << i;
        EXPECT_EQ(Card(i).coins_parent->activeSelf(), i != 3) << i;
    }

    Gift().GiveReward();  // the last card starts a new cycle
    EXPECT_EQ(Record().totalCoins, coins + 100);
    EXPECT_EQ(Gift().videosWatched, 0);
    EXPECT_FLOAT_EQ(MarkerX(), -600);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Claimed(i) || Filled(i)) << i;
    EXPECT_EQ(Sounds("audio/complete.wav").size(), 4u);
    // Wrapping from card 3 to card 0 must not pass through an index outside the list, which would
    // be reported as in the next test.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(FreeGiftTest, StartOutsideTheCardsIsReportedAndTheCardsStayUpdated) {
    Open(9);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "FreeGift Ui stats Issue (FreeGift)"));
    // The indices 0 to 3 are all below 9, so every card shows as claimed in spite of the reported
    // error.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Claimed(i)) << i;
}

// The scroll brings the current card to the middle of the viewport, or as near as the
// strip's ends allow (the first and last cards of this strip cannot be centred).
TEST_F(FreeGiftTest, ScrollStartsASecondAfterTheClaimAndTakesASecondToCentreTheCard) {
    Open(1);
    // Lets the scroll that follows the opening finish, so that the claim below starts from rest.
    Run(2.5);
    // The current card's coins_parent is inactive, yet its transform still moves with the content,
    // so its world x tells where the card is.
    auto cardX = [&](int i) { return Card(i).coins_parent->transform().position().x; };
    const float middle = Gift().scroller->transform().position().x;
    EXPECT_NEAR(cardX(1), middle, 0.5f);
    const float before = Gift().scroller->horizontalNormalizedPosition();
    Gift().GiveReward();
    // Still inside the one-second delay, so the position must not have changed at all.
    Run(0.9);
    EXPECT_FLOAT_EQ(Gift().scroller->horizontalNormalizedPosition(), before);
    // Makes 2.1 s since the claim: one second of delay, one of movement and a little to spare.
    Run(1.2);
    EXPECT_NEAR(cardX(2), middle, 0.5f);
    Gift().GiveReward();
    Run(2.2);
    // The content is 1600 wide and the view 400, leaving 1200 to scroll; 1 is the far end of that
    // travel and 0 its start.
    EXPECT_FLOAT_EQ(Gift().scroller->horizontalNormalizedPosition(), 1);
    Gift().GiveReward();  // a new cycle: back to the first card, at the strip's start
    Run(2.2);
    EXPECT_FLOAT_EQ(Gift().scroller->horizontalNormalizedPosition(), 0);
}

}  // namespace
}  // namespace tc
