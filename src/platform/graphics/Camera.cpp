/*
 * Finds the camera in use and converts between window, viewport and world coordinates. Window
 * pixels first pass through WindowToViewport, which builds on LetterboxViewport; the two point
 * conversions then work in viewport pixels and undo each other.
 */
#include "platform/graphics/Camera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace tc {

Camera* Camera::main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    // Asked several times a frame (pointer, drawing): no list is built.
    Camera *first = nullptr, *tagged = nullptr;
    e->ForEachObjectOfType<Camera>([&](Camera* c) {
        if (!first) first = c;
        if (!tagged && c->gameObject().CompareTag("MainCamera")) tagged = c;
    });
    return tagged ? tagged : first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // On a 900 x 1600 screen with size 5, halfW is 2.8125, so pixel (900, 800) becomes local
    // (2.8125, 0).
    Vector3 local{(s.x / Screen::width() - 0.5f) * 2 * halfW, (s.y / Screen::height() - 0.5f) * 2 * halfH, s.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    const Transform& t = transform();
    // Reverses the steps above: first the position is taken off, then the rotation undone. The
    // camera's own scale plays no part in either direction.
    Vector3 local = t.rotation().inverse() * (w - t.position());
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {(local.x / (2 * halfW) + 0.5f) * Screen::width(), (local.y / (2 * halfH) + 0.5f) * Screen::height(),
            local.z};
}

Rect Camera::LetterboxViewport(int windowW, int windowH) {
    float w = static_cast<float>(windowW), h = static_cast<float>(windowH);
    // A window without area yields an empty rectangle and avoids dividing by zero.
    if (w <= 0 || h <= 0) return {};
    if (w / h > kViewportAspect)
        w = std::round(h * kViewportAspect);  // too wide: bars left and right
    else
        h = std::round(w / kViewportAspect);  // too tall: bars above and below
    // A 1920 x 1080 window is too wide: w rounds from 607.5 to 608 and the result is (656, 0, 608,
    // 1080).
    return {std::floor((windowW - w) / 2), std::floor((windowH - h) / 2), w, h};
}

Vector2 Camera::WindowToViewport(Vector2 p, int windowW, int windowH) {
    Rect v = LetterboxViewport(windowW, windowH);
    // Moves the origin to the viewport's corner and flips y: in that window, (656, 0) becomes (0,
    // 1080).
    return {p.x - v.x, v.height - (p.y - v.y)};
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth);
}

void RegisterCameraType() { Registry::AddComponent<Camera>("Camera"); }

}  // namespace tc
