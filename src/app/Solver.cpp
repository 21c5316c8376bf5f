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
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/ConsentStandIn.h"
#include "platform/services/RewardedVideo.h"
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

GameManager* LevelInProgress(Engine& e) {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || gm->gameObject().scene() != &e.activeScene() || !gm->current_Level) return nullptr;
    return gm;
}

bool CompletionShown(GameManager& gm) {
    GP_UI_Manager* ui = gm.ui_manager.get();
    return ui && ui->isGameCompleted && ui->complete_Canvas && ui->complete_Canvas->activeInHierarchy();
}

bool Failed(GameManager& gm) {
    GP_UI_Manager* ui = gm.ui_manager.get();
    return ui && ui->fail && ui->fail->activeInHierarchy();
}

double Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool CallsAny(const DesignerEvent& ev, const std::vector<std::string>& methods, GameObject* target) {
    for (const EventCall& c : ev.calls) {
        if (target && c.target.get() != target) continue;
        if (std::find(methods.begin(), methods.end(), c.method) != methods.end()) return true;
    }
    return false;
}

}  // namespace

Solver::Solver(Engine& engine, std::function<void()> frame, std::function<bool()> stopped)
    : engine_(engine), frame_(std::move(frame)), stopped_(std::move(stopped)) {}

bool Solver::Stopped() const { return engine_.quitRequested() || (stopped_ && stopped_()); }

void Solver::AnswerOverlays() {
    // A player accepts the consent form and closes a video rather than wait it out.
    ConsentStandIn::Answer(true);
    RewardedVideo::CloseShowing();
}

void Solver::Frame() {
    AnswerOverlays();
    frame_();
}

void Solver::Frames(int n) {
    for (int i = 0; i < n && !Stopped(); ++i) Frame();
}

bool Solver::WaitUntil(const std::function<bool()>& pred, double seconds) {
    const double end = engine_.unscaledTime() + seconds;
    while (!pred()) {
        if (Stopped() || engine_.unscaledTime() >= end) return pred();
        Frame();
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

Vector2 Solver::ScreenOf(Vector3 world) const {
    Camera* cam = Camera::main();
    if (!cam) Stuck("no main camera to aim with");
    Vector3 s = cam->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    return {s.x, s.y};
}

Vector2 Solver::AimAt(GameObject& g) const {
    if (auto* rt = dynamic_cast<RectTransform*>(&g.transform())) return rt->screenRect().center();
    if (Collider2D* c = TouchableCollider(g)) {
        Vector2 w = c->worldCenter();
        return ScreenOf({w.x, w.y, 0});
    }
    return ScreenOf(g.transform().position());
}

void Solver::Tap(Vector2 at) {
    Input::PointerMove(at);
    Input::PointerDown(at);
    Frame();
    Input::PointerUp(at);
    Frame();
}

void Solver::Drag(Vector2 from, Vector2 to, double seconds) {
    const int n = std::max(1, static_cast<int>(std::lround(seconds / std::max(1e-6f, engine_.unscaledDeltaTime()))));
    Input::PointerMove(from);
    Input::PointerDown(from);
    Frame();
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        Input::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Frame();
    }
    // A moment over the target before letting go, so a contact has a physics step.
    Frames(2);
    Input::PointerUp(to);
    Frame();
}

bool Solver::TapButtonCalling(const std::vector<std::string>& methods, GameObject* target) {
    for (Button* b : engine_.FindObjectsOfType<Button>(false)) {
        if (!b->IsInteractable() || !CallsAny(b->onClick, methods, target)) continue;
        Tap(AimAt(b->gameObject()));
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

void Solver::Stuck(const std::string& why) const {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->current_Level) throw SolverStuck("solve: no level in progress (" + why + ")");
    throw SolverStuck("solve: cannot finish " + Where() + ": " + why);
}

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
        sig.push_back(s->gameObject().activeInHierarchy() * 2 + s->IsSubStepCompleted());
        if (auto* p = dynamic_cast<PressCorrectItem*>(s)) sig.push_back(p->stepsCompleted);
    }
    for (ItemScroller* sc : engine_.FindObjectsOfType<ItemScroller>(false)) sig.push_back(static_cast<long long>(sc->butnCliked.size()));
    return sig;
}

// Drags `item` onto the first target that takes it: a contact hides the target.
bool Solver::DragOntoTask(GameObject& item, const std::vector<GameObject*>& targets) {
    for (GameObject* t : targets) {
        if (!Live(t) || !Live(&item) || !TouchableCollider(item)) return false;
        WaitSettled(item);
        Drag(AimAt(item), AimAt(*t));
        Frames(static_cast<int>(std::lround(0.3 / std::max(1e-6f, engine_.unscaledDeltaTime()))));
        if (!t->activeInHierarchy()) return true;
    }
    return false;
}

// Task targets nearest the hint first (the step's picture or the hand's target).
static std::vector<GameObject*> TaskTargets(Engine& e, const char* tag, const Vector3* hint) {
    std::vector<GameObject*> r;
    for (Collider2D* c : e.FindObjectsOfType<Collider2D>(false)) {
        GameObject& g = c->gameObject();
        if (g.CompareTag(tag) && std::find(r.begin(), r.end(), &g) == r.end()) r.push_back(&g);
    }
    if (hint)
        std::stable_sort(r.begin(), r.end(), [&](GameObject* a, GameObject* b) {
            return Distance(a->transform().position(), *hint) < Distance(b->transform().position(), *hint);
        });
    return r;
}

static bool HintOf(GameManager& gm, Step& step, Vector3& hint) {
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

bool Solver::DoPick(Step& step) {
    GameManager& gm = *GameManager::Instance;
    Vector3 hint;
    bool hasHint = HintOf(gm, step, hint);
    ++pick_.tries;
    switch (step._input) {
    case InputType::Auto: {
        DragItemHandler* tool = gm.dragItemHandler.get();
        if (!tool || !Live(gm.trayObj) || !Live(&tool->gameObject()) || !TouchableCollider(tool->gameObject()))
            return false;  // the tray is not in view yet
        GameObject& g = tool->gameObject();
        WaitSettled(g);
        auto targets = TaskTargets(engine_, "TaskCollider", hasHint ? &hint : nullptr);
        if (targets.empty()) return false;
        DragOntoTask(g, targets);
        // The instrument loses the collider of its pick phase at the first contact.
        pick_.done = !g.GetComponent<BoxCollider2D>() || !TouchableCollider(g);
        return pick_.done;
    }
    case InputType::Click: {
        Vector3 at = hasHint ? hint
                     : gm.current_Level->characterManager ? gm.current_Level->characterManager->gameObject().transform().position()
                                                          : Vector3{};
        Tap(hasHint || gm.current_Level->characterManager ? ScreenOf(at)
                                                         : Vector2{Screen::width() / 2.0f, Screen::height() / 2.0f});
        // The step polls every press, whichever handler took it.
        pick_.done = true;
        return true;
    }
    case InputType::Drag: {
        auto targets = TaskTargets(engine_, "TaskCollider", hasHint ? &hint : nullptr);
        if (targets.empty()) return false;
        for (DragItemHandler* d : engine_.FindObjectsOfType<DragItemHandler>(false)) {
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

bool Solver::DoSubSteps(Step& step) {
    for (auto& ref : step._subSteps) {
        SubStep* s = ref.get();
        if (!s || !s->gameObject().activeInHierarchy() || !s->isActiveAndEnabled()) continue;

        if (auto* p = dynamic_cast<PressCorrectItem*>(s)) {
            if (p->stepsCompleted >= p->totalItems || p->stepsCompleted >= static_cast<int>(p->itemsOnDisplay.size())) continue;
            const ItemsOnDisplay& want = p->itemsOnDisplay[p->stepsCompleted];
            Sprite_Click_Check* hit = nullptr;
            for (Sprite_Click_Check* c : engine_.FindObjectsOfType<Sprite_Click_Check>(false))
                if (!c->isSelectionPanel && c->PressCorrectItemManager.get() == p && c->id == want.item_Id &&
                    TouchableCollider(c->gameObject()))
                    hit = c;
            if (!hit) continue;
            // Wait for the item to be presented: slid to its place or grown to 1.2.
            if (want.item_Sprite) {
                Transform& t = want.item_Sprite->transform();
                WaitUntil([&] {
                    Vector3 lp = t.localPosition();
                    return p->items_sliding ? std::hypot(lp.x - p->targetPos.x, lp.y - p->targetPos.y) < 0.05
                                            : std::abs(t.localScale().x - 1.2f) < 0.02f;
                }, 3);
            }
            const int before = p->stepsCompleted;
            Tap(AimAt(hit->gameObject()));
            if (p->stepsCompleted != before) return true;
            continue;
        }
        if (auto* sp = dynamic_cast<SelectionPanel*>(s)) {
            if (sp->IsSubStepCompleted()) continue;
            for (Sprite_Click_Check* c : engine_.FindObjectsOfType<Sprite_Click_Check>(false)) {
                if (!c->isSelectionPanel || c->selectionManager.get() != sp || !TouchableCollider(c->gameObject())) continue;
                WaitSettled(c->gameObject());
                Tap(AimAt(c->gameObject()));
                return true;
            }
            if (TapButtonCalling({"SelectItem"}, &sp->gameObject())) return true;
            continue;
        }
        if (auto* eye = dynamic_cast<CheckEyeSight*>(s)) {
            if (eye->IsSubStepCompleted()) continue;
            const int right = static_cast<int>(std::lround(eye->Eye_value));
            auto targets = TaskTargets(engine_, "Lense", nullptr);
            for (DragItemHandler* d : engine_.FindObjectsOfType<DragItemHandler>(false)) {
                if (d->id != right || !TouchableCollider(d->gameObject()) || targets.empty()) continue;
                GameObject& lens = d->gameObject();
                WaitSettled(lens);
                Drag(AimAt(lens), AimAt(*targets.front()));
                return true;
            }
            if (TapButtonCalling({"PerformAction"}, &eye->gameObject())) return true;
            continue;
        }
        if (dynamic_cast<ItemSelectionSubStep*>(s)) {
            for (ItemScroller* sc : engine_.FindObjectsOfType<ItemScroller>(false)) {
                if (Live(sc->applyBtn)) {
                    Tap(AimAt(*sc->applyBtn));
                    return true;
                }
                for (size_t i = 0; i < sc->itemTemplatesObject.size() && i < sc->itemIconsSprites.size(); ++i) {
                    GameObject* card = sc->itemTemplatesObject[i].get();
                    if (!Live(card)) continue;
                    WaitSettled(*card);
                    Tap(AimAt(*card));
                    return true;
                }
            }
            continue;
        }
    }
    // The press-every-card use of the item strip reports through the current step.
    for (ItemScroller* sc : engine_.FindObjectsOfType<ItemScroller>(false)) {
        if (Live(sc->applyBtn)) continue;
        for (size_t i = 0; i < sc->itemTemplatesObject.size(); ++i) {
            if (std::find(sc->butnCliked.begin(), sc->butnCliked.end(), static_cast<int>(i)) != sc->butnCliked.end()) continue;
            GameObject* card = sc->itemTemplatesObject[i].get();
            if (!Live(card)) continue;
            Button* b = card->GetComponentInChildren<Button>();
            if (!b || !CallsAny(b->onClick, {"MultiSelection"}, nullptr)) continue;
            const int k = static_cast<int>(i);
            if (k >= sc->scrollNo && Live(sc->forwardBtn)) {
                Tap(AimAt(sc->forwardBtn->gameObject()));
                return true;
            }
            if (k < sc->scrollNo - ItemScroller::kVisibleCards && Live(sc->backBtn)) {
                Tap(AimAt(sc->backBtn->gameObject()));
                return true;
            }
            Tap(AimAt(b->gameObject()));
            return true;
        }
    }
    return false;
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
    if (!item && gm.dragItemHandler && TouchableCollider(gm.dragItemHandler->gameObject())) item = &gm.dragItemHandler->gameObject();
    if (!item || !TouchableCollider(*item)) return false;
    WaitSettled(*item);
    Vector3 tray = Live(gm.InTrayObject) ? gm.InTrayObject->gameObject().transform().position() : gm.trayObj->transform().position();
    Drag(AimAt(*item), ScreenOf(tray));
    return true;
}

void Solver::Act(Step& step) {
    if (pick_.step != &step) pick_ = Pick{&step};
    if (!pick_.done) {
        // Tray, hand and targets appear with tweens and delays: try again later.
        if (!DoPick(step)) Frames(6);
        return;
    }
    const bool allReported = step.substepcompleted >= static_cast<int>(step._subSteps.size());
    if (allReported && step.PutThrough != InputType::Auto) {
        if (!DoWaitingForCall(step)) Frames(6);
        return;
    }
    if (!DoSubSteps(step)) Frame();
}

Solver::Outcome Solver::SolveLevel() {
    pick_ = Pick{};
    std::vector<long long> last = Signature();
    double lastProgress = engine_.unscaledTime();
    while (true) {
        if (Stopped()) return Outcome::Stopped;
        GameManager* gm = LevelInProgress(engine_);
        if (gm && CompletionShown(*gm)) return Outcome::Completed;
        if (gm && Failed(*gm)) {
            Log::Warning("solve: " + Where() + " failed: the countdown ran out");
            return Outcome::Failed;
        }
        Step* step = gm ? gm->currentStep.get() : nullptr;
        if (gm && gm->ui_manager && Live(gm->ui_manager->pasue_Canvas)) {
            if (!TapButtonCalling({"Resume"})) Frame();
        } else if (!gm || gm->IsGamePlayHalted || !step || !step->gameObject().activeInHierarchy()) {
            Frame();  // loading, the start view's zoom, a hand-over or the win's delay
        } else {
            Act(*step);
        }
        std::vector<long long> now = Signature();
        if (now != last) {
            last = std::move(now);
            lastProgress = engine_.unscaledTime();
        } else if (engine_.unscaledTime() - lastProgress > stuckSeconds) {
            Stuck("no progress for " + std::to_string(static_cast<int>(stuckSeconds)) + " s");
        }
    }
}

void Solver::Autoplay() {
    auto inMenu = [&] { return MenuUI_Manager::instance && MenuUI_Manager::instance->isActiveAndEnabled() &&
                               General_Manager::Instance; };
    for (int level = 0;; ++level) {
        if (!WaitUntil(inMenu, 120)) {
            if (Stopped()) return;
            throw SolverStuck("autoplay: the menu did not open");
        }
        const auto& record = General_Manager::Instance->SaveData;
        if (level >= record.totalLevels || level >= record.levelsUnlocked) return;
        // The level selection opens by itself after Next; the first time through its button.
        auto selection = [&]() -> LevelSelection_Manager* {
            auto all = engine_.FindObjectsOfType<LevelSelection_Manager>(false);
            return all.empty() ? nullptr : all.front();
        };
        if (!WaitUntil([&] { return selection() != nullptr; }, 3)) {
            if (!TapButtonCalling({"Goto_LevelSelection"})) Engine::Guard(MenuUI_Manager::instance.get(), "Goto_LevelSelection", [] {
                MenuUI_Manager::instance->Goto_LevelSelection();
            });
            if (!WaitUntil([&] { return selection() != nullptr; }, 10)) throw SolverStuck("autoplay: the level selection did not open");
        }
        LevelSelection_Manager* ls = selection();
        Frames(30);  // the screen settles (scroll position, button states)
        if (Stopped()) return;
        ls = selection();
        if (!ls) throw SolverStuck("autoplay: the level selection closed");
        Button* btn = level < static_cast<int>(ls->levelsUIElements.size()) ? ls->levelsUIElements[level].levelBtn.get() : nullptr;
        if (!btn || !btn->IsInteractable()) throw SolverStuck("autoplay: level " + std::to_string(level + 1) + " has no open button");
        // A button scrolled out of the view is pressed as its designer event would.
        Vector2 at = AimAt(btn->gameObject());
        bool visible = at.x >= 0 && at.y >= 0 && at.x <= Screen::width() && at.y <= Screen::height();
        if (visible && ls->scroller && ls->scroller->viewport) visible = ls->scroller->viewport->ContainsScreenPoint(at);
        if (visible)
            Tap(at);
        else
            btn->Press();
        if (!WaitUntil([&] { return LevelInProgress(engine_) != nullptr && GameManager::Instance->levelToLoad == level; }, 30)) {
            if (Stopped()) return;
            throw SolverStuck("autoplay: level " + std::to_string(level + 1) + " did not start");
        }
        Outcome o = SolveLevel();
        if (o == Outcome::Stopped) return;
        if (o == Outcome::Failed) throw SolverStuck("autoplay: " + Where() + ": the level failed");
        Log::Info("autoplay: level " + std::to_string(level + 1) + " done");
        if (level + 1 >= General_Manager::Instance->SaveData.totalLevels) return;
        Frames(60);  // the stars
        GP_UI_Manager* ui = GameManager::Instance->ui_manager.get();
        if (!TapButtonCalling({"Next"}) && ui) Engine::Guard(ui, "Next", [ui] { ui->Next(); });
        WaitUntil([&] { return !LevelInProgress(engine_); }, 30);
    }
}

}  // namespace tc::app
