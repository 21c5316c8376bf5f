#pragma once
// A sub-step that zooms and pans the gameplay camera to a designer-chosen view over
// TimeToComplete scaled seconds, optionally covered by the full-screen fade (which
// is opaque when the zoom ends), and reports to its step when the zoom ends. With
// ZoomBack the camera is back at its rest view at that moment.
#include "level/SubStep.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

class CameraZooming : public SubStep {
public:
    float StartorthoSize = 0;   // set when the zoom begins
    float TargetorthoSize = 0;  // reached when it ends
    Vector3 TargetPostion;      // camera local position reached when it ends
    bool FadeImage = true;
    bool ZoomBack = true;

    void OnFirstFrame() override;
    void Zoom();
    void ShowFadeScreen();
    void SubStepCompleted() override;

    static void Reflect(TypeBuilder<CameraZooming>& t);
};

}  // namespace tc
