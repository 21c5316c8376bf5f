#pragma once
// What a person needs to finish a level, checked on the level's data when the template
// loads (Level_Manager's data check): walking the steps from task1 in play order, with
// the camera as the steps before have left it (a camera zoom without ZoomBack stays),
// every pick's instrument or hand point and every drop target lies inside the view;
// a tray pick has its hand, which is what slides the tray into view; a Click step's
// hand point is reachable. The first fault is reported on the level's task1 field,
// naming the step.
//
// The gameplay scene is one for every level: its camera rest view and the tray's
// instrument place are fixed here and pinned to the shipped scene by a test.
#include "platform/core/Component.h"
#include "platform/base/Math.h"

namespace tc {

class Level_Manager;

struct CameraView {
    Vector2 centre;
    float orthographicSize = 5;  // half the view's height, world units

    static constexpr float kAspect = 9.0f / 16.0f;  // the portrait window
    // Whether p lies inside the view, `margin` world units clear of its edges.
    bool Contains(Vector2 p, float margin) const;
};

namespace level_check {
// The gameplay camera at rest (Camera_Manager defaultPos and defaultOrthoSize).
inline constexpr CameraView kRestView{{0, 0}, 5};
// The tray instrument's world place once the tray has slid to the origin.
inline constexpr Vector2 kTrayInstrument{0, -3.1f};
// How far inside the view's edges a point a finger must reach has to be.
inline constexpr float kReachMargin = 0.25f;
}  // namespace level_check

void CheckLevelPlayable(const Level_Manager& level, Component::DataCheck& check);

}  // namespace tc
