#pragma once
// A push button: a click (press and release over it) invokes onClick, the designer
// calls by method name and the listeners added by code. A button that is not
// interactable still takes the press, so nothing under it gets it, but ignores it.
#include "platform/core/DesignerEvent.h"
#include "platform/ui/Selectable.h"

namespace tc {

class Button : public Selectable {
public:
    DesignerEvent onClick;

    // What a click does; also callable by name ("Press") from automation.
    void Press();

    void OnUiClick() override { Press(); }
    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace tc
