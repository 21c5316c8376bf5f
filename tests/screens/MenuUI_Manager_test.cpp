/*
 * Tests the main menu controller in a loaded menu scene: its stack of screens, the bars that go
 * with them, the coin total, the daily reward check and the panel buttons that work through it.
 * Bars and Stack turn the menu's state into plain values, so a test does one step and compares the
 * whole picture before the next. What the menu reads on its first frame, such as the flags in
 * Data(), must be set before that frame; tests that depend on it do the loading steps themselves
 * and do not use OpenMenu.
 */
#include "screens/MenuUI_Manager.h"

#include <limits>

#include <vector>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/Panel_FunCall.h"
#include "screens/ScreensScene.h"

namespace tc {
namespace {

class MenuUI_ManagerTest : public test::ScreensScene {
protected:
    // Open stops before the scene's first frame; the extra frame lets the menu set itself up.
    void OpenMenu() {
        Open(1);
        Frames(1);
    }
    // A null reference counts as hidden, because some screens do not exist until they are first
    // opened.
    static bool Shown(const Ref<GameObject>& g) { return g && g->activeSelf(); }
    // Main menu screen, MainBar, SubBar, Coins.
    std::vector<bool> Bars() const {
        return {Shown(Menu().menu_Canvas), Shown(Menu().MainBar), Shown(Menu().SubBar), Shown(Menu().Coins)};
    }
    // Names run from the bottom of the stack to the top, so the last one is the screen that Back
    // closes. A destroyed entry reads "(gone)" and is not dereferenced.
    std::vector<std::string> Stack() const {
        std::vector<std::string> r;
        for (auto& s : Menu().temp) r.push_back(s ? s->name() : "(gone)");
        return r;
    }
    // Named finds active objects only and throws when the path has none, so the Settings object
    // must be active here.
    Panel_FunCall& Settings() const { return *Named("/MenuUI/Settings").GetComponent<Panel_FunCall>(); }
};

TEST_F(MenuUI_ManagerTest, FirstMenuOfARunShowsTheCoinsAndOpensNothingByItself) {
    Open(1);
    // The clip must be set between the load and the first frame, since that frame plays it.
    engine->FindObjectOfType<SoundManager>()->Welcome_Clip = Clip("audio/welcome.wav");
    Trace::ClearCaptured();
    Frames(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"audio/welcome.wav"});
    EXPECT_EQ(Menu().totalCoins_text[0]->text, "120");
    EXPECT_EQ(Menu().totalCoins_text[1]->text, "120");
    EXPECT_EQ(Bars(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Stack(), std::vector<std::string>{"Menu"});
    EXPECT_FALSE(Menu().dailyReward_Canvas);  // a claim is due, but no level was played yet
    EXPECT_FALSE(Menu().Gp_levelPanel);
}

TEST_F(MenuUI_ManagerTest, AfterALevelTheDueDailyRewardOpensByItself) {
    StartServices();
    // Set before the load, because the menu looks at it during its first frame.
    Data().ShowDailyRewardOnStart = true;
    engine->LoadSceneNow(1);
    Frames(1);
    ASSERT_TRUE(Menu().dailyReward_Canvas);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Menu", "DailyReward"}));
    // The daily screen takes the place of the main menu: the menu screen and MainBar go, SubBar
    // comes and the coins stay.
    EXPECT_EQ(Bars(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(Menu().CM->worldCamera.get(), Menu().MainCam.get());
}

TEST_F(MenuUI_ManagerTest, MenuAfterNextOpensTheLevelSelectionAndClearsTheFlag) {
    StartServices();
    // Both flags are set to show which one wins: the level selection opens and the daily reward
    // stays closed, although it was asked for too.
    Data().isNextPressed = true;
    Data().ShowDailyRewardOnStart = true;
    engine->LoadSceneNow(1);
    engine->FindObjectOfType<SoundManager>()->Welcome_Clip = Clip("audio/welcome.wav");
    Trace::ClearCaptured();
    Frames(1);
    EXPECT_TRUE(Sounds().empty());  // no welcome
    EXPECT_TRUE(Shown(Menu().levelSelection_Canvas));
    EXPECT_FALSE(Data().isNextPressed);
    EXPECT_FALSE(Menu().dailyReward_Canvas);  // no daily reward check
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Menu", "LevelSelection"}));
    // Unlike the shop or the daily screen, the level selection leaves the main menu screen active
    // and hides the coins.
    EXPECT_EQ(Bars(), (std::vector<bool>{true, false, true, false}));
}

TEST_F(MenuUI_ManagerTest, ShopAndBack) {
    OpenMenu();
    Menu().Goto_Shop();
    EXPECT_EQ(Bars(), (std::vector<bool>{false, false, true, true}));
    // window refers to the screen just opened and is null again once Back has returned to the main
    // menu.
    EXPECT_EQ(Menu().window, Menu().shop_Canvas);
    Menu().Goto_Shop();  // already shown: nothing pushed
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Menu", "Shop"}));

    Menu().BackBtnPressed();
    EXPECT_FALSE(Shown(Menu().shop_Canvas));
    EXPECT_EQ(Bars(), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(Menu().window);
    EXPECT_EQ(Stack(), std::vector<std::string>{"Menu"});
}

TEST_F(MenuUI_ManagerTest, BackFromTheLevelSelectionRunsTheDailyCheckOnceTheDailyScreenExists) {
    OpenMenu();
    Menu().Goto_LevelSelection();
    EXPECT_EQ(Bars(), (std::vector<bool>{true, false, true, false}));
    // No daily screen exists yet and the flag is still false, so this press leads to the main menu
    // and no further.
    Menu().BackBtnPressed();
    EXPECT_FALSE(Shown(Menu().levelSelection_Canvas));
    EXPECT_EQ(Bars(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Stack(), std::vector<std::string>{"Menu"});

    // With the daily screen made earlier, a due claim and a level played, the back
    // press opens it again.
    Menu().Goto_DailyReward();
    Menu().BackBtnPressed();  // from the daily screen itself: no check
    EXPECT_EQ(Stack(), std::vector<std::string>{"Menu"});
    // The flag is raised only after the daily screen was opened and closed, so the next return
    // from the level selection is the first with everything in place: screen made, claim due,
    // level played.
    Data().ShowDailyRewardOnStart = true;
    Menu().Goto_LevelSelection();
    Menu().BackBtnPressed();
    EXPECT_EQ(Stack(), (std::vector<std::string>{"Menu", "DailyReward"}));
    EXPECT_TRUE(Shown(Menu().dailyReward_Canvas));
    // Checking entry by entry puts the text of an unexpected error into the test output, which a
    // bare count would not.
    for (auto& l : Log::Captured()) EXPECT_NE(l.level, LogLevel::Error) << l.msg;
}

TEST_F(MenuUI_ManagerTest, ABackPressWithOnlyTheMainMenuLeftChangesNothing) {
    OpenMenu();
    Menu().BackBtnPressed();
    // The main menu is the bottom entry and has to stay; without it there would be no screen to
    // return to.
    EXPECT_EQ(Stack(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(Bars(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(MenuUI_ManagerTest, FailuresOfTheScreenOperationsAreLoggedWithTheirMessages) {
    OpenMenu();
    Menu().Goto_Shop();
    Destroy(Menu().shop_Canvas);
    // After this frame the shop is gone while its entry is still on the stack, which is the state
    // that makes Back fail.
    Frames(1);
    Menu().window = nullptr;
    Menu().BackBtnPressed();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "BackBtnPress Issue MenuUI_Manager"));

    // Opening the level selection hides the coins, so a missing Coins object is enough to make it
    // fail. The error must end up in the log and not leave the call as an exception.
    Menu().Coins = nullptr;
    Menu().Goto_LevelSelection();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Goto level selection issue (MenuUI_Manager)"));
}

TEST_F(MenuUI_ManagerTest, CoinsChangeOnEveryLabel) {
    OpenMenu();
    Menu().AddCoins(500);
    for (auto& l : Menu().totalCoins_text) EXPECT_EQ(l->text, "620");
    // 120 + 500 gives 620, and taking 700 leaves -80: a deduction does not stop at zero, and the
    // negative total is stored as well.
    Menu().DeductCoins(700);
    for (auto& l : Menu().totalCoins_text) EXPECT_EQ(l->text, "-80");
    EXPECT_EQ(Data().SaveData.totalCoins, -80);
}

// A wrapped total would be saved as a negative balance.
TEST_F(MenuUI_ManagerTest, AddedCoinsStopAtTheEndsOfTheRange) {
    OpenMenu();
    constexpr int kTop = std::numeric_limits<int>::max(), kBottom = std::numeric_limits<int>::min();
    struct Case {
        int start, add, total;
        bool warned;
    };
    // A sum that lands exactly on the limit, as with kTop - 48 + 48, is not a warning. kTop - 10 +
    // 48 would pass it by 38, so the total is held at kTop and the warning appears. The last case
    // does the same at the lower end, 5 below it.
    for (Case c : {Case{100, 50, 150, false}, Case{kTop - 48, 48, kTop, false}, Case{kTop - 10, 48, kTop, true},
                   Case{kTop, kTop, kTop, true}, Case{kBottom + 5, -10, kBottom, true}}) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        // Without this the warning of an earlier case would count for the later ones.
        Log::ClearCaptured();
        Data().SaveData.totalCoins = c.start;
        Menu().AddCoins(c.add);
        EXPECT_EQ(Data().SaveData.totalCoins, c.total);
        EXPECT_EQ(Menu().totalCoins_text.at(0)->text, std::to_string(c.total));
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "AddCoins"), c.warned);
    }
}

TEST_F(MenuUI_ManagerTest, DailyRewardChecksCompareTheNextClaimWithNow) {
    struct Case {
        const char* next;
        bool available;
        bool logged;
    };
    OpenMenu();
    // The clock is set to 10:00 at +01:00, which is 09:00 UTC. The second case lies one
    // ten-millionth of a second after that and is not due, though its hour reads as earlier;
    // comparing the texts or the local hours would get it wrong.
    for (Case c : std::vector<Case>{{"2026-12-23T10:00:00.0000000+01:00", true, false},  // now: due
                                    {"2026-12-23T09:00:00.0000001Z", false, false},      // later, as an instant
                                    {"2026-12-22T10:00:00.0000000+01:00", true, false},
                                    {"not a date", false, true},
                                    {"", false, true}}) {
        Log::ClearCaptured();
        Data().SaveData.DR_LastClaimTime = c.next;
        // A time that cannot be parsed counts as no reward and is logged, so a damaged record does
        // not give out a claim.
        EXPECT_EQ(Menu().isDailyRewardAvailable(), c.available) << c.next;
        Menu().CheckDailyRewardStatus();  // ShowDailyRewardOnStart is false: never opens
        EXPECT_FALSE(Menu().dailyReward_Canvas) << c.next;
        EXPECT_EQ(Log::Contains(LogLevel::Error, "DailyReward timer Issue (MenuUI_Manager)"), c.logged) << c.next;
    }
}

TEST_F(MenuUI_ManagerTest, SettingsButtonsReachTheMenusSoundAndLinks) {
    OpenMenu();
    SoundManager& sound = *Menu().audiol_Manager;
    // The _ON calls mute and the _OFF calls unmute, for music and effects alike; keep to the
    // effect and not to the names when adding cases.
    Settings().Music_ON();
    EXPECT_TRUE(sound.music_Source->mute);
    Settings().Music_OFF();
    EXPECT_FALSE(sound.music_Source->mute);
    Settings().Sfx_ON();
    EXPECT_TRUE(sound.sfx_Source->mute);
    Settings().Sfx_OFF();
    EXPECT_FALSE(sound.sfx_Source->mute);

    Settings().RateUs();
    Settings().Privacy();
    Menu().Open_MoreGame();
    std::vector<std::string> urls;
    // Requests to open a link are recorded as trace events, so their order can be checked as well
    // as their targets.
    for (auto& e : Trace::EventsOf("url")) urls.push_back(e.value("url", ""));
    EXPECT_EQ(urls, (std::vector<std::string>{"https://store.example/details?id=tiny.clinic",
                                              "https://example.org/privacy", "https://store.example/developer"}));
    Settings().share();  // no share sheet in a test: the bridge says so
    EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(MenuUI_ManagerTest, ToastsReachTheOverlayAndTheLog) {
    OpenMenu();
    Settings().ToastMessage("Hello");
    EXPECT_TRUE(Log::Contains(LogLevel::Log, "Showing Toast : Hello"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Hello"});
}

// Offline the ad controller pays at once and then answers false.
TEST_F(MenuUI_ManagerTest, SkippingByVideoOfflineSkipsAtOnceAndShowsBothToasts) {
    OpenMenu();
    engine->LoadSceneNow(2);
    Frames(1);
    // The fail panel is fetched only after GameFail has put it up.
    GP_UI_Manager::instance->GameFail();
    auto* panel = GP_UI_Manager::instance->fail->GetComponent<Panel_FunCall>();
    panel->SkipLevel();
    // The order matters: the reward is paid first, and the refusal of the ad is reported after it.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Level Skipped", "Ad Not Available"}));
    EXPECT_EQ(Data().SaveData.levelsUnlocked, 2);
    // This flag makes the next menu open the level selection by itself, as the test of the menu
    // after Next shows.
    EXPECT_TRUE(Data().isNextPressed);
    EXPECT_TRUE(GP_UI_Manager::instance->loading_Canvas->activeSelf());
}

}  // namespace
}  // namespace tc
