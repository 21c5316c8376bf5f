#pragma once
// The user interface's state for one running engine: the overlay layer and the
// pointer dispatch, registered as the UI pointer handler of Input. Made on first
// use (a canvas being created, a toast, an overlay) and gone with the engine.
// Each frame, before input, it advances the overlay layer in real time, fits the
// screen-space canvases to the viewport and rebuilds changed layouts.
#include "platform/core/Input.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/UiInput.h"

namespace tc {

class Engine;

class UiSystem final : public PointerHandler {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The running engine's UI state, made if needed; null without an engine.
    static UiSystem* Ensure();
    // The running engine's UI state if it was made.
    static UiSystem* Find();

    // Fits canvases to the viewport and rebuilds changed layouts (also run by the
    // draw list, so what is drawn is current).
    static void UpdateLayout();

    bool OnPointerDown(Vector2 screen) override;
    void OnPointerMove(Vector2 screen) override;
    void OnPointerUp(Vector2 screen) override;
    bool OnWheel(Vector2 screen, Vector2 notches) override;
    // The top full-screen overlay, else the topmost raycast graphic.
    PointerTarget TargetAt(Vector2 screen) const override;

    OverlayLayer::State overlay;
    UiInput input;

private:
    enum class Owner { None, Overlay, Canvases };
    Owner owner_ = Owner::None;
};

}  // namespace tc
