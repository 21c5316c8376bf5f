#include "screens/GP_UI_Manager.h"

#include <string>

#include "analytics/FBAManager.h"
#include "level/GameManager.h"
#include "persistence/General_Manager.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tc {

Ref<GP_UI_Manager> GP_UI_Manager::instance;

namespace {
std::string LevelNumber() { return std::to_string(General_Manager::Instance->currentLevelNo + 1); }
}  // namespace

void GP_UI_Manager::OnFirstFrame() {
    instance = Ref<GP_UI_Manager>(this);
    gameManager = GameManager::Instance;
    StartButton_Pressed();
}

void GP_UI_Manager::StartButton_Pressed() {
    if (!gameManager->IsGamePlayHalted) return;
    gamePlay_Canvas->SetActive(true);
    gameManager->LoadLevel();
}

void GP_UI_Manager::SetTimerText(float min, float sec) {
    mins_txt->text = FormatNumber(min, "00");
    sec_txt->text = FormatNumber(sec, "00");
}

void GP_UI_Manager::GameComplete() {
    isGameCompleted = true;
    gameManager->IsGamePlayHalted = true;
    gameManager->trayObj->SetActive(false);
    FBAManager::Instance->SelectContent("Ent_C_" + LevelNumber());
}

void GP_UI_Manager::GameFail() {
    gamePlay_Canvas->SetActive(false);
    FBAManager::Instance->SelectContent("Ent_F_" + LevelNumber());
}

// Fades run in real time, so a pause does not hold them.
void GP_UI_Manager::FadeTo(float alpha, float seconds, float delay, void (GP_UI_Manager::*then)()) {
    Image* img = Fade_Img.operator->();
    Tween::To<float>(Ref<Object>(img), [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, alpha,
                     seconds)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([self = Ref<GP_UI_Manager>(this), then] {
            if (self) (self.get()->*then)();
        });
}

void GP_UI_Manager::ShowFadeImg(float delay) {
    Fade_Img->color.a = 1;
    Fade_Img->gameObject().SetActive(true);
    FadeTo(0, 1, delay, &GP_UI_Manager::OffFadeImg);
}

void GP_UI_Manager::ShowFadeForCameraZoom() {
    Fade_Img->gameObject().SetActive(true);
    FadeTo(1, FadeTime, 0, &GP_UI_Manager::StartFade);
}

void GP_UI_Manager::StartFade() { FadeTo(0, FadeTime, 1, &GP_UI_Manager::OffFadeImg); }

void GP_UI_Manager::OffFadeImg() { Fade_Img->gameObject().SetActive(false); }

void GP_UI_Manager::Reflect(TypeBuilder<GP_UI_Manager>& t) {
    t.runtime("gameManager", &GP_UI_Manager::gameManager)
        .field("gamePlay_Canvas", &GP_UI_Manager::gamePlay_Canvas)
        .field("loading_Canvas", &GP_UI_Manager::loading_Canvas)
        .field("mins_txt", &GP_UI_Manager::mins_txt)
        .field("sec_txt", &GP_UI_Manager::sec_txt)
        .field("Fade_Img", &GP_UI_Manager::Fade_Img)
        .runtime("isGameCompleted", &GP_UI_Manager::isGameCompleted)
        .field("UI_fadeDelay", &GP_UI_Manager::UI_fadeDelay)
        .field("FadeTime", &GP_UI_Manager::FadeTime)
        .method("GameComplete", &GP_UI_Manager::GameComplete)
        .method("GameFail", &GP_UI_Manager::GameFail)
        .method("StartButton_Pressed", &GP_UI_Manager::StartButton_Pressed)
        .method("ShowFadeImg", &GP_UI_Manager::ShowFadeImg)
        .method("ShowFadeForCameraZoom", &GP_UI_Manager::ShowFadeForCameraZoom);
}

}  // namespace tc
