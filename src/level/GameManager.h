#pragma once
// The level controller of the gameplay scene. It loads the chosen level template
// ("Levels/" + one-based number), starts it, runs its countdown (the level is lost
// when it passes zero), shows progress and holds what the rest of level play shares:
// camera, screens, sound, tray, tray instrument and helping hand.
//
// Play is halted from creation until LoadLevel, while paused, and after a win or a
// loss; the countdown and the drag input do nothing while it is.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class GP_UI_Manager;
class Camera_Manager;
class SoundManager;
class General_Manager;
class HelpingHand;
class DragItemHandler;
class SpriteRenderer;
class Level_Manager;
class Step;
class Slider;
class Text;
class ParticleSystem;

// A callback of RemoveTry: run by an arriving helping-hand mover.
using Backtry = std::function<void()>;

class GameManager : public Component {
public:
    static PerEngine<Ref<GameManager>> Instance;

    bool IsGamePlayHalted = true;
    Ref<GP_UI_Manager> ui_manager;
    Ref<Camera_Manager> camera_main;
    Ref<SoundManager> sound_manager;
    Ref<General_Manager> general_manager;  // the live one, unless isTestMode
    Ref<GameObject> handParent;
    Ref<HelpingHand> Hand;
    Ref<GameObject> trayObj;
    Ref<DragItemHandler> dragItemHandler;
    Ref<SpriteRenderer> InTrayObject;
    Vector2 trayDefaultPos;  // world x, y; z is 0
    Ref<Level_Manager> current_Level;
    Ref<Step> currentStep;  // the step whose object became active last
    float TotalTime = 0;    // seconds left (scaled time)
    Ref<Slider> ProgressSLider;
    Ref<Text> progressPercentageTxt;
    int totalTasksCompleted = 0;
    int totalTasks = 0;
    Ref<ParticleSystem> taskCompleteParticles;
    int levelToLoad = 0;  // zero-based index of the loaded level
    bool isTestMode = false;
    std::vector<Backtry> RemoveTry;
    Ref<Level_Manager> TestLevel;
    int interval = 1;    // seconds between countdown label refreshes
    float nextTime = 0;  // scaled engine clock of the next refresh

    void LoadLevel();
    void Sub_Start();
    void ActiveHelpinhHand(Vector2 From, Vector2 To, bool isScaleChange);
    void ShowParticlesOnTaskCompletion(bool isEnable);
    void EnableTray();
    void MoveTray();
    // Runs every callback of RemoveTry in the order added; a callback may empty the
    // list (a step's completion does).
    void InvokeRemoveTry();

    // The progress slider glides to totalTasksCompleted over 1 s (no snapping).
    void TweenProgress();

    // "Levels/" + (index + 1).
    static std::string LevelPath(int levelIndex);
    // The progress label: completed / total x 100 in 32-bit float, truncated, "%".
    static std::string PercentText(int completed, int total);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void ValidateData(DataCheck& check) const override;
    static void Reflect(TypeBuilder<GameManager>& t);

private:
    void TryTaskStart();
    void InstantiateLevel();
    Routine FirstFrame();
};

}  // namespace tc
