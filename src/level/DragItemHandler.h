#pragma once
// A draggable object with a 2D collider: the tray's instrument, a lens of the eye
// test, a ring remover. It follows the pointer while held (not while play is
// halted), always flies home on release, and acts on the tag of what it touches:
// "TaskCollider" starts the current step's sub-steps, "Lense" answers the eye test,
// "Ring" hides the ring.
#include "platform/core/Component.h"
#include "platform/base/Math.h"
#include "platform/core/Reflection.h"

namespace tc {

class GameManager;

class DragItemHandler : public Component {
public:
    Vector2 startPos;       // rest position, local units (z is 0)
    float startScale = 1;   // uniform rest scale; the tray instrument's is set by each step
    float endScale = 1.15f;  // while held: startScale + 0.15
    Vector3 screenPoint;    // fixed at 0: its z is the depth of the pointer's world conversion
    Vector3 offset;         // item minus pointer, world units, taken at the press
    int id = 0;             // identifies a lens to the eye test
    Ref<GameManager> gameManager;
    bool Scalefreez = false;

    void SetInTrayScale();

    void OnActivate() override;
    void OnFirstFrame() override;
    void OnPointerDown() override;
    void OnPointerDrag() override;
    void OnPointerUp() override;
    void OnContactBegin(GameObject& other) override;
    static void Reflect(TypeBuilder<DragItemHandler>& t);

private:
    Vector3 PointerWorld() const;
    bool Halted() const;
};

}  // namespace tc
