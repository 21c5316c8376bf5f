/*
 * Runs one level from loading to loss and moves the shared tray and tutorial hand. OnCreate
 * instantiates the level template and leaves play halted; LoadLevel starts the level and lifts the
 * halt, after which OnFrame counts TotalTime down. IsGamePlayHalted is the switch between these
 * phases. Sub_Start loads a further level into the same scene, which again needs LoadLevel to
 * start. Steps and movers meet through currentStep and the RemoveTry callbacks.
 */
#include "level/GameManager.h"

#include <cmath>

#include "ads/AdsController.h"
#include "analytics/FBAManager.h"
#include "audio/SoundManager.h"
#include "level/Camera_Manager.h"
#include "level/DragItemHandler.h"
#include "level/HelpingHand.h"
#include "level/Level_Manager.h"
#include "level/Step.h"
#include "persistence/General_Manager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Template.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"

namespace tc {

PerEngine<Ref<GameManager>> GameManager::Instance;

namespace {
constexpr float kTraySlideSeconds = 0.5f;
constexpr float kEnableTrayDelay = 2;  // seconds after the level starts
}  // namespace

std::string GameManager::LevelPath(int levelIndex) { return "Levels/" + std::to_string(levelIndex + 1); }

std::string GameManager::PercentText(int completed, int total) {
    // A level without a step count would divide by zero: show no progress instead.
    if (total <= 0) return "0%";
    // The cast cuts the fraction off instead of rounding: 2 of 3 gives 66.67 and so "66%".
    float percent = static_cast<float>(completed) / static_cast<float>(total) * 100.0f;
    return std::to_string(static_cast<int>(percent)) + "%";
}

// Instance is set before the level is instantiated, so level components can already find this
// object while they are being created. Test mode loads no template and takes TestLevel from the
// scene.
void GameManager::OnCreate() {
    Instance = Ref<GameManager>(this);
    if (isTestMode) {
        current_Level = TestLevel;
    } else {
        general_manager = General_Manager::Instance;
        levelToLoad = general_manager->currentLevelNo;
        InstantiateLevel();
        totalTasksCompleted = 0;
    }
    IsGamePlayHalted = true;
}

void GameManager::OnDestroy() {
    // Clears only its own registration: if another GameManager has taken Instance over, destroying
    // this one must not erase it.
    if (Instance.get() == this) Instance = nullptr;
}

// A missing template is a data error: the engine's EngineError goes to the caller.
void GameManager::InstantiateLevel() {
    auto level = Resources::Load(LevelPath(levelToLoad));
    Ref<GameObject> obj = Instantiate(level);  // a missing one throws
    current_Level = Ref<Level_Manager>(obj->GetComponent<Level_Manager>());
}

void GameManager::OnFirstFrame() { StartRoutine(FirstFrame(), "FirstFrame"); }

// Hides the banner at once and asks for it again after a one-second wait. The routine is suspended
// meanwhile, so nothing else is held up.
Routine GameManager::FirstFrame() {
    general_manager->ShowDailyRewardOnStart = true;
    AdsController::instance->HideBanner();
    co_await WaitForSeconds(1);
    AdsController::instance->ShowAd(AdType::BANNER, 1);
}

// StartLevel comes before the tray check, because currentStep is the step that became active last.
// An exception skips the remaining statements and is logged, but what already ran is not undone: a
// throw from StartLevel leaves IsGamePlayHalted as it was.
void GameManager::LoadLevel() {
    try {
        current_Level->StartLevel();
        IsGamePlayHalted = false;
        TotalTime = current_Level->timeToComplete;
        camera_main->ZoomingIn(current_Level->targetPosition, current_Level->starting_OrthoSize,
                               camera_main->defaultOrthoSize, 0, true);
        // The delayed method is given by name, matching its entry in Reflect; rename both
        // together.
        if (currentStep->isPickFromTray) CallLater("EnableTray", kEnableTrayDelay);
        progressPercentageTxt->text = "0%";
        FBAManager::Instance->SelectContent("Ent_S_" + std::to_string(General_Manager::Instance->currentLevelNo + 1));
    } catch (...) {
        Log::Error("LoadLevel Issue (GameManager)");
    }
}

// Loads the level currentLevelNo names at the call, so that number must be updated first. The
// loading canvas is hidden only after the instantiation; if the template is missing, the exception
// leaves the canvas showing.
void GameManager::Sub_Start() {
    levelToLoad = general_manager->currentLevelNo;
    InstantiateLevel();
    totalTasksCompleted = 0;
    ui_manager->loading_Canvas->SetActive(false);
    general_manager->ShowDailyRewardOnStart = true;
}

// Time is subtracted on each running frame, but the label and the loss test wait for the next
// refresh. With an interval of 1, a countdown passing zero just after a refresh is therefore lost
// up to about a second later.
void GameManager::OnFrame() {
    if (IsGamePlayHalted) return;
    TotalTime -= Time::deltaTime();
    if (Time::time() < nextTime) return;
    // Minutes and seconds are split here: 125.5 seconds left pass 2 and 5.5.
    ui_manager->SetTimerText(std::floor(TotalTime / 60), std::fmod(TotalTime, 60.0f));
    // The halt makes later frames return at the top, so GameFail is not called again on the next
    // refresh.
    if (TotalTime < 0) {
        IsGamePlayHalted = true;
        ui_manager->GameFail();
    }
    // Advances from the planned time, not from the current clock, so frame jitter does not add up.
    // Refreshes that fell due during a halt are caught up one per frame.
    nextTime += static_cast<float>(interval);
}

// The hand's fields are filled before it is activated because its OnActivate reads FromPos. Its
// own renderer is switched off here and on again by the hand once its delay is over, so it stays
// unseen while waiting.
void GameManager::ActiveHelpinhHand(Vector2 From, Vector2 To, bool isScaleChange) {
    Hand->isScaleChange = isScaleChange;
    Hand->FromPos = From;
    Hand->ToPos = To;
    if (auto* own = Hand->GetComponent<SpriteRenderer>()) own->set_enabled(false);
    Hand->gameObject().SetActive(true);
    TryTaskStart();
}

void GameManager::ShowParticlesOnTaskCompletion(bool isEnable) {
    taskCompleteParticles->emission.enabled = isEnable;
    if (isEnable) taskCompleteParticles->Play();
}

void GameManager::InvokeRemoveTry() {
    std::vector<Backtry> calls = RemoveTry;  // a completion empties the list while it runs
    // Calling an empty std::function throws, so empty entries are passed over.
    for (auto& c : calls)
        if (c) c();
}

// The target is the number of completed tasks, not a percentage: three finished tasks move the
// slider to 3, so its range must be in tasks. The count is read once, and a later completion needs
// another call.
void GameManager::TweenProgress() {
    Slider* slider = ProgressSLider.operator->();
    Tween::To<float>(Ref<Object>(slider), [slider] { return slider->value(); },
                     [slider](float v) { slider->set_value(v); }, static_cast<float>(totalTasksCompleted), 1.0f)
        .SetSnapping(false);
}

// Brings the tray to the world origin; MoveTray is the way back to its rest place.
void GameManager::TryTaskStart() { Tweening::Move(trayObj->transform(), {0, 0, 0}, kTraySlideSeconds); }

void GameManager::MoveTray() {
    Tweening::Move(trayObj->transform(), {trayDefaultPos.x, trayDefaultPos.y, 0}, kTraySlideSeconds);
}

// The hand lies under handParent, so activating Hand alone does not show it until this has run.
void GameManager::EnableTray() {
    trayObj->SetActive(true);
    handParent->SetActive(true);
}

// What the scene must hold for a person to see the tray and the tutorial hand.
void GameManager::ValidateData(DataCheck& check) const {
    if (Hand && handParent) {
        // Climbs the parents from Hand; t ends null if handParent was not met on the way to the
        // root.
        const Transform* t = &Hand->transform();
        while (t && t != &handParent->transform()) t = t->parent();
        if (!t) check.Fail("Hand", "must lie under handParent, which shows it");
    }
    // Pulse mode starts over whenever the fade is at or below 0.5: at the timer's start that
    // resets it every frame and the pulse of a tap hint stands still.
    if (Hand && Hand->curveFade.Evaluate(0) <= 0.5f)
        check.Fail("Hand", "its curveFade must start above 0.5, or the pulse of a tap hint stands still");
    if (trayObj && camera_main) {
        // Sprites of the tray at rest: wholly below the camera's rest view.
        const Vector3 at = trayObj->transform().position();
        if (Vector2(at) != trayDefaultPos) check.Fail("trayDefaultPos", "the tray must start where it rests (its position in the scene)");
        // Lower edge of the view: a centre y of 0 and a size of 5 give -5. A sprite top at -4.9
        // fails, one exactly at -5 passes.
        const float bottom = camera_main->defaultPos.y - camera_main->defaultOrthoSize;
        for (SpriteRenderer* r : trayObj->GetComponentsInChildren<SpriteRenderer>(true))
            if (r->sprite && r->bounds().max().y > bottom)
                check.Fail("trayDefaultPos", "the tray at rest shows '" + r->gameObject().name() + "' in the camera's view");
    }
}

// Entries made with field are set up in the scene; runtime marks working state such as TotalTime.
void GameManager::Reflect(TypeBuilder<GameManager>& t) {
    t.runtime("IsGamePlayHalted", &GameManager::IsGamePlayHalted)
        .field("ui_manager", &GameManager::ui_manager)
        .field("camera_main", &GameManager::camera_main)
        .field("sound_manager", &GameManager::sound_manager)
        .field("general_manager", &GameManager::general_manager)
        .field("handParent", &GameManager::handParent)
        .field("Hand", &GameManager::Hand)
        .field("trayObj", &GameManager::trayObj)
        .field("dragItemHandler", &GameManager::dragItemHandler)
        .field("InTrayObject", &GameManager::InTrayObject)
        .field("trayDefaultPos", &GameManager::trayDefaultPos)
        .runtime("current_Level", &GameManager::current_Level)
        .runtime("currentStep", &GameManager::currentStep)
        .runtime("TotalTime", &GameManager::TotalTime)
        .field("ProgressSLider", &GameManager::ProgressSLider)
        .field("progressPercentageTxt", &GameManager::progressPercentageTxt)
        .runtime("totalTasksCompleted", &GameManager::totalTasksCompleted)
        .runtime("totalTasks", &GameManager::totalTasks)
        .field("taskCompleteParticles", &GameManager::taskCompleteParticles)
        .runtime("levelToLoad", &GameManager::levelToLoad)
        .field("isTestMode", &GameManager::isTestMode)
        .field("TestLevel", &GameManager::TestLevel)
        .field("interval", &GameManager::interval)
        .runtime("nextTime", &GameManager::nextTime)
        .method("LoadLevel", &GameManager::LoadLevel)
        .method("Sub_Start", &GameManager::Sub_Start)
        .method("ShowParticlesOnTaskCompletion", &GameManager::ShowParticlesOnTaskCompletion)
        .method("EnableTray", &GameManager::EnableTray)
        .method("MoveTray", &GameManager::MoveTray)
        .method("TryTaskStart", &GameManager::TryTaskStart);
}

}  // namespace tc
