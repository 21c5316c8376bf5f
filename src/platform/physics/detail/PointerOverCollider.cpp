/*
 * Remembers the object hit at pointer down in pressed_, so that drags and the release go through
 * Send to that same object even after the pointer has moved off it.
 */
#include "platform/physics/detail/PointerOverCollider.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace tc {

PointerOverCollider& PointerOverCollider::Instance() { return Engine::Current().Service<PointerOverCollider>(); }

bool PointerOverCollider::Send(Hook hook, const char* what) {
    auto g = pressed_.lock();
    if (!g || g->destroyed() || !g->activeInHierarchy()) {
        // Dropping the reference ends the press for good: once a drag finds the object inactive,
        // activating it again brings no further hooks.
        pressed_ = nullptr;
        return false;
    }
    auto comps = g->components();
    for (auto& c : comps)
        if (!c->destroyed()) Engine::Guard(c.get(), what, [&] { (c.get()->*hook)(); });
    return true;
}

PointerTarget PointerOverCollider::TargetAt(Vector2 screen) const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    Collider2D* hit = Physics2D::OverlapPoint(cam->ScreenToWorldPoint(screen));
    if (!hit) return {};
    return {PointerTarget::Layer::World, &hit->gameObject(), {}};
}

bool PointerOverCollider::OnPointerDown(Vector2 screen) {
    // Cleared first, so a press that hits nothing cannot leave an earlier object receiving drags.
    pressed_ = nullptr;
    PointerTarget hit = TargetAt(screen);
    if (!hit.object) return false;
    pressed_ = Ref<GameObject>(hit.object);
    return Send(&Component::OnPointerDown, "OnPointerDown");
}

void PointerOverCollider::OnPointerHeld(Vector2) { Send(&Component::OnPointerDrag, "OnPointerDrag"); }

void PointerOverCollider::OnPointerUp(Vector2) {
    // Sent before the clearing, as Send finds its target in pressed_.
    Send(&Component::OnPointerUp, "OnPointerUp");
    pressed_ = nullptr;
}

}  // namespace tc
