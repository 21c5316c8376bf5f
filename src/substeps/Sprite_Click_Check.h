#pragma once
// Sits on a tappable sprite (with a collider) and forwards a press, with its id, to
// a PressCorrectItem or a SelectionPanel. Presses while play is halted are ignored.
#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace tc {

class PressCorrectItem;
class SelectionPanel;

class Sprite_Click_Check : public Component {
public:
    int id = 0;
    bool isPressCorrectItem = false;  // carried in level data; not consulted
    Ref<PressCorrectItem> PressCorrectItemManager;
    bool isSelectionPanel = false;
    Ref<SelectionPanel> selectionManager;

    void OnPointerDown() override;

    static void Reflect(TypeBuilder<Sprite_Click_Check>& t);
};

}  // namespace tc
