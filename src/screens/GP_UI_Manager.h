#pragma once
// The screens of the gameplay scene around a level: the head-up display with the
// countdown labels, pause, completion with its stars, failure, the level selection
// opened inside a level, the loading screen shown on the way out, and the fade
// image that hides changes of view. It starts the level when the scene opens,
// records progress when a level is completed or skipped and loads the next scene.
//
// One per gameplay scene; `instance` keeps pointing at it until the next gameplay
// scene's controller replaces it (it tests false once its scene is gone). Panels made
// from templates reach it through GameManager::Instance->ui_manager.
//
// Delays of calls by name and of the routines count game time; fades real time.
#include <memory>
#include <vector>

#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Reflection.h"

namespace tc {

class Canvas;
class GameManager;
class Image;
class Text;
class TweenAnimation;

class GP_UI_Manager : public Component {
public:
    static PerEngine<Ref<GP_UI_Manager>> instance;

    Ref<GameManager> gameManager;
    Ref<GameObject> gamePlay_Canvas;
    Ref<GameObject> pasue_Canvas;
    Ref<GameObject> complete_Canvas;
    Ref<GameObject> backBtn_Canvas;
    Ref<GameObject> fail;    // a fresh "UI/Fail" at each failure
    Ref<Canvas> Level_P;     // "UI/Level", made on first use and reused
    Ref<GameObject> loading_Canvas;
    Ref<Text> mins_txt, sec_txt;
    Ref<Image> Fade_Img;
    bool isGameCompleted = false;
    float UI_fadeDelay = 0;  // seconds the fade image stays opaque
    float FadeTime = 1.5f;   // seconds of each half of the camera-zoom fade (real time)
    std::vector<Ref<TweenAnimation>> StarAnims;  // restarted in order, 3 s after a win
    std::shared_ptr<AsyncOperation> asyncOperation;  // kept, not read

    void SetTimerText(float min, float sec);
    void GameComplete();
    void GameFail();
    void Paused();
    void Resume();
    void Restart(int AdShow);
    void Next();
    void Skip();
    void Home();
    void LevelSelect();
    void LevelLoading();
    void levelBacktoHome();
    void HomeFromLevelSelect();
    void StartButton_Pressed();
    void ShowFadeImg(float delay);
    void ShowFadeForCameraZoom();

    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<GP_UI_Manager>& t);

private:
    void LevelStart();
    void OffFadeImg();
    void StartFade();
    // Raises levelsUnlocked when the level just finished was the last open one.
    void RecordProgress();
    void PlayClick();
    void Interstitial();
    Routine CallCompletePanel();
    Routine LoadScene(int sceneNo);
};

}  // namespace tc
