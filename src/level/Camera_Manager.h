#pragma once
// Moves the gameplay camera: the zoom at the start of every level and the zooms of
// camera sub-steps, each optionally followed by a snap back to the rest view.
// Zooms are tweens with the default ease; a zoom started during another runs beside
// it (nothing stops the old one).
//
//   cam->ZoomingIn(target, 3.5f, cam->defaultOrthoSize, 0, true);  // 0: keep `time`
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

class Camera;

class Camera_Manager : public Component {
public:
    Ref<Camera> cam;
    Vector3 defaultPos;          // rest position, world units
    float defaultOrthoSize = 5;  // rest half-height of the view
    float zoomedOrthoSize = 4;   // kept with the scene; nothing reads it
    float time = 1;              // seconds per zoom tween; any positive `dura` replaces it

    void ZoomingIn(Vector3 Position, float start, float end, float dura, bool ZoomBack);
    void ZoomingOut();
    void ResetCamPostionOrtho();

    static void Reflect(TypeBuilder<Camera_Manager>& t);

private:
    void TweenSize(float end, bool resetOnComplete);
    void TweenPosition(Vector3 end, float duration, bool resetOnComplete);
};

}  // namespace tc
