/*
 * Plays levels through the pointer, as a person would. SolveLevel is the main loop: each pass
 * answers an overlay, resumes a paused game, waits a frame, or hands the current step to Act,
 * which takes it through its pick, its sub-steps and its closing action. After each pass Signature
 * is compared with the previous one; a change counts as progress, while a lasting refusal or a
 * long standstill throws SolverStuck. The action methods share blocked_, the latest reason a touch
 * was refused, and pick_, the state of the current step's pick. Autoplay wraps the loop with the
 * way through the menus, level after level.
 */
#include "app/Solver.h"

#include <algorithm>
#include <cmath>

#include "level/DragItemHandler.h"
#include "level/GameManager.h"
#include "level/HelpingHand.h"
#include "level/Level_Manager.h"
#include "level/Step.h"
#include "level/SubStep.h"
#include "persistence/General_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/GP_UI_Manager.h"
#include "screens/LevelSelection_Manager.h"
#include "screens/MenuUI_Manager.h"
#include "substeps/CheckEyeSight.h"
#include "substeps/ItemScroller.h"
#include "substeps/ItemSelectionSubStep.h"
#include "substeps/PressCorrectItem.h"
#include "substeps/SelectionPanel.h"
#include "substeps/Sprite_Click_Check.h"

namespace tc::app {
namespace {

bool Live(const GameObject* g) { return g && g->activeInHierarchy(); }

bool Live(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

// For a component the enabled flag counts as well as the active object; a bare object has no such
// flag, hence the separate overloads above.
template <class T>
bool Live(const Ref<T>& r) {
    return r && r->isActiveAndEnabled();
}

// An enabled collider on an active object: something the pointer or a contact can reach.
Collider2D* TouchableCollider(GameObject& g) {
    for (Collider2D* c : g.GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// A manager from a scene other than the active one is not taken for a running level. Autoplay
// relies on this to see both that a level has begun and that the finished one is gone.
GameManager* LevelInProgress(Engine& e) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->gameObject().scene() != &e.activeScene() || !gm->current_Level) return nullptr;
    return gm;
}

// The flag alone is not enough: the win has a delay, and until the canvas is visible there is no
// panel to go on from.
bool CompletionShown(GameManager& gm) {
    GP_UI_Manager* ui = gm.ui_manager.get();
    return ui && ui->isGameCompleted && ui->complete_Canvas && ui->complete_Canvas->activeInHierarchy();
}

bool Failed(GameManager& gm) {
    GP_UI_Manager* ui = gm.ui_manager.get();
    return ui && ui->fail && ui->fail->activeInHierarchy();
}

// Leaves out z, so a difference in depth counts neither as distance nor as movement.
double Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A null target accepts calls on any object. Otherwise one and the same event entry must match
// both the target and one of the methods.
bool CallsAny(const DesignerEvent& ev, const std::vector<std::string>& methods, GameObject* target) {
    for (const EventCall& c : ev.calls) {
        if (target && c.target.get() != target) continue;
        if (std::find(methods.begin(), methods.end(), c.method) != methods.end()) return true;
    }
    return false;
}

}  // namespace


namespace {

// Task targets nearest the hint first (the step's picture or the hand's target).
std::vector<GameObject*> TaskTargets(Engine& e, const char* tag, const Vector3* hint) {
    std::vector<GameObject*> r;
    for (Collider2D* c : e.FindObjectsOfType<Collider2D>(false)) {
        GameObject& g = c->gameObject();
        // An object with several colliders is listed once, so it is not tried twice.
        if (g.CompareTag(tag) && std::find(r.begin(), r.end(), &g) == r.end()) r.push_back(&g);
    }
    // Targets equally far from the hint keep the order in which they were found, and without a
    // hint that order stands for all of them.
    if (hint)
        std::stable_sort(r.begin(), r.end(), [&](GameObject* a, GameObject* b) {
            return Distance(a->transform().position(), *hint) < Distance(b->transform().position(), *hint);
        });
    return r;
}

// The placeholder wins over the hand. ToPos is read as local to the hand's parent and converted to
// world space: under an unrotated, unscaled parent at (2, 0), ToPos (1, 3) becomes (3, 3). When
// this returns false, hint is left unset and must not be read.
bool HintOf(GameManager& gm, Step& step, Vector3& hint) {
    if (Live(step.TrayObjectPlaceHolder)) {
        hint = step.TrayObjectPlaceHolder->gameObject().transform().position();
        return true;
    }
    if (step.IsHelpHand && gm.Hand) {
        Transform& t = gm.Hand->gameObject().transform();
        Transform* parent = t.parent();
        Vector3 local{step.ToPos.x, step.ToPos.y, 0};
        hint = parent ? parent->TransformPoint(local) : local;
        return true;
    }
    return false;
}

}  // namespace

// Rows are keyed by the type name a sub-step reports. DoSubSteps treats a kind without a row as an
// error, so a new kind needs one here even if it only has to be waited for.
const std::map<std::string, Solver::Strategy>& Solver::Strategies() {
    // Kinds that run by themselves are waited for; the others are played.
    static const std::map<std::string, Strategy> table = {
        {"TransformChange", &Solver::Wait},
        {"ImageFill", &Solver::Wait},
        {"SpriteFade", &Solver::Wait},
        {"SequenceStep", &Solver::Wait},
        {"AnimationStep", &Solver::Wait},
        {"AnimationSubstepCompleteEvent", &Solver::Wait},
        {"CameraZooming", &Solver::Wait},
        {"PressCorrectItem", &Solver::PlayPressCorrectItem},
        {"SelectionPanel", &Solver::PlaySelectionPanel},
        {"CheckEyeSight", &Solver::PlayEyeTest},
        {"ItemSelectionSubStep", &Solver::PlayItemSelection},
    };
    return table;
}

// The pointer is given Frame, not frame_, so the frames it asks for during a gesture also cease
// once the solver is stopped. The lambda holds this, so the pointer is tied to this very object.
Solver::Solver(Engine& engine, std::function<void()> frame, std::function<bool()> stopped)
    : engine_(engine), frame_(std::move(frame)), stopped_(std::move(stopped)), pointer_(engine, [this] { Frame(); }) {
    SetPace(0.6, 1500);
}

void Solver::SetPace(double reactionSeconds, double dragSpeed) {
    pointer_.reaction = reactionSeconds;
    pointer_.dragSpeed = dragSpeed;
}

bool Solver::Stopped() const { return engine_.quitRequested() || (stopped_ && stopped_()); }

// Does nothing after a stop. A loop that waits for the clock must therefore test Stopped as well,
// or it might never end.
void Solver::Frame() {
    if (!Stopped()) frame_();
}

void Solver::Frames(int n) {
    for (int i = 0; i < n && !Stopped(); ++i) Frame();
}

// Falls back to the first button's label. The search does not break off, so a later wanted word
// replaces an earlier one: with Options, Consent and Close on show, Close is tapped. True means a
// tap was made, and callers then run no frame of their own.
bool Solver::AnswerOverlay() {
    auto top = OverlayLayer::Top();
    if (!top) return false;
    const auto buttons = top->LaidOutButtons();
    if (buttons.empty()) return false;
    std::string label = buttons.front().label;
    for (const char* want : {"Consent", "Close"})
        for (const OverlayButton& b : buttons)
            if (b.label == want) label = want;
    pointer_.TapOverlayButton(label);
    return true;
}

// pred may do work of its own, as in Autoplay, where some predicates tap; it is not called again
// once it has returned true. At the deadline or a stop it is asked a last time, and that answer is
// the result.
bool Solver::WaitUntil(const std::function<bool()>& pred, double seconds) {
    const double end = engine_.unscaledTime() + seconds;
    while (!pred()) {
        if (Stopped() || engine_.unscaledTime() >= end) return pred();
        if (!AnswerOverlay()) Frame();
    }
    return true;
}

void Solver::WaitSettled(GameObject& g, double maxSeconds) {
    Vector3 pos = g.transform().position(), scale = g.transform().localScale();
    int still = 0;
    const double end = engine_.unscaledTime() + maxSeconds;
    // Ten quiet frames: a tween that has not started yet would pass one frame.
    while (still < 10 && engine_.unscaledTime() < end && !Stopped()) {
        Frame();
        if (!g.activeInHierarchy()) return;
        Vector3 p = g.transform().position(), s = g.transform().localScale();
        bool moved = Distance(p, pos) > 1e-4 || std::abs(s.x - scale.x) > 1e-4 || std::abs(s.y - scale.y) > 1e-4;
        still = moved ? 0 : still + 1;
        pos = p;
        scale = s;
    }
}

// An empty reason means the way is clear and leaves an earlier block standing. The clock starts at
// the first refusal after blocked_ was cleared; later ones replace only the text, so alternating
// between two unreachable objects still uses up the patience.
bool Solver::Blocked(const std::string& action, const GameObject& g, const std::string& why) {
    if (why.empty()) return false;
    std::string what = action + " " + g.HierarchyPath() + ": " + why;
    if (blocked_.empty()) blockedSince_ = engine_.unscaledTime();
    blocked_ = what;
    return true;
}

bool Solver::CanPress(const GameObject& g) { return !Blocked("press", g, pointer_.WhyNotPress(g)); }

bool Solver::CanDrop(const GameObject& target, const GameObject& item) {
    return !Blocked("drop on", target, pointer_.WhyNotDrop(target, item));
}

// Makes one swipe that brings the button nearer the middle of its closest enclosing scroll view.
// False means there was nothing to swipe; true does not promise that the button is now in reach,
// so the caller has to look again.
bool Solver::SwipeIntoView(Button& b) {
    ScrollRect* scroll = nullptr;
    for (GameObject* g = b.gameObject().parentObject(); g && !scroll; g = g->parentObject()) scroll = g->GetComponent<ScrollRect>();
    if (!scroll || !scroll->isActiveAndEnabled()) return false;
    RectTransform* view = scroll->viewRect();
    if (!view) return false;
    const Rect r = view->screenRect();
    const Vector2 centre = r.center(), at = pointer_.Aim(b.gameObject());
    // A thumb's swipe moves the content with it; at most most of the view's height at once.
    Vector2 move{scroll->horizontal ? centre.x - at.x : 0, scroll->vertical ? centre.y - at.y : 0};
    // In a view 1000 high with the button 700 off centre, the move is cut to 400. The swipe then
    // runs from 200 before the centre to 200 past it, so both ends stay inside the view.
    move.x = std::clamp(move.x, -0.4f * r.width, 0.4f * r.width);
    move.y = std::clamp(move.y, -0.4f * r.height, 0.4f * r.height);
    // Less than a pixel on both axes means the button is already centred or lies off along an axis
    // that does not scroll; another swipe would not help.
    if (std::abs(move.x) < 1 && std::abs(move.y) < 1) return false;
    const Vector2 from{centre.x - move.x / 2, centre.y - move.y / 2}, to{centre.x + move.x / 2, centre.y + move.y / 2};
    // A swipe of 400 at a speed of 1500 lasts about 0.27 s. Shorter ones still take 0.2 s, and the
    // floor of 1 keeps a zero speed from dividing by zero.
    pointer_.DragAt(from, to, std::max(0.2, Vector2::Distance(from, to) / std::max(1.0, pointer_.dragSpeed)));
    return true;
}

// Finds a button by what its click event calls, not by its name or label. One that cannot be
// pressed is passed over for the next match, but its reason stays in blocked_.
bool Solver::TapButtonCalling(const std::vector<std::string>& methods, GameObject* target) {
    for (Button* b : engine_.FindObjectsOfType<Button>(false)) {
        if (!b->IsInteractable() || !CallsAny(b->onClick, methods, target)) continue;
        if (!CanPress(b->gameObject())) continue;
        pointer_.Tap(b->gameObject());
        return true;
    }
    return false;
}

std::string Solver::Where() const {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->current_Level) return "no level in progress";
    std::string s = "level " + std::to_string(gm->levelToLoad + 1);
    if (Step* step = gm->currentStep.get()) s += ", step '" + step->gameObject().name() + "'";
    return s;
}

// Never returns, since both paths throw; DoSubSteps relies on this when it uses its table row
// straight after the check.
void Solver::Stuck(const std::string& why) const {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->current_Level) throw SolverStuck("solve: no level in progress (" + why + ")");
    throw SolverStuck("solve: cannot finish " + Where() + ": " + why);
}

// Collects whatever counts as progress in one flat list; the pointers serve only as identities.
// Lists are compared whole, so a change of length counts too. Progress inside a sub-step that does
// not show here is invisible to SolveLevel, which is why PressCorrectItem adds its own counter.
std::vector<long long> Solver::Signature() const {
    std::vector<long long> sig;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return sig;
    sig.push_back(reinterpret_cast<long long>(gm));
    sig.push_back(gm->totalTasksCompleted);
    sig.push_back(gm->IsGamePlayHalted);
    sig.push_back(pick_.done);
    if (GP_UI_Manager* ui = gm->ui_manager.get()) sig.push_back(ui->isGameCompleted);
    Step* step = gm->currentStep.get();
    sig.push_back(reinterpret_cast<long long>(step));
    if (!step) return sig;
    sig.push_back(step->substepcompleted);
    sig.push_back(step->gameObject().activeInHierarchy());
    for (auto& r : step->_subSteps) {
        SubStep* s = r.get();
        if (!s) continue;
        // Packs two flags into one number: active and unfinished gives 2, active and finished 3,
        // hidden 0 or 1.
        sig.push_back(s->gameObject().activeInHierarchy() * 2 + s->IsSubStepCompleted());
        if (auto* p = dynamic_cast<::tc::PressCorrectItem*>(s)) sig.push_back(p->stepsCompleted);
    }
    for (ItemScroller* sc : engine_.FindObjectsOfType<ItemScroller>(false)) sig.push_back(static_cast<long long>(sc->butnCliked.size()));
    return sig;
}

// Drags `item` onto the first target that takes it: a contact hides the target.
bool Solver::DragOntoTask(GameObject& item, const std::vector<GameObject*>& targets) {
    for (GameObject* t : targets) {
        // Checked again for each target, because the drag before may have hidden the item or taken
        // its collider.
        if (!Live(t) || !Live(&item) || !TouchableCollider(item)) return false;
        WaitSettled(item);
        if (!CanPress(item) || !CanDrop(*t, item)) return false;
        pointer_.Drag(item, *t);
        // Gives the contact 0.3 s to take effect, which is 18 frames at 1/60 s. The lower bound
        // keeps the divisor above zero.
        Frames(static_cast<int>(std::lround(0.3 / std::max(1e-6f, engine_.unscaledDeltaTime()))));
        if (!t->activeInHierarchy()) return true;
    }
    return false;
}

// Plays the first phase of a step in the way its _input asks for. False means not yet: Act lets
// some frames pass and calls again, so every case must stand being repeated.
bool Solver::DoPick(Step& step) {
    GameManager& gm = *GameManager::Instance;
    Vector3 hint;
    bool hasHint = HintOf(gm, step, hint);
    switch (step._input) {
    case InputType::Auto: {
        DragItemHandler* tool = gm.dragItemHandler.get();
        if (!tool || !Live(gm.trayObj) || !Live(&tool->gameObject()) || !TouchableCollider(tool->gameObject()))
            return false;  // the tray is not out yet
        GameObject& g = tool->gameObject();
        auto targets = TaskTargets(engine_, "TaskCollider", hasHint ? &hint : nullptr);
        if (targets.empty()) return false;
        // The returned value is not needed: the tool's own colliders, checked below, decide
        // whether the pick is over.
        DragOntoTask(g, targets);
        // The instrument loses the collider of its pick phase at the first contact.
        pick_.done = !g.GetComponent<BoxCollider2D>() || !TouchableCollider(g);
        return pick_.done;
    }
    case InputType::Click: {
        // Where the hand points, else the patient: the step hears any press.
        Vector3 world = hasHint ? hint
                        : gm.current_Level->characterManager ? gm.current_Level->characterManager->gameObject().transform().position()
                                                             : Vector3{};
        Camera* cam = Camera::main();
        if (!cam) {
            Blocked("tap", step.gameObject(), "no camera shows the level");
            return false;
        }
        Vector3 s3 = cam->WorldToScreenPoint(Vector3{world.x, world.y, 0});
        const Vector2 at{s3.x, s3.y};
        if (Blocked("tap at the hand's point of", step.gameObject(), pointer_.WhyNotTouch(at, true))) return false;
        pointer_.TapAt(at);
        // The tap itself ends the pick; whether the step reacted shows only later, through the
        // signature.
        pick_.done = true;
        return true;
    }
    case InputType::Drag: {
        auto targets = TaskTargets(engine_, "TaskCollider", hasHint ? &hint : nullptr);
        if (targets.empty()) return false;
        for (DragItemHandler* d : engine_.FindObjectsOfType<DragItemHandler>(false)) {
            // The manager's own tool is left out here, since dragging it is the Auto case.
            if (d == gm.dragItemHandler.get() || !TouchableCollider(d->gameObject())) continue;
            if (DragOntoTask(d->gameObject(), targets)) {
                pick_.done = true;
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

// False lets DoSubSteps move on to the other sub-steps and, if none of them acts, makes Act run a
// frame. Returning true would skip that frame, and the game being waited for would stand still.
bool Solver::Wait(SubStep&) { return false; }

bool Solver::PlayPressCorrectItem(SubStep& s) {
    auto& p = static_cast<::tc::PressCorrectItem&>(s);
    // The count is checked against the list as well as totalItems, because it is used as an index
    // next: with 2 items done, entry 2, the third, is wanted.
    if (p.stepsCompleted >= p.totalItems || p.stepsCompleted >= static_cast<int>(p.itemsOnDisplay.size())) return false;
    const ItemsOnDisplay& want = p.itemsOnDisplay[p.stepsCompleted];
    Sprite_Click_Check* hit = nullptr;
    for (Sprite_Click_Check* c : engine_.FindObjectsOfType<Sprite_Click_Check>(false))
        if (!c->isSelectionPanel && c->PressCorrectItemManager.get() == &p && c->id == want.item_Id && TouchableCollider(c->gameObject()))
            hit = c;
    if (!hit) return false;
    // Wait for the item to be presented: slid to its place or grown to 1.2.
    if (want.item_Sprite) {
        Transform& t = want.item_Sprite->transform();
        // A timeout is not treated as a failure: after 3 s the press is tried wherever the item
        // is.
        WaitUntil([&] {
            Vector3 lp = t.localPosition();
            return p.items_sliding ? std::hypot(lp.x - p.targetPos.x, lp.y - p.targetPos.y) < 0.05
                                   : std::abs(t.localScale().x - 1.2f) < 0.02f;
        }, 3);
    }
    if (!CanPress(hit->gameObject())) return false;
    const int before = p.stepsCompleted;
    pointer_.Tap(hit->gameObject());
    // Only a moved counter makes the tap count; otherwise the caller runs a frame and the same
    // item is tried again.
    return p.stepsCompleted != before;
}

// Takes the first choice within reach without asking whether it is a right one. Clickable sprites
// that belong to this panel come first, then buttons whose event calls SelectItem on it.
bool Solver::PlaySelectionPanel(SubStep& s) {
    auto& sp = static_cast<::tc::SelectionPanel&>(s);
    if (sp.IsSubStepCompleted()) return false;
    for (Sprite_Click_Check* c : engine_.FindObjectsOfType<Sprite_Click_Check>(false)) {
        if (!c->isSelectionPanel || c->selectionManager.get() != &sp || !TouchableCollider(c->gameObject())) continue;
        WaitSettled(c->gameObject());
        if (!CanPress(c->gameObject())) continue;
        pointer_.Tap(c->gameObject());
        return true;
    }
    return TapButtonCalling({"SelectItem"}, &sp.gameObject());
}

bool Solver::PlayEyeTest(SubStep& s) {
    auto& eye = static_cast<::tc::CheckEyeSight&>(s);
    if (eye.IsSubStepCompleted()) return false;
    // The value is rounded to the nearest whole number to match a lens id, so 1.75 looks for lens
    // 2.
    const int right = static_cast<int>(std::lround(eye.Eye_value));
    auto targets = TaskTargets(engine_, "Lense", nullptr);
    for (DragItemHandler* d : engine_.FindObjectsOfType<DragItemHandler>(false)) {
        if (d->id != right || !TouchableCollider(d->gameObject()) || targets.empty()) continue;
        GameObject& lens = d->gameObject();
        WaitSettled(lens);
        // Gives up instead of trying the next lens, as one with another id would not do.
        if (!CanPress(lens) || !CanDrop(*targets.front(), lens)) return false;
        pointer_.Drag(lens, *targets.front());
        return true;
    }
    return TapButtonCalling({"PerformAction"}, &eye.gameObject());
}

bool Solver::PlayItemSelection(SubStep&) {
    for (ItemScroller* sc : engine_.FindObjectsOfType<ItemScroller>(false)) {
        // A live apply button goes before the cards; otherwise each pass would pick a card again
        // and the choice would never be applied.
        if (Live(sc->applyBtn)) {
            if (!CanPress(*sc->applyBtn)) return false;
            pointer_.Tap(*sc->applyBtn);
            return true;
        }
        // Only cards that also have an icon are tried: with 6 cards and 4 icons, the first 4.
        for (size_t i = 0; i < sc->itemTemplatesObject.size() && i < sc->itemIconsSprites.size(); ++i) {
            GameObject* card = sc->itemTemplatesObject[i].get();
            if (!Live(card)) continue;
            WaitSettled(*card);
            if (!CanPress(*card)) continue;
            pointer_.Tap(*card);
            return true;
        }
    }
    return false;
}

// The press-every-card use of the item strip reports through the current step.
bool Solver::DoItemStrip() {
    for (ItemScroller* sc : engine_.FindObjectsOfType<ItemScroller>(false)) {
        // A strip with a live apply button is the business of PlayItemSelection.
        if (Live(sc->applyBtn)) continue;
        for (size_t i = 0; i < sc->itemTemplatesObject.size(); ++i) {
            if (std::find(sc->butnCliked.begin(), sc->butnCliked.end(), static_cast<int>(i)) != sc->butnCliked.end()) continue;
            GameObject* card = sc->itemTemplatesObject[i].get();
            if (!Live(card)) continue;
            Button* b = card->GetComponentInChildren<Button>();
            if (!b || !CallsAny(b->onClick, {"MultiSelection"}, nullptr)) continue;
            const int k = static_cast<int>(i);
            GameObject* press = &b->gameObject();
            // The cards in view run from scrollNo - kVisibleCards to scrollNo - 1. With scrollNo
            // at 4, card 4 is one past the end, so this pass presses the forward button and a
            // later one can press the card.
            if (k >= sc->scrollNo && Live(sc->forwardBtn)) press = &sc->forwardBtn->gameObject();
            if (k < sc->scrollNo - ItemScroller::kVisibleCards && Live(sc->backBtn)) press = &sc->backBtn->gameObject();
            if (!CanPress(*press)) return false;
            pointer_.Tap(*press);
            return true;
        }
    }
    return false;
}

bool Solver::DoSubSteps(Step& step) {
    const auto& table = Strategies();
    for (auto& ref : step._subSteps) {
        SubStep* s = ref.get();
        if (!s || !s->gameObject().activeInHierarchy() || !s->isActiveAndEnabled()) continue;
        auto row = table.find(s->type().name);
        if (row == table.end()) Stuck("no strategy for the sub-step kind '" + s->type().name + "' ('" + s->gameObject().name() + "')");
        // The first sub-step that acts ends the pass, so the next decision is made on the state
        // its action left behind.
        if ((this->*row->second)(*s)) return true;
    }
    return DoItemStrip();
}

// The step has heard from every sub-step and waits for a designer event.
bool Solver::DoWaitingForCall(Step& step) {
    if (TapButtonCalling({"StepCompleted", "ProceedToPutInTray"}, &step.gameObject())) return true;
    if (step.PutThrough != InputType::Drag) return false;
    // Put the instrument back: drag it onto the tray.
    GameManager& gm = *GameManager::Instance;
    if (!Live(gm.trayObj)) return false;
    GameObject* item = nullptr;
    if (step.PutTrayObjectPlaceHolder && Live(step.PutTrayObjectPlaceHolder.get()))
        if (auto* d = step.PutTrayObjectPlaceHolder->GetComponentInChildren<DragItemHandler>()) item = &d->gameObject();
    // An item under the step's own placeholder comes first; the manager's tool is the fallback,
    // and only while it can be touched.
    if (!item && gm.dragItemHandler && TouchableCollider(gm.dragItemHandler->gameObject())) item = &gm.dragItemHandler->gameObject();
    if (!item || !TouchableCollider(*item)) return false;
    WaitSettled(*item);
    GameObject& tray = Live(gm.InTrayObject) ? gm.InTrayObject->gameObject() : *gm.trayObj;
    if (!CanPress(*item) || !CanDrop(tray, *item)) return false;
    pointer_.Drag(*item, tray);
    return true;
}

void Solver::Act(Step& step) {
    // A change of step drops the old pick state, so each new step begins with its pick phase.
    if (pick_.step != &step) pick_ = Pick{&step};
    try {
        if (!pick_.done) {
            // Tray, hand and targets appear with tweens and delays: try again later.
            if (!DoPick(step)) Frames(6);
            return;
        }
        // A step without sub-steps passes at once, as 0 >= 0, and goes straight to its closing
        // action unless PutThrough is Auto.
        const bool allReported = step.substepcompleted >= static_cast<int>(step._subSteps.size());
        if (allReported && step.PutThrough != InputType::Auto) {
            if (!DoWaitingForCall(step)) Frames(6);
            return;
        }
        if (!DoSubSteps(step)) Frame();
    } catch (const PointerRefused& e) {
        // The world moved during the reaction: look again, as a person would.
        if (blocked_.empty()) blockedSince_ = engine_.unscaledTime();
        blocked_ = e.what();
        Frame();
    }
}

// Returns Completed, Failed or Stopped, and throws SolverStuck when it cannot go on. Pick state
// and old refusals are cleared first, so nothing carries over from an earlier level.
Solver::Outcome Solver::SolveLevel() {
    pick_ = Pick{};
    blocked_.clear();
    std::vector<long long> last = Signature();
    double lastProgress = engine_.unscaledTime();
    while (true) {
        if (Stopped()) return Outcome::Stopped;
        GameManager* gm = LevelInProgress(engine_);
        if (gm && CompletionShown(*gm)) {
            const double limit = gm->current_Level->timeToComplete;
            // TotalTime is what is left of the countdown: with a limit of 120 and 30 left, the
            // level took 90.0 s and 25% remains. A limit of 0 is reported as 0% to avoid the
            // division.
            times_.push_back({gm->levelToLoad + 1, limit - gm->TotalTime, limit});
            char line[160];
            std::snprintf(line, sizeof line, "solve: level %d done in %.1f s of its %.0f s (%.0f%% left)", gm->levelToLoad + 1,
                          limit - gm->TotalTime, limit, limit > 0 ? 100.0 * gm->TotalTime / limit : 0.0);
            Log::Info(line);
            return Outcome::Completed;
        }
        if (gm && Failed(*gm)) {
            Log::Warning("solve: " + Where() + " failed: the countdown ran out");
            return Outcome::Failed;
        }
        Step* step = gm ? gm->currentStep.get() : nullptr;
        try {
            // Overlays come before everything else, even while no level is loaded. The branch is
            // empty because the tap in the condition is the whole action.
            if (AnswerOverlay()) {
            } else if (gm && gm->ui_manager && Live(gm->ui_manager->pasue_Canvas)) {
                if (!TapButtonCalling({"Resume"})) Frame();
            } else if (!gm || gm->IsGamePlayHalted || !step || !step->gameObject().activeInHierarchy()) {
                Frame();  // loading, the start view's zoom, a hand-over or the win's delay
            } else {
                Act(*step);
            }
        } catch (const PointerRefused& e) {
            // Act catches the refusals of its own gestures, so those arriving here come from the
            // overlay and Resume taps.
            if (blocked_.empty()) blockedSince_ = engine_.unscaledTime();
            blocked_ = e.what();
            Frame();
        }
        std::vector<long long> now = Signature();
        // Only a changed signature resets the clocks; an action alone does not, so tapping the
        // same button without effect still ends in Stuck. A known obstacle is given patience
        // seconds, a standstill without one stuckSeconds.
        if (now != last) {
            last = std::move(now);
            lastProgress = engine_.unscaledTime();
            blocked_.clear();
        } else if (!blocked_.empty() && engine_.unscaledTime() - blockedSince_ > patience) {
            Stuck(blocked_);
        } else if (engine_.unscaledTime() - lastProgress > stuckSeconds) {
            Stuck("no progress for " + std::to_string(static_cast<int>(stuckSeconds)) + " s");
        }
    }
}

void Solver::Autoplay() {
    auto inMenu = [&] { return MenuUI_Manager::instance && MenuUI_Manager::instance->isActiveAndEnabled() &&
                               General_Manager::Instance; };
    auto selection = [&]() -> LevelSelection_Manager* {
        auto all = engine_.FindObjectsOfType<LevelSelection_Manager>(false);
        return all.empty() ? nullptr : all.front();
    };
    // Something a person must touch to go on that stays out of reach: the run stops.
    auto reach = [&](const char* what, const std::function<bool()>& done) {
        // Starts without a block, so that an error names an obstacle met during this wait and not
        // an older one.
        blocked_.clear();
        if (WaitUntil(done, patience) || Stopped()) return;
        throw SolverStuck(std::string("autoplay: ") + what + (blocked_.empty() ? " did not happen" : ": " + blocked_));
    };
    for (int level = 0;; ++level) {
        if (!WaitUntil(inMenu, 120)) {
            if (Stopped()) return;
            throw SolverStuck("autoplay: the menu did not open");
        }
        const auto& record = General_Manager::Instance->SaveData;
        // level counts from 0 while levelsUnlocked is a number of levels: with 3 unlocked, levels
        // 0 to 2 are played. The record is looked up anew each round, so levels unlocked meanwhile
        // are included.
        if (level >= record.totalLevels || level >= record.levelsUnlocked) return;
        // The level selection opens by itself after Next; the first time through Play.
        if (!WaitUntil([&] { return selection() != nullptr; }, 3)) {
            // The predicate is also the action: it ends with the first successful tap, and the
            // wait below gives the screen time to open.
            reach("Play", [&] { return selection() != nullptr || TapButtonCalling({"Goto_LevelSelection"}); });
            if (!WaitUntil([&] { return selection() != nullptr; }, 10)) throw SolverStuck("autoplay: the level selection did not open");
        }
        Frames(30);  // the screen settles (scroll position, button states)
        if (Stopped()) return;
        LevelSelection_Manager* ls = selection();
        if (!ls) throw SolverStuck("autoplay: the level selection closed");
        Button* btn = level < static_cast<int>(ls->levelsUIElements.size()) ? ls->levelsUIElements[level].levelBtn.get() : nullptr;
        if (!btn || !btn->IsInteractable()) throw SolverStuck("autoplay: level " + std::to_string(level + 1) + " has no open button");
        const std::string tile = "level " + std::to_string(level + 1) + "'s tile";
        reach(tile.c_str(), [&] {
            if (!btn->IsInteractable()) return false;
            // Depends on the wording of WhyNotPress: only a reason that contains "scroll view"
            // leads to a swipe, so changing that text would disable it. After a swipe the answer
            // is false, and the next round checks the tile again.
            if (pointer_.WhyNotPress(btn->gameObject()).find("scroll view") != std::string::npos && SwipeIntoView(*btn)) return false;
            if (!CanPress(btn->gameObject())) return false;
            pointer_.Tap(btn->gameObject());
            return true;
        });
        // levelToLoad must match too, so a manager that is still on another level does not pass
        // for this one.
        if (!WaitUntil([&] { return LevelInProgress(engine_) != nullptr && GameManager::Instance->levelToLoad == level; }, 30)) {
            if (Stopped()) return;
            throw SolverStuck("autoplay: level " + std::to_string(level + 1) + " did not start");
        }
        Outcome o = SolveLevel();
        if (o == Outcome::Stopped) return;
        if (o == Outcome::Failed) throw SolverStuck("autoplay: " + Where() + ": the level failed");
        Log::Info("autoplay: level " + std::to_string(level + 1) + " done");
        // After the last level the run ends on the completion panel, without looking for Next.
        if (level + 1 >= General_Manager::Instance->SaveData.totalLevels) return;
        reach("Next on the completion panel", [&] { return TapButtonCalling({"Next"}); });
        // Lets the finished level go before the next round looks for the menu. The result is not
        // needed, as that round has time limits of its own.
        WaitUntil([&] { return !LevelInProgress(engine_); }, 30);
    }
}

}  // namespace tc::app
