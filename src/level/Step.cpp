/*
 * Runs one step as a chain of calls, with GameManager::Instance as the state shared with the tray,
 * the hand and the progress display. Activation makes the step current and the first frame
 * prepares the pick; ProceedToSubSteps then starts the sub-steps, which report back through
 * SubStepsCompleted. From there ProceedToPutInTray either completes the step or waits for the
 * put-back, and StepCompleted updates progress and starts CallNextStep, which hands over or ends
 * the level. Sounds and expressions run beside this chain as calls scheduled by name.
 */
#include "level/Step.h"

#include "audio/SoundManager.h"
#include "level/DragItemHandler.h"
#include "level/GameManager.h"
#include "level/HelpingHand.h"
#include "level/Level_Manager.h"
#include "level/SubStep.h"
#include "level/TaskBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/data/PreferenceStore.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Text.h"
#include "screens/GP_UI_Manager.h"

namespace tc {

namespace {
constexpr float kTrayScaleSeconds = 0.25f;
constexpr float kHandOverWait = 0.35f;      // twice: before and after the instrument goes
constexpr float kRevertFaceDelay = 2;       // seconds until the face returns to confuse
constexpr float kWinSmileDelay = 1.5f;      // seconds after the win
const Vector3 kPutBackTrayPosition{0, -2.9f, 0};  // world: the returned instrument on the tray
}  // namespace

void TrayObject::Reflect(TypeBuilder<::tc::TrayObject>& t) { t.field("PlaceHolder", &TrayObject::PlaceHolder); }

// Looked up on each call through the GameManager's current level, which must be set along with its
// characterManager.
Character_Manager& Step::Patient() const { return *GameManager::Instance->current_Level->characterManager; }

void Step::OnActivate() {
    GameManager& gm = *GameManager::Instance;
    gm.currentStep = Ref<Step>(this);
    DragItemHandler& item = *gm.dragItemHandler;
    item.startScale = TraySpriteScale.x;
    Tweening::Scale(item.transform(), item.startScale, kTrayScaleSeconds);
}

// The step's own start ("LoadLevel" of the step), once before its first frame.
void Step::OnFirstFrame() {
    ProceedToPickFromTray();
    // Awaited twice in CallNextStep, so the hand-over takes 2 * 0.35 = 0.7 s.
    wait1.emplace(kHandOverWait);
    // The eye change counts ExpressionDely from the first frame, while the face change in
    // ProceedToSubSteps counts the same delay from the start of the sub-steps.
    if (isEyeExpressionChange) CallLater("ChangeEyeStatus", ExpressionDely);
}

void Step::ProceedToPickFromTray() {
    GameManager& gm = *GameManager::Instance;
    if (IsHelpHand) gm.ActiveHelpinhHand({FromPos.x, FromPos.y}, {ToPos.x, ToPos.y}, changeScale);
    if (_input != InputType::Auto) {
        gm.trayObj->SetActive(false);
        return;
    }
    gm.trayObj->SetActive(true);
    gm.InTrayObject->gameObject().SetActive(true);
    gm.InTrayObject->sprite = TrayObject.PlaceHolder;
    // The drag input removes it again at its first contact with the target.
    gm.dragItemHandler->gameObject().AddComponent<BoxCollider2D>();
}

void Step::OnFrame() {
    if (_input == InputType::Click && Input::GetMouseButtonDown(0)) ProceedToSubSteps();
}

void Step::ProceedToSubSteps() {
    try {
        GameManager& gm = *GameManager::Instance;
        if (_input == InputType::Click) gm.trayObj->SetActive(false);
        gm.Hand->gameObject().SetActive(false);
        // With no sub-steps nothing would report through SubStepsCompleted, so the step moves
        // straight on to the put-back.
        if (_subSteps.empty()) {
            ProceedToPutInTray();
            return;
        }
        if (TrayObjectPlaceHolder) TrayObjectPlaceHolder->gameObject().SetActive(false);
        // The delays run side by side, each from this moment: with 0 and 1.5 the second sub-step
        // starts at 1.5 s whether or not the first has finished.
        for (auto& s : _subSteps) StartRoutine(ActivateSubStep(s->DelayToActivateSubStep, s->gameObjectRef()));
        if (!isThisForStitch) {
            CallLater("SFXPly", SfxTime);
            if (SfxTime_C != 0) CallLater("SfxStop", SfxTime_C);
        }
        if (isExpressionChange) CallLater("ExpretionSound", ExpressionDely);
        gm.InTrayObject->gameObject().SetActive(false);
    } catch (...) {
        Log::Error("ProceedToSubSteps Issue (Step)");
    }
}

// Takes the reference by value so that the coroutine keeps its own copy across the wait.
Routine Step::ActivateSubStep(float delay, Ref<GameObject> subStep) {
    co_await WaitForSeconds(delay);
    subStep->SetActive(true);
}

void Step::SubStepsCompleted() {
    ++substepcompleted;
    // Passes only on the exact last report: with three sub-steps, the calls that bring the count
    // to 1 and 2 return here, and so would a fourth. Each sub-step therefore has to report once.
    if (substepcompleted != static_cast<int>(_subSteps.size())) return;
    // With another PutThrough the step is not completed here and waits for a call from outside.
    if (PutThrough == InputType::Auto) ProceedToPutInTray();
    GameManager& gm = *GameManager::Instance;
    if (!gm.sound_manager->isMute_sfx && step_AS) step_AS->Stop();
    gm.ShowParticlesOnTaskCompletion(true);
    gm.sound_manager->PlayRandomStepCompleteSound();
}

void Step::ProceedToPutInTray() {
    if (!isPutInTray) {
        StepCompleted();
        return;
    }
    if (PutThrough != InputType::Auto) return;
    for (auto& s : _subSteps) s->gameObject().SetActive(false);
    PutTrayObjectPlaceHolder->SetActive(true);
    // The step now waits for a helping-hand mover to arrive (GameManager::RemoveTry).
    GameManager::Instance->RemoveTry.push_back([self = Ref<Step>(this)] {
        // The callback can run after the step is destroyed, so the reference is tested before use.
        if (self)
            self->StepCompleted();
        else
            Log::Warning("A put-back callback outlived its step; dropped");
    });
}

void Step::StepCompleted() {
    GameManager& gm = *GameManager::Instance;
    // Drops waiting put-back callbacks, so a later arrival cannot complete this step a second
    // time.
    gm.RemoveTry.clear();
    if (isPutInTray) {
        // Parent first, then world position: the instrument lands at kPutBackTrayPosition wherever
        // the tray is, and as its child follows the tray from then on.
        PutTrayObjectPlaceHolder->transform().SetParent(&gm.trayObj->transform());
        PutTrayObjectPlaceHolder->transform().set_position(kPutBackTrayPosition);
    }
    gm.MoveTray();
    // Counted before the text is built, so the third of 8 steps shows the percentage for 3 of 8.
    gm.totalTasksCompleted += 1;
    gm.TweenProgress();
    gm.progressPercentageTxt->text = GameManager::PercentText(gm.totalTasksCompleted, gm.totalTasks);
    // The task bar ticks one slot per completed step.
    for (TaskBar* bar : Engine::Current().FindObjectsOfType<TaskBar>()) bar->Task_Ended();
    StartRoutine(CallNextStep(), "CallNextStep");
}

Routine Step::CallNextStep() {
    co_await wait1;
    // The returned instrument goes halfway through the hand-over, 0.35 s in, before the next step
    // is activated.
    if (PutTrayObjectPlaceHolder) Destroy(PutTrayObjectPlaceHolder);
    co_await wait1;
    // Deactivating ends this routine only at its next wait: the rest still runs.
    if (!LastSubTask) gameObject().SetActive(false);
    GameManager& gm = *GameManager::Instance;
    if (NextStep) {
        NextStep->SetActive(true);
    } else {
        if (isExpressionChange) {
            // Overwrites the step's own face so that the delayed ExpretionSound shows a smile.
            // That call still fires on a deactivated object, and with no NextStep
            // RevertCharacterExpression leaves the smile in place.
            faceExpression = FaceStatus::smile;
            CallLater("ExpretionSound", kWinSmileDelay);
        }
        gm.ui_manager->GameComplete();
    }
    gm.ShowParticlesOnTaskCompletion(false);
}

void Step::SFXPly() {
    if (!GameManager::Instance->sound_manager->isMute_sfx && step_AS) {
        // Read at each play, so a changed volume setting takes effect at the next step sound.
        step_AS->volume = PreferenceStore::GetFloat("SfxVolume");
        step_AS->Play();
    }
}

void Step::SfxStop() {
    if (step_AS) step_AS->gameObject().SetActive(false);
}

void Step::ChangeEyeStatus() {
    Character_Manager& patient = Patient();
    if (eyeStatus == EyeStatus::blink)
        patient.StartBlinking();
    else if (patient.isActiveAndEnabled())
        patient.CloseEyes();
}

// Sets the face and lets it last kRevertFaceDelay: with ExpressionDely 0.5 it changes 0.5 s into
// the sub-step phase and goes back to confuse at 2.5 s, unless this is the last step. Only an
// angry face adds a pain sound.
void Step::ExpretionSound() {
    if (!isExpressionChange) return;
    Patient().ChangeFaceExpression(faceExpression);
    if (faceExpression == FaceStatus::angry) GameManager::Instance->sound_manager->PlayRandomPainSound();
    CallLater("RevertCharacterExpression", kRevertFaceDelay);
}

void Step::RevertCharacterExpression() {
    if (isExpressionChange && NextStep) Patient().ChangeFaceExpression(FaceStatus::confuse);
}

void Step::ValidateData(DataCheck& check) const {
    // Checked on the data because ProceedToPutInTray and StepCompleted use the placeholder without
    // testing it.
    if (isPutInTray && !PutTrayObjectPlaceHolder)
        check.Fail("PutTrayObjectPlaceHolder", "a put-back step (isPutInTray) needs the instrument to put back");
}

void Step::Reflect(TypeBuilder<Step>& t) {
    t.field("_input", &Step::_input)
        .field("isPickFromTray", &Step::isPickFromTray)
        .field("TrayObject", &Step::TrayObject)
        .field("TrayObjectPlaceHolder", &Step::TrayObjectPlaceHolder)
        .field("IsHelpHand", &Step::IsHelpHand)
        .field("changeScale", &Step::changeScale)
        .field("TraySpriteScale", &Step::TraySpriteScale)
        .field("FromPos", &Step::FromPos)
        .field("ToPos", &Step::ToPos)
        .field("isExpressionChange", &Step::isExpressionChange)
        .field("ExpressionDely", &Step::ExpressionDely)
        .field("faceExpression", &Step::faceExpression)
        .field("isEyeExpressionChange", &Step::isEyeExpressionChange)
        .field("eyeStatus", &Step::eyeStatus)
        .field("_subSteps", &Step::_subSteps)
        .field("isPutInTray", &Step::isPutInTray)
        .field("PutTrayObjectPlaceHolder", &Step::PutTrayObjectPlaceHolder)
        .field("PutThrough", &Step::PutThrough)
        .field("NextStep", &Step::NextStep)
        .field("isThisForStitch", &Step::isThisForStitch)
        .field("step_AS", &Step::step_AS)
        .field("SfxTime", &Step::SfxTime)
        .field("SfxTime_C", &Step::SfxTime_C)
        .field("LastSubTask", &Step::LastSubTask)
        .runtime("substepcompleted", &Step::substepcompleted)
        .method("ProceedToPickFromTray", &Step::ProceedToPickFromTray)
        .method("ProceedToSubSteps", &Step::ProceedToSubSteps)
        .method("SubStepsCompleted", &Step::SubStepsCompleted)
        .method("ProceedToPutInTray", &Step::ProceedToPutInTray)
        .method("StepCompleted", &Step::StepCompleted)
        .method("SFXPly", &Step::SFXPly)
        .method("SfxStop", &Step::SfxStop)
        .method("ChangeEyeStatus", &Step::ChangeEyeStatus)
        .method("ExpretionSound", &Step::ExpretionSound)
        .method("RevertCharacterExpression", &Step::RevertCharacterExpression);
}

}  // namespace tc
