/*
 * Runs a camera zoom as a sub-step: after Delay, Zoom hands the movement to the level's camera
 * controller and, if FadeImage is set, starts a fade with the same duration.
 */
#include "substeps/CameraZooming.h"

#include "level/Camera_Manager.h"
#include "level/GameManager.h"
#include "level/Step.h"
#include "screens/GP_UI_Manager.h"

namespace tc {

void CameraZooming::OnFirstFrame() {
    ThingsDoneStart();
    CallLater("Zoom", Delay);
}

void CameraZooming::Zoom() {
    GameManager::Instance->camera_main->ZoomingIn(TargetPostion, StartorthoSize, TargetorthoSize, TimeToComplete,
                                                  ZoomBack);
    // The end is timed here and not reported by the camera, so TimeToComplete governs both.
    CallLater("SubStepCompleted", TimeToComplete);
    if (FadeImage) ShowFadeScreen();
}

void CameraZooming::ShowFadeScreen() {
    GP_UI_Manager& ui = *GameManager::Instance->ui_manager;
    // Set before the fade is started, so that the duration is in place when it begins.
    ui.FadeTime = TimeToComplete;
    ui.ShowFadeForCameraZoom();
}

void CameraZooming::SubStepCompleted() {
    // The base class completes first and the step hears of it after, the reverse of AnimationStep.
    SubStep::SubStepCompleted();
    _parent->SubStepsCompleted();
}

void CameraZooming::Reflect(TypeBuilder<CameraZooming>& t) {
    t.base<SubStep>()
        .field("StartorthoSize", &CameraZooming::StartorthoSize)
        .field("TargetorthoSize", &CameraZooming::TargetorthoSize)
        .field("TargetPostion", &CameraZooming::TargetPostion)
        .field("FadeImage", &CameraZooming::FadeImage)
        .field("ZoomBack", &CameraZooming::ZoomBack)
        .method("Zoom", &CameraZooming::Zoom)
        .method("ShowFadeScreen", &CameraZooming::ShowFadeScreen);
}

}  // namespace tc
