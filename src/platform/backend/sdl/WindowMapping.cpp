/*
 * Scales each axis from points to output pixels before the viewport mapping: 540 points over 1080
 * pixels give sx = 2, so x 270 becomes 540.
 */
#include "platform/backend/sdl/WindowMapping.h"

#include "platform/graphics/Camera.h"

namespace tc {

Vector2 WindowPointToViewport(Vector2 point, int windowW, int windowH, int outputW, int outputH) {
    float sx = windowW > 0 && outputW > 0 ? static_cast<float>(outputW) / windowW : 1;
    float sy = windowH > 0 && outputH > 0 ? static_cast<float>(outputH) / windowH : 1;
    return Camera::WindowToViewport({point.x * sx, point.y * sy}, outputW, outputH);
}

}  // namespace tc
