/*
 * Drives the daily reward screen through claims, countdowns and spoilt save values. The fixture
 * starts the services, whose first save stamps the claim time, then the menu, whose label shows
 * the coins, then a screen built from JSON. Claims change the shared record, which the tests read
 * back through Record(). Two clocks matter: WallClock decides whether a claim is due and moves
 * only by Advance, while Run steps frames so that the screen's tick can notice the new time.
 */
#include "persistence/DailyReward_Manager.h"

#include "persistence/MenuScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace tc {
namespace {

using nlohmann::json;

// The amounts all differ, so a coin total tells which day was paid; a full cycle comes to 310.
const std::vector<int> kRewards = {10, 20, 30, 40, 50, 60, 100};

// The daily reward screen with `days` day buttons, each in its own slot.
json DailyScreen(size_t days, float hours = 24, std::vector<int> rewards = kRewards) {
    json slots = json::array(), buttons = json::array(), claimed = json::array();
    for (size_t i = 0; i < days; ++i) {
        const std::string n = std::to_string(i);
        // Each button needs a parent of its own, because the glow is moved next to the current
        // button and the tests tell the day by that parent. A string such as "#day0" points to the
        // object with that id.
        slots.push_back({{"name", "Slot" + n}, {"rect", json::object()},
                         {"children",
                          {{{"name", "Day"}, {"id", "day" + n}, {"rect", json::object()},
                            {"components", {{{"type", "Image"}}, {{"type", "Button"}}}},
                            {"children",
                             {{{"name", "Tick"}, {"id", "tick" + n}, {"rect", json::object()}, {"active", false}},
                              {{"name", "Label"}, {"id", "label" + n}, {"rect", json::object()},
                               {"components", {{{"type", "Text"}, {"text", "Day " + std::to_string(i + 1)}}}}}}}}}}});
        buttons.push_back("#day" + n);
        claimed.push_back({{"TickImg", "#tick" + n}, {"RewardTxt", "#label" + n}});
    }
    // The amounts do not follow the button count, which lets a test ask for 7 buttons with 3
    // amounts. RewardPanel and RewardPopUpAnim name the same object, the one that holds the tween.
    json manager = {{"type", "DailyReward_Manager"}, {"RewardDayBtns", buttons}, {"claimedData", claimed},
                    {"_2xRewardBtn", "#x2"}, {"_2xRewardBtnBG", "#x2bg"}, {"RewardPanel", "#panel"},
                    {"RewardPopUpAnim", "#panel"}, {"glowObj", "#glow"}, {"reward_List", rewards},
                    {"timer_Txt", "#timer"}, {"timerAmount", hours}, {"DR2Special", "#dr2"}};
    return {{"name", "Daily"},
            {"rect", json::object()},
            {"components", {{{"type", "Canvas"}}, manager}},
            {"children",
             {{{"name", "Days"}, {"rect", json::object()}, {"children", slots}},
              {{"name", "Glow"}, {"id", "glow"}, {"rect", json::object()}, {"active", false}},
              {{"name", "Timer"}, {"id", "timer"}, {"rect", json::object()}, {"components", {{{"type", "Text"}}}}},
              {{"name", "DR2"}, {"id", "dr2"}, {"rect", json::object()}},
              {{"name", "Panel"},
               {"id", "panel"},
               {"rect", json::object()},
               {"components",
                {{{"type", "TweenAnimation"}, {"animationType", "Scale"}, {"endValue", {1, 1, 1}}, {"duration", 0.3}, {"autoPlay", false}}}},
               {"children",
                {{{"name", "X2"}, {"id", "x2"}, {"rect", json::object()}, {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}},
                 {{"name", "X2BG"}, {"id", "x2bg"}, {"rect", json::object()}}}}}}}};
}

class DailyRewardTest : public test::MenuScene {
protected:
    // First run: the first save stamps the start time, a second later the screen opens.
    void Open(float hours = 24) {
        StartServices({{"SaveData", {{"totalCoins", 120}, {"levelsUnlocked", 1}}}});
        OpenMenu();
        // Takes the clock from the stamp at 08:30:00 to 08:30:01, which is why the expected claim
        // times below end in :01.
        WallClock::Advance(1);
        OpenScreen(hours);
    }
    void OpenScreen(float hours = 24) {
        // On a second call the new screen starts from the record as it then stands, and Dr() and
        // Obj() look at that screen from then on.
        screen_ = Make(DailyScreen(7, hours), "UI/Daily.json");
        Frames(1);
    }
    DailyReward_Manager& Dr() const { return *screen_->GetComponent<DailyReward_Manager>(); }
    GameObject& Obj(const std::string& path) const { return screen_->transform().Find(path)->gameObject(); }
    // Indices of the day buttons that can be pressed.
    std::vector<int> Enabled() const {
        std::vector<int> r;
        for (size_t i = 0; i < Dr().RewardDayBtns.size(); ++i)
            if (Dr().RewardDayBtns[i]->interactable) r.push_back(static_cast<int>(i));
        return r;
    }
    bool Ticked(int day) const { return Dr().claimedData.at(static_cast<size_t>(day)).TickImg->activeSelf(); }
    // Lets the countdown run out and the screen notice it.
    void WaitForNextDay() {
        // With 24 hours this is 86401 s; the extra second puts the clock past the end of the
        // countdown and not right on it.
        WallClock::Advance(Dr().timerAmount * 3600.0 + 1);
        // Moving the wall clock runs no frame. These 60 frames give the screen's tick, about one a
        // second, the chance to run.
        Run(1.2);
    }

    Ref<GameObject> screen_;
};

TEST_F(DailyRewardTest, FirstDayIsClaimableAtOnceAndAClaimStartsTheCountdown) {
    Open();
    EXPECT_TRUE(Dr().isDailyRewardAvailable());
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    RectTransform& glow = *Dr().glowObj;
    EXPECT_TRUE(glow.gameObject().activeSelf());
    // The glow has left its place under the root and joined the button's slot, ahead of the
    // button.
    EXPECT_EQ(glow.parent(), Dr().RewardDayBtns[0]->transform().parent());
    EXPECT_EQ(glow.GetSiblingIndex(), 0);
    EXPECT_FALSE(Obj("Panel").activeSelf());

    Dr().ClaimReward();
    EXPECT_EQ(Record().totalCoins, 130);
    EXPECT_EQ(CoinLabel(), "130");
    EXPECT_EQ(Record().DR_RewardCollected, 1);
    EXPECT_TRUE(Record().TodaysRewardClaimed);
    // The field holds the moment the next claim opens, not that of this claim: 08:30:01 on the
    // 23rd plus 24 hours.
    EXPECT_EQ(Record().DR_LastClaimTime, "2026-12-24T08:30:01.0000000+01:00");
    EXPECT_TRUE(Enabled().empty());
    EXPECT_FALSE(glow.gameObject().activeSelf());
    EXPECT_EQ(Sounds("audio/complete.wav").size(), 1u);
    EXPECT_TRUE(Obj("Panel").activeSelf());
    EXPECT_TRUE(Dr()._2xRewardBtn->interactable);
    EXPECT_TRUE(Ticked(0));
    EXPECT_EQ(Dr().claimedData[0].RewardTxt->text, "Claimed");
    EXPECT_TRUE(Obj("DR2").activeSelf()) << "one day claimed: the day-2 offer shows";

    WallClock::Advance(3600);
    Run(1.2);
    EXPECT_EQ(Dr().timer_Txt->text, "23:00:00");
    Dr().ClaimReward();  // during the countdown a press pays nothing
    EXPECT_EQ(Record().totalCoins, 130);
}

TEST_F(DailyRewardTest, ClaimsCycleThroughTheDaysAndTheDoubleRewardPaysTheLastClaimed) {
    Open();
    int coins = 120;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        ASSERT_EQ(Enabled(), std::vector<int>{day});
        Dr().ClaimReward();
        coins += kRewards[static_cast<size_t>(day)];
        EXPECT_EQ(Record().totalCoins, coins);
        EXPECT_EQ(Record().DR_RewardCollected, (day + 1) % 7);
        // There is no wait after the seventh claim, so the counter is back at 0 while day 7 is
        // still the last one paid.
        if (day < 6) WaitForNextDay();
    }
    for (int day = 0; day < 6; ++day) EXPECT_TRUE(Ticked(day)) << "the finished cycle stays marked";

    // Offline the video's reward runs at once, and the request still fails.
    Dr().DoubleReward();
    // 120 + 310 = 430 before and 530 after: day 7's amount is paid again although
    // DR_RewardCollected already reads 0.
    EXPECT_EQ(Record().totalCoins, coins + 100);
    EXPECT_TRUE(Record()._2xRewardStatus);
    EXPECT_FALSE(Dr()._2xRewardBtn->interactable);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"2X Reward Received", "Ad Not Available"}));

    WaitForNextDay();
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    EXPECT_TRUE(Record()._2xRewardStatus) << "the tick leaves the bonus mark to the next opening";
    OpenScreen();
    EXPECT_FALSE(Record()._2xRewardStatus);
}

TEST_F(DailyRewardTest, DayTwoOfferPaysDayTwoTwiceAndRestartsTheCountdown) {
    Open();
    Dr().ClaimReward();
    WallClock::Advance(5 * 3600);
    // Only 5 of the 24 hours have passed, so the offer does not wait for the countdown. The new
    // end is 13:30:01 on the 23rd plus 24 hours.
    Dr().DRClaimByVideo();
    EXPECT_EQ(Record().totalCoins, 120 + 10 + 20 + 20);
    EXPECT_EQ(Record().DR_RewardCollected, 2);
    EXPECT_EQ(Record().DR_LastClaimTime, "2026-12-24T13:30:01.0000000+01:00");
    EXPECT_TRUE(Record()._2xRewardStatus);
    EXPECT_FALSE(Obj("DR2").activeSelf());
    EXPECT_TRUE(Ticked(1));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Day 2 Daily Reward Received", "Ad Not Available"}));
}

TEST_F(DailyRewardTest, CountdownShowsTheHoursOfTheDayOnly) {
    Open(30);
    Dr().ClaimReward();
    Run(1.2);
    // 30 hours are one day and 6 hours, and the day is left out of the text.
    EXPECT_EQ(Dr().timer_Txt->text, "06:00:00");
}

TEST_F(DailyRewardTest, MomentsAreComparedAsInstants) {
    Open();
    // The clock stands at 08:30:01, so this is 29 s ahead. Compared by its digits alone, 07:30:30
    // would look past already. The 30 s added below lead to 08:30:31, one second beyond it.
    Record().DR_LastClaimTime = "2026-12-23T07:30:30.0000000+00:00";  // 08:30:30 here: still ahead
    OpenScreen();
    EXPECT_FALSE(Dr().canClaimReward);
    WallClock::Advance(30);
    Run(1.2);
    EXPECT_TRUE(Dr().canClaimReward);
}

TEST_F(DailyRewardTest, UnreadableSavedValuesNeverBreakTheScreen) {
    Open();
    Record().DR_LastClaimTime = "not a date";
    // No such day exists among seven; the screen falls back to the first day, whose 10 coins make
    // the 130 below.
    Record().DR_RewardCollected = 42;
    OpenScreen();
    EXPECT_TRUE(Dr().canClaimReward);
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot be read"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "DR_RewardCollected 42"));
    Dr().ClaimReward();
    EXPECT_EQ(Record().totalCoins, 130);

    // The claim wrote a readable time again, so it has to be spoilt once more. The menu's own
    // check differs from the screen's: it reports an error and answers no, where the screen
    // allowed the claim.
    Record().DR_LastClaimTime = "not a date";
    EXPECT_FALSE(Menu().isDailyRewardAvailable());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "DailyReward timer Issue (MenuUI_Manager)"));
}

TEST_F(DailyRewardTest, TooFewAmountsAreRejectedAtLoad) {
    EXPECT_THROW(Template::FromJson(DailyScreen(7, 24, {10, 20, 30}), "UI/Daily.json"), std::exception);
    // One button with its one amount is refused as well, so matching counts are not enough; three
    // of each pass.
    EXPECT_THROW(Template::FromJson(DailyScreen(1, 24, {10}), "UI/Daily.json"), std::exception);
    EXPECT_NO_THROW(Template::FromJson(DailyScreen(3, 24, {10, 20, 30}), "UI/Daily.json"));
}

}  // namespace
}  // namespace tc
