/*
 * Turns taps, drags and wheel turns into calls on Input, with frames run between them through the
 * callback. Actions on an object ask WhyNotPress or WhyNotDrop first and throw PointerRefused on a
 * non-empty answer; after the reaction wait they ask again and aim afresh, because those frames
 * can move things. Actions on bare points check the window alone. at_ and held_ carry the
 * pointer's place and state between calls, so a release lands where the pointer was last put.
 */
#include "app/PointerDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/WorldText.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace tc::app {
namespace {

// An object counts as within itself; a null g gives false.
bool IsWithin(const GameObject* g, const GameObject& root) {
    for (; g; g = g->parentObject())
        if (g == &root) return true;
    return false;
}

// The edges count as inside: at a width of 540, an x of exactly 540 passes.
bool InWindow(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width()) && p.y <= static_cast<float>(Screen::height());
}

// Something a person sees on or below the object.
bool Drawn(const GameObject& g) {
    for (SpriteRenderer* r : g.GetComponentsInChildren<SpriteRenderer>())
        if (r->isActiveAndEnabled() && r->sprite && r->color.a > 0) return true;
    for (WorldText* t : g.GetComponentsInChildren<WorldText>())
        if (t->isActiveAndEnabled() && !t->text.empty() && t->color.a > 0) return true;
    for (Graphic* gr : g.GetComponentsInChildren<Graphic>())
        if (gr->isActiveAndEnabled() && gr->drawColor().a > 0) return true;
    return false;
}

std::string Cover(const PointerTarget& t) {
    if (t.layer == PointerTarget::Layer::Overlay) return "covered by the overlay '" + t.overlay + "'";
    if (t.object) return "covered by " + t.object->HierarchyPath();
    return "";
}

}  // namespace

PointerDriver::PointerDriver(Engine& engine, std::function<void()> frame) : engine_(engine), frame_(std::move(frame)) {}

// A rectangle needs no camera, since screenRect is already in screen pixels. A world point goes
// through the main camera with its z taken as 0.
Vector2 PointerDriver::Aim(const GameObject& g) const {
    if (auto* rt = dynamic_cast<const RectTransform*>(&g.transform())) return rt->screenRect().center();
    Vector2 world = g.transform().position();
    for (Collider2D* c : g.GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) {
            world = c->worldCenter();
            break;
        }
    Camera* cam = Camera::main();
    // WhyNotPress and WhyNotDrop test for the camera before they call Aim, so they return a reason
    // instead of throwing here.
    if (!cam) throw PointerRefused(g.HierarchyPath() + ": no camera shows it");
    Vector3 s = cam->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    return {s.x, s.y};
}

std::string PointerDriver::WhyNotTouch(Vector2 at, bool uncovered) const {
    if (!InWindow(at)) return "outside the view";
    if (uncovered) {
        PointerTarget t = Input::TargetAt(at);
        // A collider under the point is no obstacle here; WhyNotDrop goes through the colliders
        // itself.
        if (t.layer == PointerTarget::Layer::Overlay || t.layer == PointerTarget::Layer::Ui) return Cover(t);
    }
    return "";
}

// Returns the first reason that holds, so the order of the tests decides the wording: an inactive
// object outside the window is reported as inactive.
std::string PointerDriver::WhyNotPress(const GameObject& g) const {
    if (g.destroyed() || !g.activeInHierarchy()) return "inactive";
    if (!Camera::main() && !dynamic_cast<const RectTransform*>(&g.transform())) return "no camera shows it";
    const Vector2 at = Aim(g);
    if (!InWindow(at)) return "outside the view";
    if (auto* rt = dynamic_cast<const RectTransform*>(&g.transform())) {
        Canvas* canvas = rt->canvas();
        if (!canvas) return "not on a canvas";
        if (!canvas->rootCanvas()->rectTransform().ContainsScreenPoint(at)) return "outside the view";
        // A point can be inside the window and the canvas and still be scrolled out of sight.
        if (!ScrollRect::InsideViewports(g, at)) return "outside the view of its scroll view";
    }
    if (!Drawn(g)) return "not drawn";
    PointerTarget t = Input::TargetAt(at);
    if (t.layer == PointerTarget::Layer::Overlay) return Cover(t);
    if (!t.object) return "takes no press there";
    // A hit on a child counts as a hit on g. A hit on its parent does not, and is reported as the
    // cover.
    if (!IsWithin(t.object, g)) return Cover(t);
    return "";
}

std::string PointerDriver::WhyNotDrop(const GameObject& target, const GameObject& dragged) const {
    if (target.destroyed() || !target.activeInHierarchy()) return "inactive";
    Camera* cam = Camera::main();
    if (!cam) return "no camera shows it";
    const Vector2 at = Aim(target);
    if (std::string why = WhyNotTouch(at, true); !why.empty()) return why;
    // The first collider that is not part of the dragged item decides. Hits of item, target, floor
    // allow the drop; item, fence, target give "covered by" the fence. The item must be skipped
    // because it lies under the pointer itself.
    for (Collider2D* c : Physics2D::OverlapPointAll(cam->ScreenToWorldPoint(at))) {
        if (IsWithin(&c->gameObject(), dragged)) continue;
        if (IsWithin(&c->gameObject(), target)) return "";
        return "covered by " + c->gameObject().HierarchyPath();
    }
    return "no collider takes the drop there";
}

void PointerDriver::Refuse(const GameObject& g, const std::string& action, const std::string& why) const {
    if (!why.empty()) throw PointerRefused(action + " " + g.HierarchyPath() + ": " + why);
}

double PointerDriver::FrameSeconds() const {
    const double last = engine_.unscaledDeltaTime();
    return last > 0 ? last : 1.0 / 60;  // before the first frame
}

// Rounds up to whole frames: 0.6 s at 1/60 s is 36 frames. The 1e-6 keeps a rounding error just
// above 36 from making it 37.
void PointerDriver::Wait(double seconds) {
    // Counted in frames, so a run whose frames have stopped (its cap) cannot hold it.
    const long long n = static_cast<long long>(std::ceil(seconds / FrameSeconds() - 1e-6));
    for (long long i = 0; i < n && !engine_.quitRequested(); ++i) frame_();
}

void PointerDriver::React() {
    if (reaction > 0) Wait(reaction);
}

// The frame at the end lets the game run once with the pointer down before a Release can follow.
void PointerDriver::PressAt(Vector2 at) {
    if (!InWindow(at)) throw PointerRefused("press at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "): outside the view");
    Input::PointerMove(at);
    Input::PointerDown(at);
    at_ = at;
    held_ = true;
    frame_();
}

void PointerDriver::Release() {
    if (!held_) return;
    Input::PointerUp(at_);
    held_ = false;
    frame_();
}

// PressAt has already run one held frame, so the loop starts at 1: heldFrames = 3 adds two more.
void PointerDriver::TapAt(Vector2 at, int heldFrames) {
    React();
    PressAt(at);
    for (int i = 1; i < heldFrames; ++i) frame_();
    Release();
}

// The first check refuses at once, before any reaction time is spent.
void PointerDriver::PressAs(const GameObject& g, const char* action) {
    Refuse(g, action, WhyNotPress(g));
    React();
    // The world may have moved during the reaction: a finger presses what is there now.
    Refuse(g, action, WhyNotPress(g));
    PressAt(Aim(g));
}

void PointerDriver::Press(const GameObject& g) { PressAs(g, "press"); }

void PointerDriver::Tap(const GameObject& g) {
    PressAs(g, "tap");
    Release();
}

void PointerDriver::TapOverlayButton(const std::string& label) {
    auto top = OverlayLayer::Top();
    if (!top) throw PointerRefused("tap '" + label + "': no overlay shows");
    for (const OverlayButton& b : top->LaidOutButtons())
        if (b.label == label) {
            // The button's rectangle is in reference units and TapAt takes screen pixels, hence
            // the conversion. With two equal labels the first button is taken.
            TapAt(OverlayLayer::ReferenceToScreen(b.rect).center());
            return;
        }
    throw PointerRefused("tap '" + label + "': the overlay '" + top->title + "' has no such button");
}

// dragSpeed is in reference pixels, so the screen distance is divided by the scale first: 600
// screen pixels at scale 2 are 300 reference pixels, 0.2 s at 1500. The lower bounds prevent a
// division by zero.
double PointerDriver::SecondsAtSpeed(Vector2 from, Vector2 to) const {
    const float scale = CanvasScaler::DefaultScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const double reference = Vector2::Distance(from, to) / std::max(1e-6f, scale);
    return reference / std::max(1e-6, dragSpeed);
}

// 0.5 s at 1/60 s makes 30 steps; the last has t = 1 and so reaches `to`.
void PointerDriver::MoveAlong(Vector2 from, Vector2 to, double seconds) {
    // At least one frame of movement: a drag is never a jump.
    const long long n = std::max(1LL, std::llround(seconds / FrameSeconds()));
    for (long long i = 1; i <= n && !engine_.quitRequested(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        at_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        Input::PointerMove(at_);
        frame_();
    }
}

// The end point is checked before any time passes, the start by PressAt. A straight line between
// two points inside the window stays inside it.
void PointerDriver::DragAt(Vector2 from, Vector2 to, double seconds) {
    if (!InWindow(to)) throw PointerRefused("drag to (" + std::to_string(to.x) + ", " + std::to_string(to.y) + "): outside the view");
    React();
    PressAt(from);
    MoveAlong(from, to, seconds);
    Release();
}

void PointerDriver::WheelAt(Vector2 at, Vector2 notches) {
    if (!InWindow(at)) throw PointerRefused("wheel at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "): outside the view");
    React();
    Input::PointerMove(at);
    at_ = at;
    // Notches of (0, -2.5) take 3 frames of about -0.83 each. Zero notches give n = 0, so the
    // division by n is not reached.
    const int n = static_cast<int>(std::ceil(std::max(std::abs(notches.x), std::abs(notches.y))));
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) {
        Input::Wheel(at, notches * (1.0f / static_cast<float>(n)));
        frame_();
    }
}

void PointerDriver::Drag(const GameObject& item, const GameObject& target, double seconds) {
    Refuse(item, "drag", WhyNotPress(item));
    Refuse(target, "drop on", WhyNotDrop(target, item));
    React();
    Refuse(item, "drag", WhyNotPress(item));
    Refuse(target, "drop on", WhyNotDrop(target, item));
    // Both points are fixed here: a target that moves during the drag is not followed.
    const Vector2 from = Aim(item), to = Aim(target);
    PressAt(from);
    MoveAlong(from, to, seconds < 0 ? SecondsAtSpeed(from, to) : seconds);
    for (int i = 0; i < kSettleFrames; ++i) frame_();
    // A contact may have taken the target away: that is the drop landing.
    if (target.activeInHierarchy() && !target.destroyed()) {
        std::string why = WhyNotDrop(target, item);
        if (!why.empty()) {
            // Lets go before throwing, so a refused drop does not leave the pointer held for the
            // next action.
            Release();
            Refuse(target, "drop on", why);
        }
    }
    Release();
}

}  // namespace tc::app
