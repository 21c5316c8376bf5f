/*
 * Builds tweens for transforms and plain numbers from getter and setter lambdas given to
 * Tween::To. The transform factories also pass the transform as the target, which ties the tween's
 * life to it; Counter passes none.
 */
#include "platform/tween/Tweening.h"

#include "platform/core/Transform.h"

namespace tc::Tweening {

// Setters capture the raw transform: the system calls them only while it is alive.

Tween Move(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return Tween::To(Ref<Object>(p), [p] { return p->position(); }, [p](Vector3 v) { p->set_position(v); }, end, duration);
}

Tween LocalMove(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return Tween::To(Ref<Object>(p), [p] { return p->localPosition(); }, [p](Vector3 v) { p->set_localPosition(v); }, end,
                     duration);
}

Tween Scale(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return Tween::To(Ref<Object>(p), [p] { return p->localScale(); }, [p](Vector3 v) { p->set_localScale(v); }, end,
                     duration);
}

Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vector3{end, end, end}, duration); }

Tween Rotate(Transform& t, Vector3 endEuler, float duration) {
    Transform* p = &t;
    // The angles become a quaternion before the tween sees them, so whole turns are lost: from 0
    // to 270 degrees about one axis turns 90 degrees the other way.
    return Tween::To(Ref<Object>(p), [p] { return p->rotation(); }, [p](Quaternion q) { p->set_rotation(q); },
                     Quaternion::Euler(endEuler), duration);
}

Tween LocalRotate(Transform& t, Vector3 endEuler, float duration) {
    Transform* p = &t;
    return Tween::To(Ref<Object>(p), [p] { return p->localRotation(); }, [p](Quaternion q) { p->set_localRotation(q); },
                     Quaternion::Euler(endEuler), duration);
}

Tween Counter(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is the constant from, so with SetRelative a Counter from 10 to 5 runs from 10 to
    // 15.
    return Tween::To([from] { return from; }, [fn = std::move(onValue)](float v) {
        if (fn) fn(v);
    }, to, duration);
}

}  // namespace tc::Tweening
