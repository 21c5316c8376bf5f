/*
 * Runs the click event of an interactable button inside an engine guard; Press can also be called
 * by name.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

namespace tc {

void Button::Press() {
    if (!IsInteractable()) return;
    Engine::Guard(this, "onClick", [&] { onClick.Invoke(); });
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.base<Selectable>().field("onClick", &Button::onClick).method("Press", &Button::Press);
}

}  // namespace tc
