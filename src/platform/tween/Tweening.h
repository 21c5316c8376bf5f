#pragma once
// Named tween factories for the engine's core types. Each binds the tween to the
// transform (and so to its game object): destroying either ends the tween. Positions
// are world units, rotations Euler degrees; durations are seconds.
//
//   Tweening::Scale(item.transform(), startScale, 0.25f);
//   Tweening::Counter(0, 100, 2.0f, [this](float v) { ShowPercent(v); });
#include <functional>

#include "platform/base/Math.h"
#include "platform/tween/Tween.h"

namespace tc {

class Transform;

namespace Tweening {

Tween Move(Transform& t, Vector3 end, float duration);       // world position
Tween LocalMove(Transform& t, Vector3 end, float duration);  // position in the parent
Tween Scale(Transform& t, Vector3 end, float duration);      // local scale
Tween Scale(Transform& t, float end, float duration);        // uniform local scale
// To a rotation given as Euler degrees, by the shortest path (360 and 0 are the same).
Tween Rotate(Transform& t, Vector3 endEuler, float duration);  // world rotation
Tween LocalRotate(Transform& t, Vector3 endEuler, float duration);
// A number counted from `from` to `to`, handed to onValue on every update. It is
// bound to nothing: it runs to its end unless its handle kills it, so onValue should
// reach scene objects through a Ref (or bind with SetTarget), never a raw pointer.
Tween Counter(float from, float to, float duration, std::function<void(float)> onValue);

}  // namespace Tweening
}  // namespace tc
