/*
 * Keeps two pointer flags, pressed_ and over_, and derives the target graphic's tint from them and
 * from interactability. The pointer callbacks and activation change or re-read that state and then
 * call UpdateLook, which is repeated each late frame.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

namespace tc {

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.field("normalColor", &ColorBlock::normalColor)
        .field("pressedColor", &ColorBlock::pressedColor)
        .field("disabledColor", &ColorBlock::disabledColor)
        .field("colorMultiplier", &ColorBlock::colorMultiplier);
}

Graphic* Selectable::graphic() const {
    if (targetGraphic) return targetGraphic.get();
    return GetComponent<Image>();
}

void Selectable::UpdateLook() {
    Graphic* g = graphic();
    if (!g || transition != Transition::ColorTint) return;
    // Disabled wins over pressed, so a widget switched off while held shows the disabled colour.
    Color c = !IsInteractable() ? colors.disabledColor : isPressed() ? colors.pressedColor : colors.normalColor;
    float m = colors.colorMultiplier;
    // The multiplier can brighten a channel only up to 1: 0.6 times 2 becomes 1, not 1.2.
    g->set_tint({std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)});
}

void Selectable::OnUiPress(Vector2) {
    if (!IsInteractable()) return;
    pressed_ = true;
    over_ = true;
    UpdateLook();
}

// pressed_ is left alone, so sliding off a held widget and back shows it pressed again.
void Selectable::OnUiOver(bool over) {
    over_ = over;
    UpdateLook();
}

void Selectable::OnUiRelease(Vector2, bool) {
    pressed_ = false;
    over_ = false;
    UpdateLook();
}

void Selectable::OnActivate() { UpdateLook(); }

// Drops a press in progress, so the widget does not come back looking held.
void Selectable::OnDeactivate() {
    pressed_ = false;
    over_ = false;
}

void Selectable::OnLateFrame() { UpdateLook(); }

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable)
        .field("transition", &Selectable::transition)
        .field("colors", &Selectable::colors)
        .field("targetGraphic", &Selectable::targetGraphic);
}

}  // namespace tc
