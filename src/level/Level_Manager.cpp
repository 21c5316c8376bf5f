/*
 * Connects a level template to the shared gameplay scene. On its first frame it hands the level's
 * step count to the GameManager, the task bars and the progress slider; StartLevel sets the chain
 * of steps going by activating the first one. The expression and blink methods pass straight on to
 * the patient's Character_Manager.
 */
#include "level/Level_Manager.h"

#include "level/GameManager.h"
#include "level/LevelCheck.h"
#include "level/TaskBar.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace tc {

void Level_Manager::OnFirstFrame() {
    gameManager = GameManager::Instance;
    // Has to be set before a step completes: Step::StepCompleted passes it to PercentText as the
    // total.
    gameManager->totalTasks = totalTask;
    // One gameplay scene serves every level: its task bar scrolls by this level's count.
    for (TaskBar* bar : Engine::Current().FindObjectsOfType<TaskBar>(true)) bar->totalTask = totalTask;
    gameManager->ProgressSLider->set_minValue(0);
    // One slider unit stands for one counted step, so a level with totalTask 8 runs from 0 to 8.
    gameManager->ProgressSLider->set_maxValue(static_cast<float>(totalTask));
    gameManager->TweenProgress();
}

void Level_Manager::ValidateData(DataCheck& check) const { CheckLevelPlayable(*this, check); }

// Activation is enough: the step's OnActivate makes it the GameManager's current step.
void Level_Manager::StartLevel() { task1->SetActive(true); }

void Level_Manager::ChangeCharacterExpressions(FaceStatus faceExpression) {
    characterManager->ChangeFaceExpression(faceExpression);
}

void Level_Manager::StartEyeBlink() { characterManager->StartBlinking(); }

void Level_Manager::StopEyeBlink() { characterManager->CloseEyes(); }

// gameManager is registered as runtime because OnFirstFrame assigns it.
void Level_Manager::Reflect(TypeBuilder<Level_Manager>& t) {
    t.field("timeToComplete", &Level_Manager::timeToComplete)
        .field("coinsReward", &Level_Manager::coinsReward)
        .field("performanceReward", &Level_Manager::performanceReward)
        .runtime("gameManager", &Level_Manager::gameManager)
        .field("task1", &Level_Manager::task1)
        .field("startPosition", &Level_Manager::startPosition)
        .field("targetPosition", &Level_Manager::targetPosition)
        .field("starting_OrthoSize", &Level_Manager::starting_OrthoSize)
        .field("characterManager", &Level_Manager::characterManager)
        .field("patient_Id", &Level_Manager::patient_Id)
        .field("effect_Id", &Level_Manager::effect_Id)
        .field("totalTask", &Level_Manager::totalTask)
        .method("StartLevel", &Level_Manager::StartLevel)
        .method("ChangeCharacterExpressions", &Level_Manager::ChangeCharacterExpressions)
        .method("StartEyeBlink", &Level_Manager::StartEyeBlink)
        .method("StopEyeBlink", &Level_Manager::StopEyeBlink);
}

}  // namespace tc
