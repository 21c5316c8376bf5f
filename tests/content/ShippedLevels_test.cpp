// The shipped levels as a person meets them. The solver plays each level from the
// gameplay scene; as every step begins, before the solver acts on it, the test looks at
// what a player would: once the start zoom and any fade are over, the tray instrument or
// the level's item and the step's drop target lie inside the camera's view, and each is
// the topmost collider at its point with no user interface over it; a Click step's tap
// point is in view; when the step asks for the hand, the hand is shown and its timer runs
// (pulse) or it travels (move). Each tick of the task bar lands on a pending slot. While
// an eye is tested, no chart reads sharp before its right lens is on; a strip of items
// offers its Apply no more once its step is done.
//
// With TC_STEP_SHOTS=DIR set, every step is photographed there as it is checked
// (levelNN_stepK.png): tools/level-shots.sh --steps runs this test for the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PointerDriver.h"
#include "app/Solver.h"
#include "platform/core/Trace.h"
#include "support/ShippedGame.h"
#include "level/DragItemHandler.h"
#include "level/GameManager.h"
#include "level/HelpingHand.h"
#include "level/Level_Manager.h"
#include "level/Step.h"
#include "level/TaskBar.h"
#include "persistence/General_Manager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInput.h"
#include "screens/GP_UI_Manager.h"
#include "substeps/CheckEyeSight.h"
#include "substeps/ItemScroller.h"
#include "substeps/ItemSelectionSubStep.h"

namespace tc {
namespace {

std::string Str(Vector2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

class ShippedLevels : public test::ShippedGame, public ::testing::WithParamInterface<int> {
protected:
    void OpenLevel(int number) {
        General_Manager::Instance->SaveData.levelsUnlocked = General_Manager::Instance->SaveData.totalLevels;
        General_Manager::Instance->currentLevelNo = number - 1;
        engine_.LoadSceneNow(2);
    }
    // What covers a viewport pixel: the user interface's topmost target, or nothing.
    static std::string CoveredBy(Vector2 screen) {
        Graphic* g = UiInput::Raycast(screen);
        return g ? g->gameObject().name() : "";
    }
    static Vector2 ScreenOf(Vector2 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(Vector3{world.x, world.y, 0});
        return {s.x, s.y};
    }
    static bool InView(Vector2 world) {
        Camera& cam = *Camera::main();
        Vector3 c = cam.transform().position();
        const float h = cam.orthographicSize, w = h * cam.aspect();
        return std::abs(world.x - c.x) <= w && std::abs(world.y - c.y) <= h;
    }
    // A player's finger on `g` (its collider's centre) reaches it: in view, drawn, no
    // interface over it, and the topmost collider there apart from `besides`.
    static void ExpectReachable(GameObject& g, const std::string& what, const GameObject* besides = nullptr) {
        SCOPED_TRACE(what + " '" + g.name() + "'");
        auto* col = g.GetComponent<Collider2D>();
        ASSERT_TRUE(col && col->isActiveAndEnabled() && g.activeInHierarchy()) << "no live collider";
        const Vector2 p = col->worldCenter();
        EXPECT_TRUE(InView(p)) << "at " << Str(p) << " outside the camera's view";
        EXPECT_EQ(CoveredBy(ScreenOf(p)), "") << "covered at " << Str(p);
        if (auto* r = g.GetComponent<SpriteRenderer>()) {
            EXPECT_TRUE(r->isActiveAndEnabled() && r->sprite && r->color.a > 0) << "not drawn";
        }
        const GameObject* top = nullptr;
        for (Collider2D* c : Physics2D::OverlapPointAll(p))
            if (&c->gameObject() != besides) {
                top = &c->gameObject();
                break;
            }
        EXPECT_EQ(top, &g) << "not the topmost collider at " << Str(p) << (top ? ": '" + top->name() + "' is" : "");
    }

    // Runs as each step begins, inside the solver's frame: the test takes frames of its own
    // before the solver acts on the step.
    void CheckStep(Step& step, int number) {
        GameManager& gm = *GameManager::Instance;
        SCOPED_TRACE("level " + std::to_string(GetParam()) + ", step " + std::to_string(number) + " '" + step.name() + "'");
        // The start zoom, or a zoom's fade, first: a person sees the step once the screen shows it.
        Frames(number == 1 ? 1.4 : 0.75);
        auto fading = [&] {
            GameObject* fade = gm.ui_manager->Fade_Img ? &gm.ui_manager->Fade_Img->gameObject() : nullptr;
            return fade && fade->activeInHierarchy() && gm.ui_manager->Fade_Img->drawColor().a >= 0.5f;
        };
        for (int i = 0; i < 200 && fading(); ++i) Frames(kDt);
        ASSERT_FALSE(fading());
        ASSERT_TRUE(step.gameObject().activeInHierarchy());
        ExpectFinishedPickersClosed();
        if (backend_->takesScreenshots()) {
            char name[32];
            std::snprintf(name, sizeof name, "level%02d_step%d", GetParam(), number);
            backend_->Shot(name);
        }

        GameObject* instrument = step._input == InputType::Auto ? &gm.dragItemHandler->gameObject() : nullptr;
        if (instrument) ExpectReachable(*instrument, "the tray instrument");
        if (step._input == InputType::Drag) {
            int items = 0;
            for (DragItemHandler* d : engine_.FindObjectsOfType<DragItemHandler>(false))
                if (d != gm.dragItemHandler.get() && d->GetComponent<Collider2D>()) {
                    ExpectReachable(d->gameObject(), "the item to drag");
                    ++items;
                }
            EXPECT_GT(items, 0) << "a Drag step with nothing to drag";
        }
        if (step._input != InputType::Click) {
            int targets = 0;
            for (Collider2D* c : step.gameObject().GetComponentsInChildren<Collider2D>(false))
                if (c->gameObject().tag() == "TaskCollider") {
                    ExpectReachable(c->gameObject(), "the drop target", instrument);
                    ++targets;
                }
            EXPECT_GT(targets, 0) << "nothing to drop on";
        } else if (step.IsHelpHand) {
            const Vector2 at{step.FromPos.x, step.FromPos.y};
            EXPECT_TRUE(InView(at)) << "the tap point " << Str(at) << " outside the camera's view";
        }

        if (!step.IsHelpHand) return;
        HelpingHand& hand = *gm.Hand;
        ASSERT_TRUE(hand.gameObject().activeInHierarchy()) << "the hand is not shown";
        auto* r = hand.GetComponent<SpriteRenderer>();
        EXPECT_TRUE(r && r->isActiveAndEnabled()) << "the hand is not drawn";
        std::set<float> timers;
        const Vector3 start = hand.transform().position();
        float moved = 0;
        for (int i = 0; i < 10; ++i) {
            Frames(kDt);
            timers.insert(hand.timer);
            moved = std::max(moved, Vector3::Distance(hand.transform().position(), start));
        }
        if (step.changeScale)
            EXPECT_GE(timers.size(), 8u) << "the pulse stands still (timer " << *timers.begin() << ")";
        else
            EXPECT_GT(moved, 0.3f) << "the hand does not travel";
    }

    // Each frame: a tick of the task bar must land on a slot still pending.
    void WatchTaskBar() {
        TaskBar* bar = engine_.FindObjectOfType<TaskBar>(true);
        if (!bar) return;
        if (bar->currenttask == lastTask_ + 1) {
            ++ticks_;
            EXPECT_TRUE(pending_.at(static_cast<size_t>(lastTick_))) << "tick " << bar->currenttask << " on slot " << lastTick_ << ", already ticked";
        }
        lastTask_ = bar->currenttask;
        lastTick_ = bar->TickIndx;
        pending_.clear();
        for (auto& slot : bar->TaskChecks) pending_.push_back(slot->transform().GetChild(0).gameObject().activeSelf());
    }

    // While an eye is tested (its lenses out, the right one not yet on), no chart in view
    // reads sharp: a second eye starts on a blurred chart, not on the one the first left.
    void WatchEyeTests() {
        for (CheckEyeSight* test : engine_.FindObjectsOfType<CheckEyeSight>()) {
            if (!test->isActiveAndEnabled() || test->IsSubStepCompleted() || test->ObjectToActivate_OnStart.empty() ||
                !test->ObjectToActivate_OnStart.front() || !test->ObjectToActivate_OnStart.front()->activeInHierarchy())
                continue;
            for (SpriteRenderer* r : engine_.FindObjectsOfType<SpriteRenderer>())
                if (r->isActiveAndEnabled() && r->sprite == test->eChart_clear.at(0) && sharpSeen_.insert(&r->gameObject()).second)
                    ADD_FAILURE() << "level " << GetParam() << ": '" << test->gameObject().name() << "' runs while '"
                                  << r->gameObject().name() << "' reads sharp";
        }
    }

    // A strip of items whose step is done takes no more taps on its Apply.
    void WatchPickers() {
        for (ItemSelectionSubStep* s : engine_.FindObjectsOfType<ItemSelectionSubStep>())
            if (s->isActiveAndEnabled()) pickers_.insert(s);
    }
    void ExpectFinishedPickersClosed() {
        for (ItemSelectionSubStep* s : pickers_) {
            if (!s->_parent || s->_parent->gameObject().activeInHierarchy()) continue;
            for (const Ref<GameObject>& o : s->ObjectToActivate_OnStart) {
                auto* strip = o ? o->GetComponent<ItemScroller>() : nullptr;
                if (!strip || !strip->applyBtn || !strip->applyBtn->activeInHierarchy()) continue;
                Graphic* hit = UiInput::Raycast(ScreenRect(*strip->applyBtn).center());
                bool onApply = false;
                for (GameObject* g = hit ? &hit->gameObject() : nullptr; g; g = g->parentObject()) onApply |= g == strip->applyBtn.get();
                EXPECT_FALSE(onApply) << "'" << o->name() << "' still offers Apply after its step";
            }
        }
    }

    std::set<ItemSelectionSubStep*> pickers_;
    std::set<const GameObject*> sharpSeen_;
    int lastTask_ = 0, lastTick_ = 0, ticks_ = 0;
    std::vector<bool> pending_;
};

class ShippedLevelsInOneScene : public test::ShippedGame {};

TEST_P(ShippedLevels, EveryPickIsInViewAndTopmostWithItsHandAndEveryTickLandsOnAPendingSlot) {
    OpenLevel(GetParam());
    Step* seen = nullptr;
    int steps = 0;
    bool checking = false;
    app::Solver solver(engine_, [&] {
        loop_->Frame();
        WatchTaskBar();
        WatchEyeTests();
        WatchPickers();
        GameManager* gm = GameManager::Instance.get();
        Step* s = gm && !gm->IsGamePlayHalted ? gm->currentStep.get() : nullptr;
        if (checking || !s || s == seen || !s->gameObject().activeInHierarchy()) return;
        seen = s;
        checking = true;
        CheckStep(*s, ++steps);
        checking = false;
    });
    ASSERT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);
    const int total = GameManager::Instance->current_Level->totalTask;
    EXPECT_EQ(steps, total);
    std::printf("level %d: %d steps, %.1f s of %.0f\n", GetParam(), steps, GameManager::Instance->current_Level->timeToComplete - GameManager::Instance->TotalTime, GameManager::Instance->current_Level->timeToComplete);
    EXPECT_EQ(ticks_, total);
    EXPECT_EQ(engine_.FindObjectOfType<TaskBar>(true)->totalTask, total);
}

// A level picked on the in-level panel after a win loads in the same scene: its task bar
// starts over with five pending slots and counts the new level's steps.
TEST_F(ShippedLevelsInOneScene, ALevelPickedAfterAWinStartsWithFivePendingSlots) {
    General_Manager::Instance->SaveData.levelsUnlocked = 12;
    General_Manager::Instance->currentLevelNo = 4;  // level 5: six steps
    engine_.LoadSceneNow(2);
    app::Solver solver(engine_, [&] { loop_->Frame(); });
    ASSERT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);
    TaskBar& bar = *engine_.FindObjectOfType<TaskBar>(true);
    auto pending = [&] {
        int n = 0;
        for (auto& slot : bar.TaskChecks) n += slot->transform().GetChild(0).gameObject().activeSelf();
        return n;
    };
    EXPECT_EQ(pending(), 0);  // six ticks on five slots, the strip scrolled once
    Frames(1);
    Tap(At("GameplayUI/Complete/Panel/Levels"));
    Frames(1);
    GP_UI_Manager& ui = *GP_UI_Manager::instance;
    ASSERT_TRUE(ui.Level_P && ui.Level_P->gameObject().activeInHierarchy()) << "the in-level panel did not open";
    Tap(Find(ui.Level_P->gameObject(), "Scroll/Content/Level12"));
    Frames(2 + 1 + 1.5);  // the loading screen, Sub_Start, then the start 1 s later
    ASSERT_EQ(GameManager::Instance->current_Level->totalTask, 9);
    EXPECT_FALSE(GameManager::Instance->IsGamePlayHalted);
    EXPECT_EQ(pending(), 5);
    EXPECT_EQ(bar.currenttask, 0);
    EXPECT_EQ(bar.TickIndx, 0);
    EXPECT_EQ(bar.totalTask, 9);
}

// Each way out of the fail panel leaves behind the loading screen, and that screen shows
// over the panel from the tap on: a player who still saw "Time's Up!" would tap again.
TEST_F(ShippedLevelsInOneScene, EachWayOutOfTheFailPanelShowsTheLoadingScreenOverIt) {
    auto rootOf = [](GameObject* g) {
        while (g && g->parentObject()) g = g->parentObject();
        return g ? g->name() : std::string("nothing");
    };
    for (const char* button : {"Skip", "Restart", "Home"}) {
        SCOPED_TRACE(button);
        General_Manager::Instance->currentLevelNo = 0;
        engine_.LoadSceneNow(2);
        Frames(2);
        GameManager::Instance->TotalTime = 0.05f;  // the countdown runs out
        Frames(1.5);
        ASSERT_TRUE(GP_UI_Manager::instance->fail) << "no fail panel";
        app::PointerDriver pointer(engine_, [&] { loop_->Frame(); });
        pointer.Tap(At(std::string("Fail/Panel/") + button));
        Frames(0.2);
        ASSERT_EQ(engine_.activeScene().buildIndex(), 2) << "left before the loading screen was seen";
        const Vector2 centre{Screen::width() / 2.0f, Screen::height() / 2.0f};
        EXPECT_EQ(rootOf(Input::TargetAt(centre).object), "Loading");
        Frames(2.5);
    }
}

// Leaving a level for the menu tears the gameplay scene down whole: the loading screen's
// hide, which resets the task bar, finds the bar still there, and nothing on the way warns.
TEST_F(ShippedLevelsInOneScene, LeavingALevelForTheMenuWarnsOfNothing) {
    struct Way {
        const char* name;
        bool winFirst;
        std::vector<const char*> taps;
    };
    const Way ways[] = {
        {"won, then Home", true, {"GameplayUI/Complete/Panel/Home"}},
        {"paused, then Home", false, {"GameplayUI/HUD/Pause", "GameplayUI/Pause/Panel/Home"}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        General_Manager::Instance->currentLevelNo = 0;
        engine_.LoadSceneNow(2);
        Frames(5);  // the loading screen, the start, its fade
        Log::ClearCaptured();
        if (way.winFirst) {
            app::Solver solver(engine_, [&] { loop_->Frame(); });
            ASSERT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);
            Frames(1);
        }
        app::PointerDriver pointer(engine_, [&] { loop_->Frame(); });
        for (const char* path : way.taps) {
            pointer.Tap(At(path));
            Frames(1);
        }
        for (int i = 0; i < static_cast<int>(10 / kDt) && engine_.activeScene().name() != "Menu"; ++i) loop_->Frame();
        ASSERT_EQ(engine_.activeScene().name(), "Menu");
        Frames(1);
        std::vector<std::string> warnings;
        for (const LogLine& line : Log::Captured())
            if (line.level != LogLevel::Log) warnings.push_back(line.msg);
        EXPECT_EQ(warnings, std::vector<std::string>{});
    }
}

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(std::filesystem::path(TC_SOURCE_DIR) / "assets/Levels" / (std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

INSTANTIATE_TEST_SUITE_P(Level, ShippedLevels, ::testing::Range(1, ShippedLevelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

}  // namespace
}  // namespace tc
