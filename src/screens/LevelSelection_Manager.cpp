/*
 * Turns the save record into the state of the level buttons and turns a button press into a level
 * start. Each activation reads the record again, locks every button, opens the unlocked ones and
 * scrolls towards the next level to play. LoadLevel stores the chosen index in General_Manager
 * first, then takes one of two ways: inside a level it hands over to GP_UI_Manager, in the menu it
 * loads the gameplay scene after a delay. The flag Gp_levelPanel on the menu controller decides
 * between them.
 */
#include "screens/LevelSelection_Manager.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "level/GameManager.h"
#include "persistence/General_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/Sprite.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"
#include "screens/MenuUI_Manager.h"

namespace tc {

namespace {
constexpr int kGameplayScene = 2;
constexpr float kLoadDelay = 2;  // seconds of game time on the loading screen
constexpr float kScrollDelay = 0.15f;
constexpr float kScrollTime = 1;
// ScrollTarget derives its rows from this, so it must match the number of buttons the grid really
// places in a row.
constexpr int kButtonsPerRow = 3;
}  // namespace

void LevelSelection_Manager::OnActivate() { LevelStats(); }

// Fetches the record's owner again before SetUpUI, which reads through generalManager without a
// test.
void LevelSelection_Manager::LevelStats() {
    generalManager = General_Manager::Instance;
    SetUpUI();
}

void LevelSelection_Manager::SetUpUI() {
    const auto& record = generalManager->SaveData;
    levelsUnlocked = record.levelsUnlocked;
    totalLevels = record.totalLevels;
    // The record can stand at totalLevels + 1 after the last level is finished. With 10 levels, 11
    // becomes 10 here, so the last level is the one marked as next to play.
    if (levelsUnlocked >= totalLevels) levelsUnlocked = totalLevels;
    // The record comes from a file the player can edit: it may not index past the
    // buttons this screen has.
    const int buttons = static_cast<int>(levelsUIElements.size());
    if (totalLevels > buttons)
        Log::Error("Level selection has " + std::to_string(buttons) + " level buttons for " +
                   std::to_string(totalLevels) + " levels");
    // Limits the loop, not levelsUnlocked itself. With 12 levels unlocked and 9 buttons, `open` is
    // 9 and all nine show as played, since the next level, index 11, has no button. A negative
    // count opens nothing.
    const int open = std::clamp(levelsUnlocked, 0, buttons);

    // Everything is locked first because the buttons keep their look from the previous activation;
    // the second loop then only has to open levels.
    for (auto& level : levelsUIElements) {
        level.levelBtn->interactable = false;
        level.levelStatusIcon->sprite = levelLocked;
        level.levelNoTxt->gameObject().SetActive(false);
        level.GoldenStars->SetActive(false);
    }
    for (int k = 0; k < open; ++k) {
        LevelsUI& level = levelsUIElements[k];
        level.levelBtn->gameObject().SetActive(true);
        level.levelStatusIcon->sprite = levelPlayed;
        level.GoldenStars->SetActive(true);
        level.levelBtn->interactable = true;
        level.levelNoTxt->gameObject().SetActive(true);
        // The last unlocked level is open but not yet counted as played, so it gets its own icon
        // and loses the stars set just above.
        if (k == levelsUnlocked - 1) {
            level.levelStatusIcon->sprite = levelToPlay;
            level.GoldenStars->SetActive(false);
        }
    }

    // With no levels, ScrollTarget would divide by zero rows. The buttons are already set up at
    // this point, so only the scrolling is left out.
    if (totalLevels <= 0) {
        Log::Error("Level selection needs a positive totalLevels to scroll, not " + std::to_string(totalLevels));
        return;
    }
    // Opened at the first levels, not the far end: with more rows than the view holds, a
    // list opened at its bottom keeps the next level out of reach while it scrolls back.
    scroller->set_verticalNormalizedPosition(1);
    Tweening::VerticalNormalizedPos(*scroller, ScrollTarget(levelsUnlocked, totalLevels), kScrollTime)
        .SetEase(Ease::OutSine)
        .SetDelay(kScrollDelay);
}

float LevelSelection_Manager::ScrollTarget(int levelsUnlocked, int totalLevels) {
    // Rounds up, so a partly filled last row counts: 10 levels make 4 rows.
    const int rows = totalLevels / kButtonsPerRow + (totalLevels % kButtonsPerRow != 0 ? 1 : 0);
    int row = levelsUnlocked / kButtonsPerRow;
    // In the first half the target stays one row higher, in the second half a started row counts
    // in full. With 30 levels in 10 rows, 5 unlocked gives row 0 and position 1, while 20 gives
    // row 7 and position 0.3. One unlocked gives row -1 and 1.1, beyond the top. Dividing by 2.0
    // keeps the half exact: of 5 levels, 2 is still below 2.5.
    if (levelsUnlocked < totalLevels / 2.0)
        row -= 1;
    else if (levelsUnlocked % kButtonsPerRow != 0)
        row += 1;
    // The casts keep the fraction that integer division would drop. Callers must pass a positive
    // totalLevels, or rows may be 0.
    return 1 - static_cast<float>(row) / static_cast<float>(rows);
}

void LevelSelection_Manager::LoadLevel(int i) {
    // The index comes from a designer event or a script; the level number shown is i + 1.
    const int levels = General_Manager::Instance->SaveData.totalLevels;
    // The range covers all levels, not just the open ones; locked levels are held back by their
    // buttons not being interactable.
    if (i < 0 || i >= levels) {
        Log::Warning("LoadLevel: level index " + std::to_string(i) + " is outside 0.." + std::to_string(levels - 1) +
                     "; no level is loaded");
        return;
    }
    if (GP_UI_Manager::instance) GP_UI_Manager::instance->backBtn_Canvas->SetActive(false);
    // Must be written before either way on, because the level that starts is chosen by this index
    // and not by an argument.
    General_Manager::Instance->currentLevelNo = i;
    // Set by GP_UI_Manager::LevelSelect when this screen is opened inside a level; the scene is
    // then kept and no load is started.
    if (MenuUI_Manager::instance->Gp_levelPanel) {
        GpLoading();
        return;
    }
    MenuUI_Manager::instance->audiol_Manager->PlayButtonClickSound();
    StartRoutine(LoadScene(), "LoadScene");
    MenuUI_Manager::instance->ShowLoadingScreen();
}

// Inside a level: the chosen level starts in the same scene.
void LevelSelection_Manager::GpLoading() {
    // Hides this panel and starts the chosen level through timed calls, which read the index
    // stored by LoadLevel.
    GameManager::Instance->ui_manager->LevelLoading();
    AdsController::instance->ShowAd(AdType::INTERSTITIAL, 0);
}

Routine LevelSelection_Manager::LoadScene() {
    // Counts game time, so the time scale must not be 0 when a level is picked from the menu.
    co_await WaitForSeconds(kLoadDelay);
    SceneManager::LoadSceneAsync(kGameplayScene);
}

void LevelSelection_Manager::BackBtn() {
    // A live gameplay controller means the screen was opened inside a level; leaving then goes
    // through the loading screen to the menu scene.
    if (GameManager::Instance && GameManager::Instance->ui_manager) {
        GameManager::Instance->ui_manager->levelBacktoHome();
        return;
    }
    // The screen's own back button shows in the menu too: there it closes the screen
    // through the menu's back stack, as the menu's back button does.
    if (!MenuUI_Manager::instance) return;
    MenuUI_Manager::instance->BackBtnPressed();
    if (MenuUI_Manager::instance->audiol_Manager) MenuUI_Manager::instance->audiol_Manager->PlayButtonClickSound();
}

// Reports each missing reference with its place, such as "levelsUIElements[4].levelNoTxt", and
// goes on to the next, so one run lists them all. SetUpUI uses these references without testing
// them.
void LevelSelection_Manager::ValidateData(DataCheck& check) const {
    for (size_t i = 0; i < levelsUIElements.size(); ++i) {
        const LevelsUI& l = levelsUIElements[i];
        const std::string at = "levelsUIElements[" + std::to_string(i) + "]";
        if (!l.levelBtn) check.Fail(at + ".levelBtn", "a level record needs its button");
        if (!l.levelStatusIcon) check.Fail(at + ".levelStatusIcon", "a level record needs its status icon");
        if (!l.levelNoTxt) check.Fail(at + ".levelNoTxt", "a level record needs its number label");
        if (!l.GoldenStars) check.Fail(at + ".GoldenStars", "a level record needs its stars");
    }
    if (!scroller) check.Fail("scroller", "the level selection needs its scroll view");
}

void LevelsUI::Reflect(TypeBuilder<LevelsUI>& t) {
    t.field("levelBtn", &LevelsUI::levelBtn)
        .field("levelStatusIcon", &LevelsUI::levelStatusIcon)
        .field("levelNoTxt", &LevelsUI::levelNoTxt)
        .field("GoldenStars", &LevelsUI::GoldenStars);
}

// The runtime entries are the values that LevelStats and SetUpUI fill at each activation.
// LoadLevel is registered by name for the designer events that pass it a level index.
void LevelSelection_Manager::Reflect(TypeBuilder<LevelSelection_Manager>& t) {
    t.runtime("generalManager", &LevelSelection_Manager::generalManager)
        .field("levelsUIElements", &LevelSelection_Manager::levelsUIElements)
        .field("levelToPlay", &LevelSelection_Manager::levelToPlay)
        .field("levelPlayed", &LevelSelection_Manager::levelPlayed)
        .field("levelLocked", &LevelSelection_Manager::levelLocked)
        .field("scroller", &LevelSelection_Manager::scroller)
        .runtime("levelsUnlocked", &LevelSelection_Manager::levelsUnlocked)
        .runtime("totalLevels", &LevelSelection_Manager::totalLevels)
        .method("LevelStats", &LevelSelection_Manager::LevelStats)
        .method("LoadLevel", &LevelSelection_Manager::LoadLevel)
        .method("BackBtn", &LevelSelection_Manager::BackBtn);
}

}  // namespace tc
