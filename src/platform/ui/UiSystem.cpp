/*
 * Sends pointer input to the overlay layer or to the canvases. TargetAt decides which of the two a
 * point belongs to, and OnPointerDown keeps the answer in owner_. The moves and the release that
 * follow go by owner_ and do not look again, so a press stays with the side that took it. The
 * wheel keeps no owner and asks TargetAt on each event.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"

namespace tc {

namespace {
EngineLocal<UiSystem> gUi;
}  // namespace

UiSystem::UiSystem(Engine& engine) {
    // Hooks hold `this` raw: the engine owns this state through its hooks, so no
    // hook of it runs after it is gone.
    engine.AddPhaseHook(Phase::BeginFrame, [this] {
        overlay.Advance(Time::unscaledDeltaTime());
        UpdateLayout();
    });
    Input::SetUiHandler(this);
}

// Input was given this object's raw pointer, so it must be cleared before the object goes.
UiSystem::~UiSystem() { Input::SetUiHandler(nullptr); }

UiSystem* UiSystem::Ensure() { return gUi.Get(); }
UiSystem* UiSystem::Find() { return gUi.Find(); }

void UiSystem::UpdateLayout() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    e->ForEachObjectOfType<Canvas>([](Canvas* c) {
        if (c->isRootCanvas()) Engine::Guard(c, "FitToScreen", [c] { c->FitToScreen(); });
    });
    // Runs after the canvases are fitted, so the layouts are built from the new sizes.
    LayoutRebuilder::RebuildDirty();
}

PointerTarget UiSystem::TargetAt(Vector2 screen) const {
    if (auto top = OverlayLayer::Top()) return {PointerTarget::Layer::Overlay, nullptr, top->title};
    if (Graphic* hit = UiInput::Raycast(screen)) return {PointerTarget::Layer::Ui, &hit->gameObject(), {}};
    return {};
}

bool UiSystem::OnPointerDown(Vector2 screen) {
    switch (TargetAt(screen).layer) {
        case PointerTarget::Layer::Overlay:
            owner_ = Owner::Overlay;
            overlay.PointerDown(screen);
            return true;
        case PointerTarget::Layer::Ui:
            // Hitting a graphic is not enough: if the dispatch declines the press, its moves and
            // release are dropped too.
            owner_ = input.PointerDown(screen) ? Owner::Canvases : Owner::None;
            return owner_ == Owner::Canvases;
        default:
            owner_ = Owner::None;
            return false;
    }
}

void UiSystem::OnPointerMove(Vector2 screen) {
    if (owner_ == Owner::Canvases) input.PointerMove(screen);
}

void UiSystem::OnPointerUp(Vector2 screen) {
    Owner o = owner_;
    // Cleared before the release is handled, so code run by it finds no press held.
    owner_ = Owner::None;
    if (o == Owner::Overlay) overlay.PointerUp(screen);
    if (o == Owner::Canvases) input.PointerUp(screen);
}

// An overlay takes the wheel too: nothing under it scrolls while it shows.
bool UiSystem::OnWheel(Vector2 screen, Vector2 notches) {
    switch (TargetAt(screen).layer) {
        case PointerTarget::Layer::Overlay: return true;
        case PointerTarget::Layer::Ui: input.Wheel(screen, notches); return true;
        default: return false;
    }
}

}  // namespace tc
