/*
 * Carries a level from the first frame to the scene change by switching canvases on and off,
 * setting the halted flag and the time scale, and queueing timed steps. The first frame stores the
 * GameManager handle, which the later steps use without a check, and then starts play. A win
 * records progress at once and shows its panel later from a routine. The exits show the loading
 * screen and hand over to LoadScene, while a level chosen inside the scene goes through
 * LevelLoading, LevelStart and StartButton_Pressed with no scene change.
 */
#include "screens/GP_UI_Manager.h"

#include <string>

#include "ads/AdsController.h"
#include "analytics/FBAManager.h"
#include "audio/SoundManager.h"
#include "level/GameManager.h"
#include "level/Level_Manager.h"
#include "persistence/General_Manager.h"
#include "platform/base/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Template.h"
#include "platform/tween/ComponentTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/MenuUI_Manager.h"

namespace tc {

PerEngine<Ref<GP_UI_Manager>> GP_UI_Manager::instance;

namespace {
// A build index for SceneManager; it has to follow the scene order of the build, as kGameplayScene
// in LevelSelection_Manager.cpp does.
constexpr int kMenuScene = 1;
constexpr float kLeaveDelay = 2;         // seconds of game time on the loading screen
constexpr float kCompletePanelDelay = 2;  // seconds from the win to the panel
constexpr float kStarsDelay = 1;          // seconds from the panel to the stars
constexpr int kLevelPanelSortingOrder = 5;

// currentLevelNo counts from 0, but event names count from 1: index 0 gives "1", so winning the
// first level reports "Ent_C_1".
std::string LevelNumber() { return std::to_string(General_Manager::Instance->currentLevelNo + 1); }
}  // namespace

// The handle to GameManager must be stored before StartButton_Pressed, which reads the halted flag
// and plays the click through it.
void GP_UI_Manager::OnFirstFrame() {
    instance = Ref<GP_UI_Manager>(this);
    gameManager = GameManager::Instance;
    ShowFadeImg(UI_fadeDelay);
    StartButton_Pressed();
}

void GP_UI_Manager::StartButton_Pressed() {
    // Only a halted game can be started, so a second call during play neither replays the click
    // nor loads the level again. LevelStart's delayed call passes through the same test.
    if (!gameManager->IsGamePlayHalted) return;
    PlayClick();
    gamePlay_Canvas->SetActive(true);
    backBtn_Canvas->SetActive(false);
    ShowFadeImg(UI_fadeDelay);
    gameManager->LoadLevel();
}

// Takes minutes and seconds separately and rounds the seconds before the minutes are written, so a
// carry can still reach them: 1 and 59.6 give "02" and "00".
void GP_UI_Manager::SetTimerText(float min, float sec) {
    std::string secs = FormatNumber(sec, "00");
    // 59.6 s rounds to "60": shown as the next whole minute, never as "01:60".
    if (secs == "60") {
        min += 1;
        secs = "00";
    }
    mins_txt->text = FormatNumber(min, "00");
    sec_txt->text = secs;
}

// Halts play and starts the delayed panel, but records progress right away, so leaving during the
// two-second wait does not lose the unlock.
void GP_UI_Manager::GameComplete() {
    isGameCompleted = true;
    gameManager->IsGamePlayHalted = true;
    gameManager->trayObj->SetActive(false);
    ShowFadeImg(UI_fadeDelay);
    StartRoutine(CallCompletePanel(), "CallCompletePanel");
    RecordProgress();
    FBAManager::Instance->SelectContent("Ent_C_" + LevelNumber());
}

// After the last level levelsUnlocked reaches totalLevels + 1; the level selection
// limits it for display.
void GP_UI_Manager::RecordProgress() {
    // Here n counts from 0 and levelsUnlocked is a count, so the last open level is levelsUnlocked
    // - 1. With 3 open, finishing index 2 raises the count to 4, while replaying index 0 changes
    // nothing. A second call for the same level no longer matches, so one level cannot count
    // twice. With 10 levels the count stops at 11, because index 10 fails the second test.
    General_Manager& gm = *General_Manager::Instance;
    auto& record = gm.SaveData;
    const int n = gm.currentLevelNo;
    if (n == record.levelsUnlocked - 1 && n < record.totalLevels) ++record.levelsUnlocked;
}

Routine GP_UI_Manager::CallCompletePanel() {
    // Game time: the level and the head-up display stay in view for these two seconds, and a time
    // scale of 0 would hold the panel back.
    co_await WaitForSeconds(kCompletePanelDelay);
    gameManager->sound_manager->PlayRandomLevelCompleteSound();
    gameManager->current_Level->gameObject().SetActive(false);
    gamePlay_Canvas->SetActive(false);
    complete_Canvas->SetActive(true);
    gameManager->sound_manager->PlayTickMarkSounOnComplete();
    co_await WaitForSeconds(kStarsDelay);
    // The stars start together, one second after the panel, which is three seconds after the win.
    for (auto& star : StarAnims) star->DORestart();
}

// Unlike a win, a failure leaves the progress record as it is and shows its panel at once, without
// a routine.
void GP_UI_Manager::GameFail() {
    fail = Instantiate(Resources::Load("UI/Fail"));
    fail->SetActive(true);
    gamePlay_Canvas->SetActive(false);
    FBAManager::Instance->SelectContent("Ent_F_" + LevelNumber());
    Interstitial();
}

void GP_UI_Manager::Paused() {
    PlayClick();
    ShowFadeImg(UI_fadeDelay);
    pasue_Canvas->SetActive(true);
    gamePlay_Canvas->SetActive(false);
    gameManager->IsGamePlayHalted = true;
    Interstitial();
    // Stops everything that counts game time, including the waits of the routines and the calls by
    // name. The fade started above still finishes because it runs in real time.
    Time::set_timeScale(0);
}

// Undoes what Paused changed: the two canvases, the halted flag and the time scale. Without the
// last one, play would be resumed with game time still standing.
void GP_UI_Manager::Resume() {
    PlayClick();
    pasue_Canvas->SetActive(false);
    gamePlay_Canvas->SetActive(true);
    gameManager->IsGamePlayHalted = false;
    Time::set_timeScale(1);
}

// Every way out sets the time scale back to 1 first, so the wait also ends when the
// player leaves from the pause panel.
void GP_UI_Manager::Restart(int AdShow) {
    PlayClick();
    Time::set_timeScale(1);
    loading_Canvas->SetActive(true);
    // Only the value 1 makes the request; with other values the restart is the same without it.
    if (AdShow == 1) Interstitial();
    StartRoutine(LoadScene(SceneManager::GetActiveScene().buildIndex), "LoadScene");
}

void GP_UI_Manager::Next() {
    PlayClick();
    Time::set_timeScale(1);
    Interstitial();
    loading_Canvas->SetActive(true);
    // Home leads to the same scene without setting this flag, so it is what tells the two ways out
    // apart. It is set before the load begins.
    General_Manager::Instance->isNextPressed = true;
    StartRoutine(LoadScene(kMenuScene), "LoadScene");
}

// A skip counts for progress only: no completion event, no completion panel.
void GP_UI_Manager::Skip() {
    RecordProgress();
    Next();
}

void GP_UI_Manager::Home() {
    Interstitial();
    PlayClick();
    Time::set_timeScale(1);
    loading_Canvas->SetActive(true);
    StartRoutine(LoadScene(kMenuScene), "LoadScene");
}

// All exits end here. The wait keeps the loading screen up for two seconds before the load is
// requested, and it needs a running time scale to end.
Routine GP_UI_Manager::LoadScene(int sceneNo) {
    co_await WaitForSeconds(kLeaveDelay);
    asyncOperation = SceneManager::LoadSceneAsync(sceneNo);
}

void GP_UI_Manager::LevelSelect() {
    // Tells the level selection it works inside a level.
    MenuUI_Manager::instance->Gp_levelPanel = true;
    // The panel is built once and then only hidden and shown. Activating it makes the level
    // selection rebuild its buttons from the record, so a level unlocked since the last showing
    // appears open.
    if (!Level_P) {
        Ref<GameObject> panel = Instantiate(Resources::Load("UI/Level"));
        Level_P = Ref<Canvas>(panel->GetComponent<Canvas>());
        Level_P->gameObject().SetActive(true);
        loading_Canvas->SetActive(false);
        Level_P->renderMode = RenderMode::ScreenSpaceOverlay;
        // Overlay canvases with a higher order are drawn on top, so the panel covers those with an
        // order below 5.
        Level_P->sortingOrder = kLevelPanelSortingOrder;
    } else {
        Level_P->gameObject().SetActive(true);
        loading_Canvas->SetActive(false);
    }
    complete_Canvas->SetActive(false);
    backBtn_Canvas->SetActive(true);
}

// The level selection has already written currentLevelNo.
void GP_UI_Manager::LevelLoading() {
    PlayClick();
    Level_P->gameObject().SetActive(false);
    loading_Canvas->SetActive(true);
    CallLater("LevelStart", 2);
}

void GP_UI_Manager::LevelStart() {
    backBtn_Canvas->SetActive(false);
    gameManager->Sub_Start();
    // The delay comes after Sub_Start, and the call takes effect only if play is still halted by
    // then; GameComplete leaves it halted.
    CallLater("StartButton_Pressed", 1);
}

// The way out for the selection's own back button. It expects an existing Level_P, whereas
// HomeFromLevelSelect also works when the panel was never made.
void GP_UI_Manager::levelBacktoHome() {
    PlayClick();
    Time::set_timeScale(1);
    loading_Canvas->SetActive(true);
    Level_P->gameObject().SetActive(false);
    StartRoutine(LoadScene(kMenuScene), "LoadScene");
}

void GP_UI_Manager::HomeFromLevelSelect() {
    if (Level_P) Level_P->gameObject().SetActive(false);
    backBtn_Canvas->SetActive(false);
    loading_Canvas->SetActive(true);
    Interstitial();
    PlayClick();
    Time::set_timeScale(1);
    StartRoutine(LoadScene(kMenuScene), "LoadScene");
}

void GP_UI_Manager::PlayClick() { gameManager->sound_manager->PlayButtonClickSound(); }

// Interstitials are never shown; the request is kept for its place in the flow.
void GP_UI_Manager::Interstitial() { AdsController::instance->ShowAd(AdType::INTERSTITIAL, 0); }

// Fades run in real time, so a pause does not hold them.
void GP_UI_Manager::ShowFadeImg(float delay) {
    Fade_Img->color.a = 1;
    Fade_Img->gameObject().SetActive(true);
    Tweening::Fade(*Fade_Img, 0, 1).SetDelay(delay).SetUpdate(true).OnComplete(
        [self = Ref<GP_UI_Manager>(this)] {
            // The handle tests false once this object is gone, so a fade that finishes after a
            // scene change does not call into it.
            if (self) self->OffFadeImg();
        });
}

// Fades to opaque from the alpha the image has now, then StartFade holds it for a second and
// clears it. With the default FadeTime of 1.5 the whole sequence takes 1.5 + 1 + 1.5 = 4 seconds.
void GP_UI_Manager::ShowFadeForCameraZoom() {
    Fade_Img->gameObject().SetActive(true);
    Tweening::Fade(*Fade_Img, 1, FadeTime).SetUpdate(true).OnComplete([self = Ref<GP_UI_Manager>(this)] {
        if (self) self->StartFade();
    });
}

void GP_UI_Manager::StartFade() {
    Tweening::Fade(*Fade_Img, 0, FadeTime).SetDelay(1).SetUpdate(true).OnComplete(
        [self = Ref<GP_UI_Manager>(this)] {
            if (self) self->OffFadeImg();
        });
}

// Switches the image off once it is transparent; both fades turn it on again before they begin.
void GP_UI_Manager::OffFadeImg() { Fade_Img->gameObject().SetActive(false); }

// LevelStart and StartButton_Pressed are also called by name through CallLater, so their entries
// here and the strings in those calls must be renamed together.
void GP_UI_Manager::Reflect(TypeBuilder<GP_UI_Manager>& t) {
    t.runtime("gameManager", &GP_UI_Manager::gameManager)
        .field("gamePlay_Canvas", &GP_UI_Manager::gamePlay_Canvas)
        .field("pasue_Canvas", &GP_UI_Manager::pasue_Canvas)
        .field("complete_Canvas", &GP_UI_Manager::complete_Canvas)
        .field("backBtn_Canvas", &GP_UI_Manager::backBtn_Canvas)
        .runtime("fail", &GP_UI_Manager::fail)
        .runtime("Level_P", &GP_UI_Manager::Level_P)
        .field("loading_Canvas", &GP_UI_Manager::loading_Canvas)
        .field("mins_txt", &GP_UI_Manager::mins_txt)
        .field("sec_txt", &GP_UI_Manager::sec_txt)
        .field("Fade_Img", &GP_UI_Manager::Fade_Img)
        .runtime("isGameCompleted", &GP_UI_Manager::isGameCompleted)
        .field("UI_fadeDelay", &GP_UI_Manager::UI_fadeDelay)
        .field("FadeTime", &GP_UI_Manager::FadeTime)
        .field("StarAnims", &GP_UI_Manager::StarAnims)
        .method("GameComplete", &GP_UI_Manager::GameComplete)
        .method("GameFail", &GP_UI_Manager::GameFail)
        .method("Paused", &GP_UI_Manager::Paused)
        .method("Resume", &GP_UI_Manager::Resume)
        .method("Restart", &GP_UI_Manager::Restart)
        .method("Next", &GP_UI_Manager::Next)
        .method("Skip", &GP_UI_Manager::Skip)
        .method("Home", &GP_UI_Manager::Home)
        .method("LevelSelect", &GP_UI_Manager::LevelSelect)
        .method("LevelLoading", &GP_UI_Manager::LevelLoading)
        .method("LevelStart", &GP_UI_Manager::LevelStart)
        .method("levelBacktoHome", &GP_UI_Manager::levelBacktoHome)
        .method("HomeFromLevelSelect", &GP_UI_Manager::HomeFromLevelSelect)
        .method("StartButton_Pressed", &GP_UI_Manager::StartButton_Pressed)
        .method("ShowFadeImg", &GP_UI_Manager::ShowFadeImg)
        .method("ShowFadeForCameraZoom", &GP_UI_Manager::ShowFadeForCameraZoom);
}

}  // namespace tc
