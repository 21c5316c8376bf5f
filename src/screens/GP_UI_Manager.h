#pragma once
// The screens of the gameplay scene around a level: the head-up display with the
// countdown labels, completion and failure. It starts the level when the scene
// opens and reports completion and failure to analytics.
#include "platform/core/Component.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {

class GameManager;
class Image;
class Text;

class GP_UI_Manager : public Component {
public:
    static Ref<GP_UI_Manager> instance;

    Ref<GameManager> gameManager;
    Ref<GameObject> gamePlay_Canvas;
    Ref<GameObject> loading_Canvas;
    Ref<Text> mins_txt, sec_txt;
    Ref<Image> Fade_Img;
    bool isGameCompleted = false;
    float UI_fadeDelay = 0;  // seconds the fade image stays opaque
    float FadeTime = 1.5f;   // seconds of each half of the camera-zoom fade (real time)

    void SetTimerText(float min, float sec);
    void GameComplete();
    void GameFail();
    void StartButton_Pressed();
    void ShowFadeImg(float delay);
    void ShowFadeForCameraZoom();

    void OnFirstFrame() override;
    static void Reflect(TypeBuilder<GP_UI_Manager>& t);

private:
    void OffFadeImg();
    void StartFade();
    void FadeTo(float alpha, float seconds, float delay, void (GP_UI_Manager::*then)());
};

}  // namespace tc
