#pragma once
// The orthographic camera. It looks along its local +z; its view is 2 *
// orthographicSize world units high and that times aspect() wide, centred on its
// world position. Screen pixels are those of the game viewport (Screen), origin at
// the bottom-left corner, y up; a screen point's z is its distance along the view
// direction from the camera.
//
// The desktop window letterboxes the game to 9:16: LetterboxViewport() gives the
// viewport inside a window and WindowToViewport() maps window pixels (SDL's: origin
// top-left, y down) to viewport pixels, so every conversion above works on any
// window size.
//
//   Vector3 w = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

class Camera : public Component {
public:
    static constexpr float kViewportAspect = 9.0f / 16.0f;  // width / height

    float orthographicSize = 5;  // half the view height, world units
    Color backgroundColor{0, 0, 0, 1};
    float depth = 0;  // draw order among cameras: higher draws later

    // The first active and enabled camera tagged "MainCamera", else the first active
    // camera, in creation order; null when there is none.
    static Camera* main();

    float aspect() const;  // Screen::width() / Screen::height()
    Vector3 ScreenToWorldPoint(Vector3 screenPx) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The largest 9:16 rectangle centred in a window, in window pixels (top-left
    // origin), whole pixels.
    static Rect LetterboxViewport(int windowW, int windowH);
    // Window pixels (top-left origin, y down) to viewport pixels (bottom-left origin,
    // y up). Points in the letterbox bars fall outside [0, width) x [0, height).
    static Vector2 WindowToViewport(Vector2 windowPx, int windowW, int windowH);

    static void Reflect(TypeBuilder<Camera>& t);
};

void RegisterCameraType();

}  // namespace tc
