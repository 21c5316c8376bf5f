/*
 * Runs the menu scene. The first frame chooses between the level selection, the daily reward and
 * the plain main menu, and the Goto methods then open further screens. Each of them makes its
 * screen if it has none yet, shows it and pushes it on `temp`; BackBtnPressed takes the last entry
 * off again and sets the bars to match. Coin changes are written to the save data of
 * General_Manager first and copied to the labels afterwards. `instance` is set in OnFirstFrame, so
 * code that reaches this controller through it depends on that having run.
 */
#include "screens/MenuUI_Manager.h"

#include <algorithm>
#include <limits>

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "persistence/General_Manager.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Template.h"
#include "platform/graphics/Camera.h"
#include "platform/services/DeviceBridge.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tc {

PerEngine<Keep<MenuUI_Manager>> MenuUI_Manager::instance;

namespace {
// The entry i of the back stack; an index outside it is a failure of the caller.
GameObject& StackAt(const std::vector<Ref<GameObject>>& stack, size_t i) {
    // Callers pass size() - 1 or size() - 2. On an empty stack size() - 1 wraps round to the
    // largest size_t, which this test rejects as well, so the result is an exception and not a
    // read outside the vector.
    if (i >= stack.size()) throw EngineError("the back stack holds no entry " + std::to_string(i));
    return *stack[i];
}

// Erases the entry nearest the bottom that equals `screen`, keeps the order of the rest, and does
// nothing if there is none. With a screen on the stack twice the lower entry goes: [menu, level,
// shop, level] without level becomes [menu, shop, level].
void RemoveFirst(std::vector<Ref<GameObject>>& stack, const Ref<GameObject>& screen) {
    auto it = std::find(stack.begin(), stack.end(), screen);
    if (it != stack.end()) stack.erase(it);
}
}  // namespace

void MenuUI_Manager::OnFirstFrame() {
    instance = Keep<MenuUI_Manager>(this);
    general_Manager = General_Manager::Instance;
    UpdateCoins();
    if (general_Manager->isNextPressed) {
        // Back from Next or Skip: straight to the level selection.
        Goto_LevelSelection();
        // Cleared once used, so that the next menu opens on the main menu unless the flag is set
        // again.
        general_Manager->isNextPressed = false;
    } else {
        // The welcome sound and the automatic reward screen exclude each other: the sound needs
        // ShowDailyRewardOnStart off, while CheckDailyRewardStatus opens the screen only with it
        // on.
        if (!general_Manager->ShowDailyRewardOnStart) audiol_Manager->PlayWelcomeSfx();
        if (menu_Canvas->activeSelf()) CheckDailyRewardStatus();
    }
    AdsController::instance->ShowAd(AdType::BANNER, 0);
}

// The save data holds the real total and the labels only mirror it, so code that changes
// totalCoins directly has to call this for the new number to appear.
void MenuUI_Manager::UpdateCoins() {
    const std::string total = std::to_string(General_Manager::Instance->SaveData.totalCoins);
    for (auto& label : totalCoins_text) label->text = total;
}

// A total at the top of the int range stays there: wrapping round would save a
// negative balance.
void MenuUI_Manager::AddCoins(int amount) {
    // A reference into the save data: the assignment at the end changes the stored total itself,
    // and the warning has to be built before it to show the old value.
    int& total = General_Manager::Instance->SaveData.totalCoins;
    // Widened before the addition, as the int sum could overflow. For 2147483647 + 500 the sum is
    // 2147484147 here, and the clamp brings it back to 2147483647.
    const long long sum = static_cast<long long>(total) + amount;
    constexpr long long kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    if (sum > kMost || sum < kLeast)
        Log::Warning("AddCoins: " + std::to_string(total) + " + " + std::to_string(amount) +
                     " is outside the range of a coin total; it stays at the " + (sum > kMost ? "top" : "bottom"));
    total = static_cast<int>(std::clamp(sum, kLeast, kMost));
    UpdateCoins();
}

void MenuUI_Manager::DeductCoins(int amount) {
    General_Manager::Instance->SaveData.totalCoins -= amount;
    UpdateCoins();
}

Ref<GameObject> MenuUI_Manager::CreateScreen(const char* resourcePath) {
    Ref<GameObject> screen = Instantiate(Resources::Load(resourcePath));
    CM = Ref<Canvas>(screen->GetComponentInChildren<Canvas>(true));
    CM->worldCamera = MainCam;
    return screen;
}

// The main menu screen stays shown underneath.
void MenuUI_Manager::Goto_LevelSelection() {
    // A failure is logged and goes no further, so OnFirstFrame still clears isNextPressed and asks
    // for the banner. Steps done before the failure are not undone.
    try {
        Coins->SetActive(false);
        if (!levelSelection_Canvas) levelSelection_Canvas = CreateScreen("UI/Level");
        levelSelection_Canvas->SetActive(true);
        SubBar->SetActive(true);
        MainBar->SetActive(false);
        temp.push_back(levelSelection_Canvas);
        PlayClick();
    } catch (...) {
        Log::Error("Goto level selection issue (MenuUI_Manager)");
    }
}

// Unlike the level selection, this hides the main menu screen. BackBtnPressed shows the entry
// below the closed one again, which brings the menu back from [menu, daily].
void MenuUI_Manager::Goto_DailyReward() {
    if (!dailyReward_Canvas) dailyReward_Canvas = CreateScreen("UI/Daily");
    dailyReward_Canvas->SetActive(true);
    menu_Canvas->SetActive(false);
    SubBar->SetActive(true);
    MainBar->SetActive(false);
    temp.push_back(dailyReward_Canvas);
}

// The early return matters: a second call on an open shop would push it again and then switch it
// off below, because `window` already refers to it.
void MenuUI_Manager::Goto_Shop() {
    // A shop made just now is shown by its template; only one that was open stops here.
    if (!shop_Canvas)
        shop_Canvas = CreateScreen("UI/Shop");
    else if (shop_Canvas->activeSelf())
        return;
    shop_Canvas->SetActive(true);
    menu_Canvas->SetActive(false);
    SubBar->SetActive(true);
    MainBar->SetActive(false);
    temp.push_back(shop_Canvas);
    if (window) window->SetActive(false);
    window = shop_Canvas;
}

// The loading screen is not pushed on `temp`, so going back cannot pop it; while it is active
// BackBtnPressed returns at once.
void MenuUI_Manager::ShowLoadingScreen() {
    if (!loading_Canvas) loading_Canvas = CreateScreen("UI/Loading");
    loading_Canvas->SetActive(true);
    AdsController::instance->ShowAd(AdType::INTERSTITIAL, 0);
}

void MenuUI_Manager::ChangeTopbarStatus(bool activeStatus) { MainBar->SetActive(activeStatus); }

void MenuUI_Manager::QuitSetting() {}

void MenuUI_Manager::BackBtnPressed() {
    // A level is on its way: closing the level selection now would end its loading routine
    // and leave the loading screen up for good.
    if (loading_Canvas && loading_Canvas->activeSelf()) return;
    try {
        // Taken for a shop opened straight from the main menu: [menu, shop] becomes [menu], the
        // bars and coins return and `window` is emptied. Deeper stacks take the other branch.
        if (window && temp.size() <= 2) {
            window->SetActive(false);
            SubBar->SetActive(false);
            menu_Canvas->SetActive(true);
            MainBar->SetActive(true);
            StackAt(temp, temp.size() - 1).SetActive(false);
            // The argument refers to an element of the vector being changed. This works because
            // RemoveFirst reads it only before it erases.
            RemoveFirst(temp, temp.back());
            Coins->SetActive(true);
            window = nullptr;
        } else if (temp.size() >= 2) {
            // With only the main menu screen left there is nothing to close.
            Ref<GameObject> top = temp.back();
            // Goes one screen back: from [menu, level, shop] the shop is hidden, level is shown
            // and [menu, level] remains.
            StackAt(temp, temp.size() - 1).SetActive(false);
            StackAt(temp, temp.size() - 2).SetActive(true);
            RemoveFirst(temp, top);
            // Closing the reward screen itself must not run the check, since a reward that is
            // still due would open it again at once. `top` is a copy, so it can still be compared
            // after its entry is erased.
            if (dailyReward_Canvas && menu_Canvas->activeSelf() && !(top == dailyReward_Canvas)) CheckDailyRewardStatus();
        }
        // Read after the reward check on purpose: if that opened the reward screen, the menu is
        // hidden and the bars set for the reward must stay.
        if (menu_Canvas->activeSelf()) {
            SubBar->SetActive(false);
            MainBar->SetActive(true);
            Coins->SetActive(true);
        }
    } catch (...) {
        Log::Error("BackBtnPress Issue MenuUI_Manager");
    }
}

void MenuUI_Manager::Open_RateLink() { DeviceBridge::OpenURL(rateUs_Link); }
void MenuUI_Manager::Open_MoreGame() { DeviceBridge::OpenURL(more_Link); }
void MenuUI_Manager::Open_PrivacyLink() { DeviceBridge::OpenURL(privacy_Link); }

// An ACTION_SEND intent of the rate link as plain text, through the device bridge.
// Sharing is a convenience: a failure is ignored.
void MenuUI_Manager::Share() {
    try {
        DeviceBridge::ShareText(rateUs_Link);
    } catch (...) {
    }
}

// Due when the moment is not later than now (the daily reward screen's own checks
// test strictly earlier).
void MenuUI_Manager::CheckDailyRewardStatus() {
    try {
        // DR_LastClaimTime is used as the moment from which the next reward is due: with 10:00
        // stored, the reward is due at 10:00 exactly and later. If parsing throws, the error is
        // logged and no screen opens.
        const DateTime next = DateTime::Parse(General_Manager::Instance->SaveData.DR_LastClaimTime);
        if (next <= DateTime::Now() && General_Manager::Instance->ShowDailyRewardOnStart) Goto_DailyReward();
    } catch (...) {
        Log::Error("DailyReward timer Issue (MenuUI_Manager)");
    }
}

// The same time test without ShowDailyRewardOnStart and without opening a screen. A stored time
// that fails to parse counts as not available.
bool MenuUI_Manager::isDailyRewardAvailable() {
    try {
        return DateTime::Parse(General_Manager::Instance->SaveData.DR_LastClaimTime) <= DateTime::Now();
    } catch (...) {
        Log::Error("DailyReward timer Issue (MenuUI_Manager)");
        return false;
    }
}

void MenuUI_Manager::PlayClick() { audiol_Manager->PlayButtonClickSound(); }

// The `runtime` entries are references this class fills in itself. Others, such as menu_Canvas,
// audiol_Manager and MainCam, are not assigned here and must be set before they are used, the
// first two already in OnFirstFrame.
void MenuUI_Manager::Reflect(TypeBuilder<MenuUI_Manager>& t) {
    t.runtime("general_Manager", &MenuUI_Manager::general_Manager)
        .field("audiol_Manager", &MenuUI_Manager::audiol_Manager)
        .field("menu_Canvas", &MenuUI_Manager::menu_Canvas)
        .runtime("levelSelection_Canvas", &MenuUI_Manager::levelSelection_Canvas)
        .runtime("shop_Canvas", &MenuUI_Manager::shop_Canvas)
        .runtime("dailyReward_Canvas", &MenuUI_Manager::dailyReward_Canvas)
        .runtime("loading_Canvas", &MenuUI_Manager::loading_Canvas)
        .field("MainBar", &MenuUI_Manager::MainBar)
        .field("SubBar", &MenuUI_Manager::SubBar)
        .field("rateUs_Link", &MenuUI_Manager::rateUs_Link)
        .field("more_Link", &MenuUI_Manager::more_Link)
        .field("privacy_Link", &MenuUI_Manager::privacy_Link)
        .field("totalCoins_text", &MenuUI_Manager::totalCoins_text)
        .field("temp", &MenuUI_Manager::temp)
        .field("window", &MenuUI_Manager::window)
        .field("MainCam", &MenuUI_Manager::MainCam)
        .field("Gp_levelPanel", &MenuUI_Manager::Gp_levelPanel)
        .field("Coins", &MenuUI_Manager::Coins)
        .runtime("CM", &MenuUI_Manager::CM)
        .method("UpdateCoins", &MenuUI_Manager::UpdateCoins)
        .method("AddCoins", &MenuUI_Manager::AddCoins)
        .method("DeductCoins", &MenuUI_Manager::DeductCoins)
        .method("Goto_LevelSelection", &MenuUI_Manager::Goto_LevelSelection)
        .method("Goto_DailyReward", &MenuUI_Manager::Goto_DailyReward)
        .method("Goto_Shop", &MenuUI_Manager::Goto_Shop)
        .method("ShowLoadingScreen", &MenuUI_Manager::ShowLoadingScreen)
        .method("ChangeTopbarStatus", &MenuUI_Manager::ChangeTopbarStatus)
        .method("QuitSetting", &MenuUI_Manager::QuitSetting)
        .method("BackBtnPressed", &MenuUI_Manager::BackBtnPressed)
        .method("Open_RateLink", &MenuUI_Manager::Open_RateLink)
        .method("Open_MoreGame", &MenuUI_Manager::Open_MoreGame)
        .method("Open_PrivacyLink", &MenuUI_Manager::Open_PrivacyLink)
        .method("Share", &MenuUI_Manager::Share)
        .method("CheckDailyRewardStatus", &MenuUI_Manager::CheckDailyRewardStatus)
        .method("isDailyRewardAvailable", &MenuUI_Manager::isDailyRewardAvailable);
}

}  // namespace tc
