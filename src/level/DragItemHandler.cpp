/*
 * Moves an item with the pointer and turns what it touches into level progress. A press grows the
 * item and stores its distance from the pointer, each drag event applies that distance again, and
 * release tweens scale and position back to the rest values. Contacts are told apart by the other
 * object's tag and act on the current step held by GameManager.
 */
#include "level/DragItemHandler.h"

#include "level/GameManager.h"
#include "platform/tween/Tweening.h"
#include "level/Step.h"
#include "level/SubStep.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/core/DesignerEvent.h"

namespace tc {

namespace {
constexpr float kHeldGrowth = 0.15f;
constexpr float kScaleSeconds = 0.25f;
constexpr float kReturnSeconds = 0.25f;
}  // namespace

// Sets the position without a tween, so a lens hidden away from home by a contact starts from
// startPos when it is shown again.
void DragItemHandler::OnActivate() { transform().set_localPosition({startPos.x, startPos.y, 0}); }

void DragItemHandler::OnFirstFrame() { gameManager = GameManager::Instance; }

// A press before the first frame finds no gameManager yet: ask the live one.
bool DragItemHandler::Halted() const { return (gameManager ? gameManager : GameManager::Instance)->IsGamePlayHalted; }

Vector3 DragItemHandler::PointerWorld() const {
    Camera* cam = Camera::main();
    if (!cam) throw EngineError("DragItemHandler: no main camera to place the pointer");
    Vector3 m = Input::mousePosition();
    return cam->ScreenToWorldPoint({m.x, m.y, screenPoint.z});
}

void DragItemHandler::OnPointerDown() {
    if (Halted()) return;
    if (!Scalefreez) {
        // Worked out at the press because startScale can change between steps: 0.8 gives a held
        // scale of 0.95.
        endScale = startScale + kHeldGrowth;
        Tweening::Scale(transform(), endScale, kScaleSeconds);
    }
    // Keeps the grabbed point under the pointer: item at x 2 and pointer at 1.5 store 0.5, so a
    // pointer at 3 puts the item at 3.5.
    offset = transform().position() - PointerWorld();
}

void DragItemHandler::OnPointerDrag() {
    if (Halted()) return;
    transform().set_position(PointerWorld() + offset);
}

// Halted is not asked here, so an item held when play halts still flies home.
void DragItemHandler::OnPointerUp() {
    if (!Scalefreez) Tweening::Scale(transform(), startScale, kScaleSeconds);
    Tweening::LocalMove(transform(), {startPos.x, startPos.y, 0}, kReturnSeconds);
}

void DragItemHandler::OnContactBegin(GameObject& other) {
    if (other.CompareTag("TaskCollider")) {
        GameManager::Instance->currentStep->ProceedToSubSteps();
        other.SetActive(false);
        // The step's pick phase gave the item this collider; without it the item
        // cannot start another step until the next pick phase.
        if (auto* box = GetComponent<BoxCollider2D>()) Destroy(box);
    } else if (other.CompareTag("Lense")) {
        Step& step = *GameManager::Instance->currentStep;
        GameObject& first = step._subSteps.at(0)->gameObject();
        // The sub-step is called by component and method name with the lens id as argument. A
        // failed call is only logged; the lens is hidden either way.
        if (!DesignerEvent::CallOn(first, "CheckEyeSight", "PerformAction", Arg(id)))
            Log::Error("DragItemHandler: the first sub-step of '" + step.name() + "' is no CheckEyeSight");
        gameObject().SetActive(false);
    } else if (other.CompareTag("Ring")) {
        other.SetActive(false);
    }
}

// Uses startScale as it is at the call, so a new rest scale has to be stored first.
void DragItemHandler::SetInTrayScale() { Tweening::Scale(transform(), startScale, kScaleSeconds); }

void DragItemHandler::Reflect(TypeBuilder<DragItemHandler>& t) {
    t.field("startPos", &DragItemHandler::startPos)
        .field("startScale", &DragItemHandler::startScale)
        .runtime("endScale", &DragItemHandler::endScale)
        .runtime("screenPoint", &DragItemHandler::screenPoint)
        .runtime("offset", &DragItemHandler::offset)
        .field("id", &DragItemHandler::id)
        .runtime("gameManager", &DragItemHandler::gameManager)
        .field("Scalefreez", &DragItemHandler::Scalefreez)
        .method("SetInTrayScale", &DragItemHandler::SetInTrayScale);
}

}  // namespace tc
