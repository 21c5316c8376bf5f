/*
 * Zooms an orthographic camera by pairing two tweens, one for its view size and one for its
 * position, that share the duration in time. When asked, the end of either tween snaps the camera
 * to the rest view through ResetCamPostionOrtho.
 */
#include "level/Camera_Manager.h"

#include "platform/tween/Tweening.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/Tween.h"

namespace tc {

void Camera_Manager::ZoomingIn(Vector3 Position, float start, float end, float dura, bool ZoomBack) {
    // A positive duration stays in force for later zooms too, ZoomingOut included; 0 or less keeps
    // the last one.
    if (dura > 0) time = dura;
    cam->orthographicSize = start;
    TweenPosition(defaultPos, 0, false);  // lands at the tween system's next update
    TweenSize(end, ZoomBack);
    TweenPosition(Position, time, ZoomBack);
}

void Camera_Manager::ZoomingOut() {
    TweenSize(defaultOrthoSize, true);
    TweenPosition(defaultPos, time, true);
}

void Camera_Manager::ResetCamPostionOrtho() {
    cam->orthographicSize = defaultOrthoSize;
    cam->transform().set_position(defaultPos);
}

void Camera_Manager::TweenSize(float end, bool resetOnComplete) {
    Camera* c = cam.operator->();
    Tween tw = Tween::To<float>(Ref<Object>(c), [c] { return c->orthographicSize; },
                                [c](float v) { c->orthographicSize = v; }, end, time);
    // The callback checks its reference, so a manager destroyed before the tween ends is skipped.
    // Both tweens of a zoom may reset the camera; the second reset writes the same values again.
    if (resetOnComplete) tw.OnComplete([self = Ref<Camera_Manager>(this)] {
        if (self) self->ResetCamPostionOrtho();
    });
}

void Camera_Manager::TweenPosition(Vector3 end, float duration, bool resetOnComplete) {
    Tween tw = Tweening::LocalMove(cam->transform(), end, duration);
    if (resetOnComplete) tw.OnComplete([self = Ref<Camera_Manager>(this)] {
        if (self) self->ResetCamPostionOrtho();
    });
}

void Camera_Manager::Reflect(TypeBuilder<Camera_Manager>& t) {
    t.field("cam", &Camera_Manager::cam)
        .field("defaultPos", &Camera_Manager::defaultPos)
        .field("defaultOrthoSize", &Camera_Manager::defaultOrthoSize)
        .field("zoomedOrthoSize", &Camera_Manager::zoomedOrthoSize)
        .field("time", &Camera_Manager::time)
        .method("ZoomingOut", &Camera_Manager::ZoomingOut)
        .method("ResetCamPostionOrtho", &Camera_Manager::ResetCamPostionOrtho);
}

}  // namespace tc
