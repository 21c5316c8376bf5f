#pragma once
// Base of the widgets that take the pointer (Button, Slider, Toggle): the
// interactable flag and the colour tint of the target graphic (normal, pressed
// while the pointer is down over it, disabled). Without a target graphic the
// Image on the same object is tinted.
#include "platform/core/Component.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/reflect/EnumNames.h"

namespace tc {

enum class Transition { None = 0, ColorTint = 1 };
inline const EnumNames<Transition>& NamesOf(Transition) {
    static const EnumNames<Transition> n{"Transition", {
        {"None", Transition::None}, {"ColorTint", Transition::ColorTint}
    }};
    return n;
}

class Selectable : public Component, public PointerReceiver {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_ && over_; }
    Graphic* graphic() const;
    // Applies the tint of the current state; runs after every pointer change and
    // every frame (interactable may be set by code at any time).
    void UpdateLook();

    bool TakesPress() const override { return true; }
    void OnUiPress(Vector2 screen) override;
    void OnUiOver(bool over) override;
    void OnUiRelease(Vector2 screen, bool cancelled) override;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;
    static void Reflect(TypeBuilder<Selectable>& t);

private:
    bool pressed_ = false;  // a press began on it and is held
    bool over_ = false;
};

}  // namespace tc
