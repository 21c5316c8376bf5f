#pragma once
// Internal: the world pointer handler. A press that the user interface did not
// take goes to the topmost collider under it (through the main camera): every
// component of that object gets OnPointerDown, then OnPointerDrag on each later
// frame while held, and OnPointerUp on the release, wherever it happens. A press
// on an object that becomes inactive or is destroyed while held ends silently.
#include "platform/core/Input.h"
#include "platform/core/Component.h"

namespace tc {

class GameObject;

class PointerOverCollider : public PointerHandler {
public:
    // The running engine's (a service of it).
    static PointerOverCollider& Instance();
    PointerOverCollider() = default;
    // Its engine's input may outlive it, as services go newest first.
    ~PointerOverCollider() override { Input::SetWorldHandler(nullptr); }
    PointerOverCollider(const PointerOverCollider&) = delete;
    PointerOverCollider& operator=(const PointerOverCollider&) = delete;

    bool OnPointerDown(Vector2 screen) override;
    void OnPointerMove(Vector2 screen) override {}
    void OnPointerUp(Vector2 screen) override;
    void OnPointerHeld(Vector2 screen) override;
    // The topmost collider under the point, through the main camera.
    PointerTarget TargetAt(Vector2 screen) const override;

private:
    using Hook = void (Component::*)();
    // Sends the hook to every component of the pressed object while it is active.
    bool Send(Hook hook, const char* what);
    Ref<GameObject> pressed_;
};

}  // namespace tc
