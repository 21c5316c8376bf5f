/*
 * Turns a press into an answer once play is running, a main camera exists and a collider lies
 * under the pointer's world position. isSelectionPanel alone then picks the manager that gets the
 * id, so only that manager's reference has to be set.
 */
#include "substeps/Sprite_Click_Check.h"

#include "level/GameManager.h"
#include "platform/base/EngineError.h"
#include "platform/core/Input.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Physics2D.h"
#include "substeps/PressCorrectItem.h"
#include "substeps/SelectionPanel.h"

namespace tc {

void Sprite_Click_Check::OnPointerDown() {
    if (GameManager::Instance->IsGamePlayHalted) return;
    Camera* cam = Camera::main();
    if (!cam) throw EngineError("Sprite_Click_Check: no main camera to place the press");
    const Vector3 world = cam->ScreenToWorldPoint(Input::mousePosition());
    // This asks whether a collider is at the point, not whose it is; the result is not compared
    // with this object.
    if (!Physics2D::OverlapPoint(world)) return;
    if (isSelectionPanel)
        selectionManager->SelectItem(id);
    else
        PressCorrectItemManager->AnswerButtonPressed(id);
}

void Sprite_Click_Check::Reflect(TypeBuilder<Sprite_Click_Check>& t) {
    t.field("id", &Sprite_Click_Check::id)
        .field("isPressCorrectItem", &Sprite_Click_Check::isPressCorrectItem)
        .field("PressCorrectItemManager", &Sprite_Click_Check::PressCorrectItemManager)
        .field("isSelectionPanel", &Sprite_Click_Check::isSelectionPanel)
        .field("selectionManager", &Sprite_Click_Check::selectionManager);
}

}  // namespace tc
