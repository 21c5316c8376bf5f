/*
 * Keeps a queue of toasts and a stack of full-screen overlays in the UI system's state, and gives
 * presses to the top open overlay. Calls that change this state go through UiSystem::Ensure and
 * throw EngineError when it yields null, while queries use Find and answer with nothing. Advance
 * ages the front toast, updates the open overlays and then drops the closed ones. Buttons are laid
 * out in a 1080 by 1920 area that is scaled and centred in the viewport, so pointer positions are
 * converted before they are tested.
 */
#include "platform/ui/OverlayLayer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

namespace tc {

namespace {
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

OverlayLayer::State* StateOrNull() {
    UiSystem* s = UiSystem::Ensure();
    return s ? &s->overlay : nullptr;
}

OverlayLayer::State& RequireState() {
    OverlayLayer::State* s = StateOrNull();
    if (!s) throw EngineError("the overlay layer needs a running engine");
    return *s;
}

float Scale() {
    return CanvasScaler::DefaultScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// The reference area centred in the viewport.
Vector2 Origin() {
    float s = Scale();
    return {(Screen::width() - kReferenceWidth * s) / 2, (Screen::height() - kReferenceHeight * s) / 2};
}

// Searches from the back, so where buttons overlap the later one wins. The index counts shown
// buttons only: it fits LaidOutButtons(), not Overlay::buttons.
int ButtonAt(const Overlay& o, Vector2 reference) {
    auto buttons = o.LaidOutButtons();
    for (int i = static_cast<int>(buttons.size()) - 1; i >= 0; --i)
        if (buttons[i].rect.Contains(reference)) return i;
    return -1;
}
}  // namespace

void Overlay::Close() {
    if (closed_) return;
    // Set before the hook runs, so a Close() made from inside OnClose returns at once.
    closed_ = true;
    Engine::Guard(nullptr, "Overlay.OnClose", [&] { OnClose(); });
    if (UiSystem* s = UiSystem::Find()) s->overlay.DropClosed();
}

std::vector<OverlayButton> Overlay::LaidOutButtons() const {
    constexpr float kWidth = 640, kHeight = 150, kGap = 40, kBottom = 260;
    std::vector<OverlayButton> r;
    for (const OverlayButton& b : buttons)
        if (b.shown) r.push_back(b);
    int automatic = 0;
    for (auto& b : r)
        if (b.rect.width <= 0 || b.rect.height <= 0) ++automatic;
    // The first automatic button sits highest; the stack ends kBottom above the edge.
    int slot = automatic - 1;
    // With two automatic buttons slot starts at 1: the first gets y = 260 + 190 = 450, the second
    // y = 260, both at x = (1080 - 640) / 2 = 220.
    for (auto& b : r) {
        if (b.rect.width > 0 && b.rect.height > 0) continue;
        b.rect = {(kReferenceWidth - kWidth) / 2, kBottom + slot * (kHeight + kGap), kWidth, kHeight};
        --slot;
    }
    return r;
}

void OverlayLayer::ShowToast(std::string msg, float seconds) {
    State& s = RequireState();
    Trace::Event("toast", {{"msg", msg}});
    if (s.toasts.empty()) s.toastShown = 0;
    // A zero or negative duration is stored as 0, and such a toast leaves in the first Advance
    // that finds it in front.
    s.toasts.push_back({std::move(msg), seconds > 0 ? seconds : 0});
}

void OverlayLayer::SetLook(const OverlayLook& look) { RequireState().look = look; }

std::optional<std::string> OverlayLayer::CurrentToast() {
    UiSystem* sys = UiSystem::Find();
    if (!sys || sys->overlay.toasts.empty()) return std::nullopt;
    return sys->overlay.toasts.front().msg;
}

void OverlayLayer::Push(std::shared_ptr<Overlay> overlay) {
    if (!overlay) throw EngineError("OverlayLayer::Push: no overlay");
    State& s = RequireState();
    if (std::find(s.overlays.begin(), s.overlays.end(), overlay) != s.overlays.end()) return;
    // An overlay that was closed and dropped earlier can be pushed again, so its state starts
    // afresh.
    overlay->closed_ = false;
    overlay->shownSeconds_ = 0;
    overlay->pressed_ = -1;
    s.overlays.push_back(overlay);
    Engine::Guard(nullptr, "Overlay.OnShow", [&] { overlay->OnShow(); });
}

void OverlayLayer::Remove(const Overlay& overlay) { const_cast<Overlay&>(overlay).Close(); }

std::shared_ptr<Overlay> OverlayLayer::Top() {
    UiSystem* sys = UiSystem::Find();
    if (!sys) return nullptr;
    // A closed overlay is still listed while its OnClose runs, hence the check.
    for (auto it = sys->overlay.overlays.rbegin(); it != sys->overlay.overlays.rend(); ++it)
        if (!(*it)->closed()) return *it;
    return nullptr;
}

std::vector<std::shared_ptr<Overlay>> OverlayLayer::Overlays() {
    UiSystem* sys = UiSystem::Find();
    if (!sys) return {};
    return sys->overlay.overlays;
}

// At scale 0.5 in a viewport 1000 wide the origin is x = 230, so screen x 500 becomes (500 - 230)
// / 0.5 = 540, the middle.
Vector2 OverlayLayer::ScreenToReference(Vector2 screen) { return (screen - Origin()) / Scale(); }

Rect OverlayLayer::ReferenceToScreen(Rect r) {
    float s = Scale();
    Vector2 o = Origin();
    return {o.x + r.x * s, o.y + r.y * s, r.width * s, r.height * s};
}

void OverlayLayer::State::DropClosed() {
    std::erase_if(overlays, [](const std::shared_ptr<Overlay>& o) { return o->closed(); });
    if (pressedOn && pressedOn->closed()) pressedOn.reset();
}

void OverlayLayer::State::Advance(float dt) {
    if (!toasts.empty()) {
        toastShown += dt;
        // At most one toast leaves per call, and time left over is not carried to the next.
        if (toastShown >= toasts.front().seconds) {
            toasts.pop_front();
            toastShown = 0;
        }
    }
    auto now = overlays;  // Update may push or close overlays
    for (auto& o : now) {
        // An earlier overlay's Update may have closed this one after the copy was made.
        if (o->closed()) continue;
        o->shownSeconds_ += dt;
        Engine::Guard(nullptr, "Overlay.Update", [&] { o->Update(dt); });
    }
    DropClosed();
}

void OverlayLayer::State::PointerDown(Vector2 screen) {
    pressedOn = OverlayLayer::Top();
    if (!pressedOn) return;
    pressedOn->pressed_ = ButtonAt(*pressedOn, OverlayLayer::ScreenToReference(screen));
}

void OverlayLayer::State::PointerUp(Vector2 screen) {
    auto o = std::move(pressedOn);
    pressedOn.reset();
    if (!o || o->closed()) return;
    int pressed = o->pressed_;
    o->pressed_ = -1;
    // The press counts only when it is released over the button it began on.
    if (pressed < 0 || ButtonAt(*o, OverlayLayer::ScreenToReference(screen)) != pressed) return;
    // This local copy keeps the handler alive even if it closes the overlay or changes its
    // buttons.
    auto buttons = o->LaidOutButtons();
    if (buttons[pressed].onPress) Engine::Guard(nullptr, "overlay button", buttons[pressed].onPress);
}

}  // namespace tc
