#pragma once
// The root component of a level template: the level's time limit, step count and
// camera start, its first step and its patient. It sets up the progress slider
// before the level's first frame; the level controller starts it.
#include "level/Character_Manager.h"
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

class GameManager;

class Level_Manager : public Component {
public:
    float timeToComplete = 90;  // seconds of scaled time
    int coinsReward = 0;        // filled by the SetCoinsLevel authoring command; play never reads it
    int performanceReward = 0;
    Ref<GameManager> gameManager;
    Ref<GameObject> task1;  // the first step's object
    Vector3 startPosition;
    Vector3 targetPosition;        // where the level-start zoom pans to
    float starting_OrthoSize = 5;  // camera size at the start of that zoom
    Ref<Character_Manager> characterManager;
    int patient_Id = 0;
    int effect_Id = 0;
    int totalTask = 0;  // steps counted for progress (SetStepCount authoring command)

    void StartLevel();
    void ChangeCharacterExpressions(FaceStatus faceExpression);
    void StartEyeBlink();
    void StopEyeBlink();

    void OnFirstFrame() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<Level_Manager>& t);
};

}  // namespace tc
