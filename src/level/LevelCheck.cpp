/*
 * Walks a level's steps from task1 along NextStep and reports points a player has to reach that
 * fall outside the camera's view at that moment. The view is the state carried through the walk:
 * it starts at kRestView, and camera zooms among a step's sub-steps change it for the steps after.
 * Touchables and ZoomOf pull the needed data out of a step, Contains decides, and Point and
 * Describe word the failure.
 */
#include "level/LevelCheck.h"

#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/Level_Manager.h"
#include "level/Step.h"
#include "level/SubStep.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Reflection.h"

namespace tc {

// Shrinks each half extent by the margin, then compares distances from the centre, edges included.
// At rest with a margin of 0.25, halfH is 4.75 and halfW is 5 * 0.5625 - 0.25 = 2.5625.
bool CameraView::Contains(Vector2 p, float margin) const {
    const float halfH = orthographicSize - margin, halfW = orthographicSize * kAspect - margin;
    return std::fabs(p.x - centre.x) <= halfW && std::fabs(p.y - centre.y) <= halfH;
}

namespace {

std::string Point(Vector2 p) {
    std::ostringstream s;
    s.precision(3);
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

std::string Describe(const CameraView& v) {
    const float h = v.orthographicSize, w = h * CameraView::kAspect;
    std::ostringstream s;
    s.precision(3);
    s << "x " << v.centre.x - w << " .. " << v.centre.x + w << ", y " << v.centre.y - h << " .. " << v.centre.y + h;
    return s.str();
}

// Colliders a finger touches during a step: drop targets and tap choices under the
// step's own object, and what its sub-steps switch on as they start.
void Touchables(const Step& step, std::vector<const Collider2D*>& out) {
    // Keeps a root from being collected twice when several sub-steps activate the same object;
    // only roots are compared, not the children below them.
    std::set<const GameObject*> seen;
    auto add = [&](const GameObject& root) {
        if (!seen.insert(&root).second) return;
        // Passing true takes in inactive children, which matters because step objects start
        // inactive in the data.
        for (Collider2D* c : root.GetComponentsInChildren<Collider2D>(true)) out.push_back(c);
    };
    add(step.gameObject());
    for (const Ref<SubStep>& s : step._subSteps) {
        if (!s || !s->CanActivateObjectOnStart) continue;
        for (const Ref<GameObject>& g : s->ObjectToActivate_OnStart)
            if (g) add(*g);
    }
}

// A camera zoom sub-step and the view it leaves, read through its registered fields:
// the kinds belong to substeps/, which level play reaches by name only.
struct Zoom {
    bool back = true;
    CameraView view;
};
std::optional<Zoom> ZoomOf(const SubStep& s) {
    const TypeInfo* t = &s.type();
    if (t->name != "CameraZooming") return std::nullopt;
    auto field = [&](const char* name) {
        const FieldInfo* f = nullptr;
        // Looks on the type itself first and then up its bases, so an inherited field is found
        // too; an unknown name gives a null JSON value.
        for (const TypeInfo* k = t; k && !f; k = k->base) f = k->FindField(name);
        return f ? FieldToJson(*f, s) : nlohmann::json();
    };
    const nlohmann::json back = field("ZoomBack"), at = field("TargetPostion"), size = field("TargetorthoSize");
    // A missing or differently typed field means no zoom at all, and the walk keeps the view it
    // had.
    if (!back.is_boolean() || !at.is_object() || !size.is_number()) return std::nullopt;
    return Zoom{back.get<bool>(), CameraView{{at.value("x", 0.0f), at.value("y", 0.0f)}, size.get<float>()}};
}

}  // namespace

void CheckLevelPlayable(const Level_Manager& level, Component::DataCheck& check) {
    using namespace level_check;
    CameraView view = kRestView;
    std::string viewSince = "the camera at rest";
    std::set<const GameObject*> visited;
    const GameObject* at = level.task1.get();
    // visited ends the walk when NextStep leads back to a step already checked; a null link ends
    // it too.
    while (at && visited.insert(at).second) {
        const Step* step = at->GetComponent<Step>();
        if (!step) break;
        const std::string where = "step '" + at->name() + "'";
        auto fail = [&](const std::string& what, Vector2 p) {
            check.Fail("task1", where + ": " + what + " at " + Point(p) + " lies outside the camera's view (" + Describe(view) +
                                    ", " + viewSince + ")");
        };
        if (step->_input == InputType::Auto) {
            // The tray rests off the view: the hand's activation is what slides it in.
            if (!step->IsHelpHand)
                check.Fail("task1", where + ": a tray pick needs IsHelpHand, which slides the tray into view");
            if (!view.Contains(kTrayInstrument, kReachMargin)) fail("the tray instrument", kTrayInstrument);
        }
        if (step->IsHelpHand) {
            const Vector2 from{step->FromPos.x, step->FromPos.y}, to{step->ToPos.x, step->ToPos.y};
            if (!view.Contains(from, kReachMargin))
                fail(step->_input == InputType::Click ? "the tap point (the hand's FromPos)" : "the hand's start (FromPos)", from);
            if (!step->changeScale && !view.Contains(to, kReachMargin)) fail("the hand's target (ToPos)", to);
        }
        std::vector<const Collider2D*> touch;
        Touchables(*step, touch);
        for (const Collider2D* c : touch) {
            const Vector2 p = c->worldCenter();
            if (!view.Contains(p, kReachMargin)) fail("'" + c->gameObject().name() + "', touched in this step,", p);
        }
        // Zooms are applied after this step's own points are checked, so they count from the next
        // step on; with several, the last in the list wins. After a zoom to size 2 around (0, 1)
        // without ZoomBack, y reaches only from -0.75 to 2.75 inside the margin, and a tray pick
        // at -3.1 then fails.
        for (const Ref<SubStep>& s : step->_subSteps) {
            const std::optional<Zoom> zoom = s ? ZoomOf(*s) : std::nullopt;
            if (!zoom) continue;
            view = zoom->back ? kRestView : zoom->view;
            viewSince = zoom->back ? "the camera at rest" : "as the zoom of step '" + at->name() + "' left it";
        }
        at = step->NextStep.get();
    }
}

}  // namespace tc
