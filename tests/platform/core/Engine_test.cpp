/*
 * Checks the engine's frame loop and object lifetimes by letting small components write down what
 * happens to them and comparing the record with an expected order. Hooks go into the shared list
 * gEvents, while routines write to a log on their own component. Objects are usually built
 * detached, attached to the active scene, and then driven by Frames or Seconds, since deferred
 * work such as destruction, timed calls and requested scene loads happens only as frames pass.
 * Further tests cover destroyed references, failures inside hooks, scene changes and transform
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Reflection.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

// Shared by the recording components and kept between tests, so CoreTest empties it in SetUp. Many
// tests empty it again after building their objects, to compare only what follows.
std::vector<std::string> gEvents;

// Records every hook with the object's name.
class Recorder : public Component {
public:
    void OnCreate() override { Note("create"); }
    void OnActivate() override { Note("activate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        if (recordFrames) Note("frame");
    }
    void OnLateFrame() override {
        if (recordFrames) Note("late");
    }
    void OnDeactivate() override { Note("deactivate"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() { Note("ping"); }
    // Counts without writing to gEvents, which suits tests that need the number of calls and not
    // their order.
    void Tick() { ++ticks; }
    void Note(const std::string& what) { gEvents.push_back(gameObject().name() + ":" + what); }
    // Switches off the per-frame entries only, so that long runs don't bury the other hooks.
    bool recordFrames = true;
    int ticks = 0;
    // CallLater, CallRepeating and CancelCalls find methods by these names; a method not listed
    // here cannot be called that way.
    static void Reflect(TypeBuilder<Recorder>& t) { t.method("Ping", &Recorder::Ping).method("Tick", &Recorder::Tick); }
};

// Destroys its own object while being created: a duplicate singleton.
class SelfDestroyer : public Component {
public:
    void OnCreate() override {
        // Written before Destroy, so the entry is there whatever the destruction does next.
        gEvents.push_back("selfdestroyer:create");
        Destroy(&gameObject());
    }
    static void Reflect(TypeBuilder<SelfDestroyer>&) {}
};

// The frame loop visits only components whose class overrides a per-frame hook,
// wherever in the chain the override sits.
class Ticker : public Component {
public:
    void OnFrame() override { gEvents.push_back(gameObject().name() + ":frame"); }
    static void Reflect(TypeBuilder<Ticker>&) {}
};
class TickerHeir : public Ticker {  // inherits the override
public:
    // Declares the base class to the registry. TickerHeir has no OnFrame of its own, so it shows
    // whether an inherited override is noticed.
    static void Reflect(TypeBuilder<TickerHeir>& t) { t.base<Ticker>(); }
};
class LateOnly : public Component {
public:
    void OnLateFrame() override { gEvents.push_back(gameObject().name() + ":late"); }
    static void Reflect(TypeBuilder<LateOnly>&) {}
};
class Quiet : public Component {
public:
    static void Reflect(TypeBuilder<Quiet>&) {}
};
class UnlistedTicker : public Component {  // never registered
public:
    void OnFrame() override { gEvents.push_back(gameObject().name() + ":frame"); }
};

class CoreTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Registration follows the base SetUp and comes before any object is built, so that method
        // names can be looked up in the tests.
        Registry::AddComponent<Recorder>("Recorder");
        Registry::AddComponent<SelfDestroyer>("SelfDestroyer");
        gEvents.clear();
    }
    // root with two children, each with a Recorder, attached to the active scene.
    Ref<GameObject> MakeTree() {
        auto root = GameObject::CreateDetached("root");
        root->AddComponentDetached(std::make_shared<Recorder>());
        for (const char* n : {"a", "b"}) {
            auto ch = GameObject::CreateDetached(n);
            ch->AddComponentDetached(std::make_shared<Recorder>());
            ch->transform();
            GameObject::Attach(ch, engine->activeScene());
            // Passing false keeps the child's local pose instead of its world pose.
            ch->transform().SetParent(&root->transform(), false);
        }
        return GameObject::Attach(root, engine->activeScene());
    }
};

TEST_F(CoreTest, HookOrderFollowsTheWrittenRule) {
    auto root = GameObject::CreateDetached("root");
    root->AddComponentDetached(std::make_shared<Recorder>());
    auto child = GameObject::CreateDetached("child");
    child->AddComponentDetached(std::make_shared<Recorder>());
    // Build a detached tree by hand: parent before attaching.
    auto rootRef = GameObject::Attach(root, engine->activeScene());
    // The child is attached under a parent that is already in the scene, so its creation hooks
    // come after the parent's.
    auto childRef = GameObject::Attach(child, engine->activeScene(), &root->transform());
    Frames(1);
    rootRef->SetActive(false);
    rootRef->SetActive(true);
    // With frame entries off, the next frame would add only a second "first", which must not
    // happen after a mere reactivation.
    for (auto* r : rootRef->GetComponentsInChildren<Recorder>()) r->recordFrames = false;
    Frames(1);
    Destroy(rootRef);
    Frames(1);
    // Parents come before children in each phase, and a phase finishes for the whole tree before
    // the next begins: both "first" entries precede any "frame", and both "deactivate" entries
    // precede any "destroy".
    std::vector<std::string> want = {
        "root:create", "root:activate", "child:create", "child:activate",  // attach
        "root:first", "child:first",                                       // frame 1, before any OnFrame
        "root:frame", "child:frame", "root:late", "child:late",
        "root:deactivate", "child:deactivate",  // SetActive(false): parent first
        "root:activate", "child:activate",      // no second create, no second first frame
        "root:deactivate", "child:deactivate", "root:destroy", "child:destroy",  // end of frame 3
    };
    EXPECT_EQ(gEvents, want);
    EXPECT_FALSE(rootRef);
    // Only the root was destroyed by name; its child goes with it.
    EXPECT_FALSE(childRef);
}

TEST_F(CoreTest, ActivatingAnActiveObjectDoesNothing) {
    auto obj = MakeTree();
    gEvents.clear();
    obj->SetActive(true);
    obj->transform().GetChild(0).gameObject().SetActive(true);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(CoreTest, InactiveParentKeepsChildInactiveInHierarchy) {
    auto obj = MakeTree();
    auto& a = obj->transform().GetChild(0).gameObject();
    obj->SetActive(false);
    gEvents.clear();
    a.SetActive(false);
    a.SetActive(true);  // still under an inactive parent: no hooks
    EXPECT_TRUE(gEvents.empty());
    // The object's own flag is on, but it counts as active only when its ancestors are too. When
    // the parent returns, that flag is what brings the child back.
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(a.activeInHierarchy());
    obj->SetActive(true);
    EXPECT_TRUE(a.activeInHierarchy());
}

TEST_F(CoreTest, ObjectDestroyedDuringItsCreationGetsNoFurtherHooks) {
    auto g = GameObject::CreateDetached("dup");
    g->AddComponentDetached(std::make_shared<SelfDestroyer>());
    // The Recorder is added second, so the object is already marked for destruction when its turn
    // comes. It gets no creation hook and, never having been created, no deactivate or destroy
    // hook either.
    g->AddComponentDetached(std::make_shared<Recorder>());
    auto ref = GameObject::Attach(g, engine->activeScene());
    Frames(2);
    EXPECT_EQ(gEvents, std::vector<std::string>{"selfdestroyer:create"});
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, DisabledComponentGetsNoFrames) {
    auto obj = MakeTree();
    auto* r = obj->GetComponent<Recorder>();
    // Disabled before any frame has run, so the component has not had its first-frame hook yet.
    r->set_enabled(false);
    gEvents.clear();
    Frames(1);
    // Looks for the prefix only, because the children are still enabled and go on recording.
    for (auto& e : gEvents) EXPECT_EQ(e.rfind("root:", 0), std::string::npos) << e;
    r->set_enabled(true);
    gEvents.clear();
    Frames(1);
    // The first-frame hook was held back while the component was disabled, not lost, and still
    // comes before its first OnFrame.
    EXPECT_EQ(gEvents.front(), "root:first");
}

TEST_F(CoreTest, FramesReachEveryOverriderInCreationOrderAndNoOneElse) {
    Registry::AddComponent<Ticker>("Ticker");
    Registry::AddComponent<TickerHeir>("TickerHeir");
    Registry::AddComponent<LateOnly>("LateOnly");
    Registry::AddComponent<Quiet>("Quiet");
    struct Flags {
        const char* type;
        bool frame, late;
    };
    for (Flags f : {Flags{"Ticker", true, false}, Flags{"TickerHeir", true, false}, Flags{"LateOnly", false, true},
                    Flags{"Quiet", false, false}, Flags{"Recorder", true, true}}) {
        const TypeInfo* t = Registry::Find(f.type);
        ASSERT_NE(t, nullptr) << f.type;
        // Asks by type, without an object, which per-frame hooks a class overrides. TickerHeir
        // must answer as Ticker does.
        const FrameHooks hooks = Component::HooksOf(t->type);
        EXPECT_EQ(hooks.onFrame, f.frame) << f.type;
        EXPECT_EQ(hooks.onLateFrame, f.late) << f.type;
    }
    auto make = [&](const char* name, auto component) {
        auto g = GameObject::CreateDetached(name);
        g->AddComponentDetached(component);
        return GameObject::Attach(g, engine->activeScene());
    };
    auto q1 = make("q1", std::make_shared<Quiet>());
    auto a = make("a", std::make_shared<TickerHeir>());
    auto q2 = make("q2", std::make_shared<Quiet>());
    auto b = make("b", std::make_shared<LateOnly>());
    // Left out of the registry on purpose: the frame loop must find its override without a
    // registered type.
    auto c = make("c", std::make_shared<UnlistedTicker>());
    auto d = make("d", std::make_shared<Ticker>());
    Frames(1);
    // All OnFrame calls come before any OnLateFrame, so b is last although it was created before c
    // and d. Within each pass the order is that of creation, and the two Quiet objects leave no
    // trace.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a:frame", "c:frame", "d:frame", "b:late"}));

    // Gone, switched off, added later: the walk follows.
    Destroy(a.get());
    d->GetComponent<Ticker>()->set_enabled(false);
    // Lets a frame pass so that a is really destroyed and the walk has run once without d.
    Frames(1);
    gEvents.clear();
    auto e = make("e", std::make_shared<Ticker>());
    d->GetComponent<Ticker>()->set_enabled(true);
    Frames(1);
    // d is switched on again after e was made, yet keeps its place before it: the order follows
    // creation, not enabling.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c:frame", "d:frame", "e:frame", "b:late"}));
}

TEST_F(CoreTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto obj = MakeTree();
    Destroy(obj);
    EXPECT_TRUE(obj);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(engine->activeScene().roots().empty());
}

TEST_F(CoreTest, DestroyedReferenceTestsFalseAndThrowsOnEngineUse) {
    auto obj = MakeTree();
    // A Ref does not keep its component alive, so this one turns false together with the object.
    Ref<Recorder> rec(obj->GetComponent<Recorder>());
    Destroy(obj);
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(rec);
    // Memory released: nothing refers to the tree any more.
    EXPECT_EQ(obj.get(), nullptr);
    // The pointer inside is null by now, and use through the reference gives an EngineError that
    // can be caught instead of a crash.
    EXPECT_THROW(obj->SetActive(true), EngineError);
}

TEST_F(CoreTest, KeepHoldsFieldsOfADestroyedComponentReadable) {
    auto obj = MakeTree();
    // Unlike Ref, Keep holds on to the memory. It still tests false after the destruction, so a
    // caller can tell that the component is no longer part of the scene.
    Keep<Recorder> kept(obj->GetComponent<Recorder>());
    Destroy(obj);
    Frames(1);
    EXPECT_FALSE(kept);
    kept->ticks = 5;  // safe: the memory is kept
    EXPECT_EQ(kept->ticks, 5);
}

TEST_F(CoreTest, CallByNameRunsOnAnInactiveObject) {
    auto obj = MakeTree();
    auto* r = obj->GetComponent<Recorder>();
    r->CallLater("Ping", 0.5f);
    obj->SetActive(false);
    gEvents.clear();
    Seconds(0.6);
    // The object is inactive, so no frame entries mix in, and the timed call is the only thing
    // recorded.
    EXPECT_EQ(gEvents, std::vector<std::string>{"root:ping"});
}

TEST_F(CoreTest, DestructionCancelsCalls) {
    auto obj = MakeTree();
    obj->GetComponent<Recorder>()->CallLater("Ping", 0.5f);
    Destroy(obj);
    Seconds(1);
    // The list also holds creation, frame and destruction entries, so only the absence of the ping
    // is checked.
    for (auto& e : gEvents) EXPECT_NE(e, "root:ping");
}

TEST_F(CoreTest, RepeatingCallShorterThanAFrameRunsEveryDueCall) {
    auto obj = MakeTree();
    auto* r = obj->GetComponent<Recorder>();
    r->recordFrames = false;
    // The first call is due at 2 seconds and the rest every 0.02 after it. Nothing may run by 1.9,
    // and by 3.0 there should be about 1 / 0.02 = 50 calls. A loop making at most one call per
    // frame would fall short whenever a frame is longer than the interval. The tolerance of 1
    // allows for calls falling on either end.
    r->CallRepeating("Tick", 2.0f, 0.02f);
    Seconds(1.9);
    EXPECT_EQ(r->ticks, 0);
    Seconds(1.1);
    EXPECT_NEAR(r->ticks, 50, 1);
    r->CancelCalls("Tick");
    int n = r->ticks;
    Seconds(0.5);
    EXPECT_EQ(r->ticks, n);
    EXPECT_FALSE(r->IsCallPending("Tick"));
}

TEST_F(CoreTest, CancelRemovesACallDueLaterInTheSameFrame) {
    auto obj = MakeTree();
    auto* r = obj->GetComponent<Recorder>();
    // Both due in the same frame; the first cancels the second.
    struct Canceller : Component {
        Recorder* target = nullptr;
        void Cancel() { target->CancelCalls("Tick"); }
        static void Reflect(TypeBuilder<Canceller>& t) { t.method("Cancel", &Canceller::Cancel); }
    };
    Registry::AddComponent<Canceller>("Canceller");
    auto* c = obj->AddComponent<Canceller>();
    c->target = r;
    c->CallLater("Cancel", 0.1f);
    r->CallLater("Tick", 0.105f);
    // One frame of 0.2 seconds passes both 0.1 and 0.105. Calls run in order of due time, and each
    // must be checked for cancellation just before it runs, not gathered once at the start of the
    // frame.
    Frames(1, 0.2);
    EXPECT_EQ(r->ticks, 0);
}

TEST_F(CoreTest, UnknownMethodNameIsLoggedNotCalled) {
    auto obj = MakeTree();
    obj->GetComponent<Recorder>()->CallLater("NoSuchMethod", 0.1f);
    // No frame has passed, so the name is looked up when the call is requested and not when it
    // falls due.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "NoSuchMethod"));
}

TEST_F(CoreTest, TimeScaleZeroFreezesScaledCallsButNotRealClock) {
    auto obj = MakeTree();
    auto* r = obj->GetComponent<Recorder>();
    r->recordFrames = false;
    r->CallLater("Tick", 0.5f);
    Time::set_timeScale(0);
    // Both clocks are noted after the scale is set to 0; from here only the unscaled one may move.
    double t0 = Time::time(), rt0 = Time::unscaledTime();
    Seconds(1);
    EXPECT_EQ(r->ticks, 0);
    EXPECT_DOUBLE_EQ(Time::time(), t0);
    EXPECT_NEAR(Time::unscaledTime() - rt0, 1.0, 1e-6);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::set_timeScale(1);
    // The call waited through the frozen second with its full 0.5 still to go, so 0.6 seconds of
    // scaled time is enough to run it.
    Seconds(0.6);
    EXPECT_EQ(r->ticks, 1);
}

// ---- routines ----

class Runner : public Component {
public:
    std::vector<std::string> log;
    // Holds a routine so that a test can stop it and start it again later.
    Routine stored;
    // Each letter marks one stretch between waits, so the log shows how far the routine has come.
    Routine Steps() {
        log.push_back("a");
        co_await WaitForSeconds(1);
        log.push_back("b");
        co_await WaitForSeconds(1);
        log.push_back("c");
    }
    Routine RealSteps() {
        log.push_back("r0");
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("r1");
    }
    Routine SelfDeactivating() {
        log.push_back("before");
        gameObject().SetActive(false);
        log.push_back("after");  // the stretch goes on to the next wait
        // The object is already inactive when this wait is reached, so the routine ends here.
        // Activating the object again does not revive it, and "never" stays out of the log.
        co_await NextFrame();
        log.push_back("never");
    }
    Routine NullWait() {
        // An empty optional stands for a wait object that was never made. Awaiting it must neither
        // fail nor go on at once.
        std::optional<WaitForSeconds> notYet;
        co_await notYet;
        log.push_back("one frame later");
    }
    Routine Throws() {
        // The wait moves the throw to a later frame, so the error comes up while the engine
        // resumes the routine and not inside StartRoutine.
        co_await NextFrame();
        throw EngineError("boom");
    }
    static void Reflect(TypeBuilder<Runner>&) {}
};

class RoutineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Registry::AddComponent<Runner>("Runner");
        obj = GameObject::Create("runner");
        runner = obj->AddComponent<Runner>();
    }
    Ref<GameObject> obj;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenByScaledTime) {
    runner->StartRoutine(runner->Steps());
    // No frame has run yet: StartRoutine itself carries the routine to its first wait.
    EXPECT_EQ(runner->log, std::vector<std::string>{"a"});
    // Slightly more than the 1-second wait, so that a small rounding in the summed frame times
    // cannot leave it just short.
    Seconds(1.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
    Seconds(1.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivated) {
    runner->StartRoutine(runner->Steps());
    obj->SetActive(false);
    // Reactivation comes at once, before any frame, and the routine is still gone. Deactivating
    // ends it on the spot rather than at the next resume.
    obj->SetActive(true);
    Seconds(3);
    EXPECT_EQ(runner->log, std::vector<std::string>{"a"});
}

TEST_F(RoutineTest, SelfDeactivationFinishesTheStretchThenNeverResumes) {
    runner->StartRoutine(runner->SelfDeactivating());
    obj->SetActive(true);
    Frames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineTest, StoppedAndRerunRoutineDropsTheRestOfItsWait) {
    runner->stored = runner->StartRoutine(runner->Steps());
    Seconds(0.3);
    runner->StopRoutine(runner->stored);
    Seconds(2);
    EXPECT_EQ(runner->log, std::vector<std::string>{"a"});
    // Stopped 0.3 seconds into a 1-second wait. Starting the same routine again drops the
    // remaining 0.7 and runs the next stretch immediately, so "b" appears without a frame in
    // between.
    runner->StartRoutine(runner->stored);  // goes on after the wait it stopped in
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndStartsNothing) {
    obj->SetActive(false);
    runner->StartRoutine(runner->Steps());
    // Calling Steps() only creates the routine; its body runs when it is started. A refused start
    // therefore leaves even the "a" out.
    EXPECT_TRUE(runner->log.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsNotRealOnes) {
    Time::set_timeScale(0);
    runner->StartRoutine(runner->Steps());
    runner->StartRoutine(runner->RealSteps());
    Seconds(2);
    // In 2 seconds of real time the half-second real wait ends and writes "r1", while the scaled
    // wait never gets past "a".
    EXPECT_EQ(runner->log, (std::vector<std::string>{"a", "r0", "r1"}));
}

TEST_F(RoutineTest, AWaitObjectNotMadeYetCountsAsOneFrame) {
    runner->StartRoutine(runner->NullWait());
    EXPECT_TRUE(runner->log.empty());
    Frames(1);
    EXPECT_EQ(runner->log, std::vector<std::string>{"one frame later"});
}

TEST_F(RoutineTest, AFailureInsideIsLoggedWithItsComponent) {
    runner->StartRoutine(runner->Throws(), "Throws");
    Frames(2);
    // The message names the component's class and its object's path, which is what leads a reader
    // of the log to the failing routine.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Runner on '/runner'"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "boom"));
}

// ---- failures at boundaries ----

class Dangler : public Component {
public:
    Ref<GameObject> other;
    int frames = 0;
    void OnFrame() override {
        ++frames;
        // Throws from inside a frame hook, where no test code can catch it; the engine has to
        // contain it.
        other->SetActive(true);  // throws once `other` is gone
    }
    static void Reflect(TypeBuilder<Dangler>&) {}
};

TEST_F(CoreTest, HookOnADestroyedReferenceLogsOnceAndTheFrameGoesOn) {
    Registry::AddComponent<Dangler>("Dangler");
    auto target = GameObject::Create("target");
    auto holder = GameObject::Create("holder");
    auto* d = holder->AddComponent<Dangler>();
    d->other = target;
    // Built after the holder, so its OnFrame comes later in the walk and shows that the failure
    // did not end the frame.
    auto after = MakeTree();
    Frames(1);
    Destroy(target);
    Frames(1);
    // The target was still there during the previous frame and went at its end. Clearing now means
    // that the one error counted below comes from the first frame without it.
    Log::ClearCaptured();
    gEvents.clear();
    Frames(1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Dangler on '/holder'.OnFrame"));
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "root:frame"), gEvents.end());  // others go on
}

// ---- scenes ----

TEST_F(CoreTest, LoadedSceneRunsEveryCreationBeforeAnyFirstFrame) {
    engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
    // Building has two stages: this function prepares detached objects, and the function it
    // returns attaches them to the new scene. Errors in the first stage can thus come up before
    // the running scene is touched.
    engine->SetSceneBuilder([](const BuildEntry&) {
        std::vector<std::shared_ptr<GameObject>> roots;
        for (const char* n : {"x", "y", "z"}) {
            auto g = GameObject::CreateDetached(n);
            g->AddComponentDetached(std::make_shared<Recorder>());
            roots.push_back(g);
        }
        // Copies the list into the returned function, because `roots` is gone by the time the
        // engine calls it.
        return [roots](Scene& s) {
            for (auto& r : roots) GameObject::Attach(r, s);
        };
    });
    SceneManager::LoadScene("Menu");
    Frames(1);  // the load happens at the end of this frame
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    gEvents.erase(std::remove_if(gEvents.begin(), gEvents.end(),
                                 [](auto& e) { return e.find(":frame") != std::string::npos || e.find(":late") != std::string::npos; }),
                  gEvents.end());
    Frames(1);
    // Three objects with a create and an activate entry each fill places 0 to 5, so the three
    // first-frame entries are at 6 to 8.
    std::vector<std::string> firsts(gEvents.begin() + 6, gEvents.begin() + 9);
    EXPECT_EQ(std::vector<std::string>(gEvents.begin(), gEvents.begin() + 6),
              (std::vector<std::string>{"x:create", "x:activate", "y:create", "y:activate", "z:create", "z:activate"}));
    EXPECT_EQ(firsts, (std::vector<std::string>{"x:first", "y:first", "z:first"}));
    auto scenes = Trace::EventsOf("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Menu");
}

TEST_F(CoreTest, AsyncLoadCompletesAtTheEndOfTheFrameAfterTheRequest) {
    engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
    engine->SetSceneBuilder([](const BuildEntry&) { return [](Scene&) {}; });
    auto op = SceneManager::LoadSceneAsync(1);
    Frames(1);
    // Not done after one frame, whereas LoadScene finishes at the end of the frame in which it was
    // asked for.
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(CoreTest, KeptObjectsSurviveSceneLoads) {
    engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
    engine->SetSceneBuilder([](const BuildEntry&) { return [](Scene&) {}; });
    auto kept = GameObject::Create("kept");
    auto gone = GameObject::Create("gone");
    KeepAcrossLoads(*kept);
    // Loads on the spot with no frame needed, so the results can be checked on the next line.
    engine->LoadSceneNow(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameObject::Find("/kept"), kept.get());
}

// An unloading scene deactivates every object before it destroys any: a deactivation
// hook on one root still finds the roots before it in place.
TEST_F(CoreTest, AnUnloadingSceneDeactivatesEveryObjectBeforeDestroyingAny) {
    engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
    engine->SetSceneBuilder([](const BuildEntry&) { return [](Scene&) {}; });
    // The returned reference can be dropped, because the scene keeps its objects alive.
    MakeTree();
    GameObject::Create("second")->AddComponent<Recorder>();
    gEvents.clear();
    engine->LoadSceneNow(1);
    const std::vector<std::string> want = {
        "root:deactivate", "a:deactivate", "b:deactivate", "second:deactivate",
        "root:destroy",    "a:destroy",    "b:destroy",    "second:destroy",
    };
    EXPECT_EQ(gEvents, want);
}

TEST_F(CoreTest, FailedScenePreparationLeavesTheRunningSceneAlone) {
    engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
    engine->SetSceneBuilder([](const BuildEntry&) -> std::function<void(Scene&)> { throw EngineError("bad file"); });
    auto obj = MakeTree();
    // Preparation fails before anything is unloaded. LoadSceneNow hands the error to its caller,
    // and the old scene keeps its single root.
    EXPECT_THROW(engine->LoadSceneNow(1), EngineError);
    EXPECT_TRUE(obj);
    EXPECT_EQ(engine->activeScene().roots().size(), 1u);
}

// ---- transforms ----

TEST_F(CoreTest, SetParentKeepsOrResetsTheWorldPose) {
    // The parent stands at (10, 0), turned 90 degrees and scaled by 2. With true, `a` keeps its
    // world position and its local one is worked out: (10, 2) less (10, 0) is (0, 2), turned back
    // (2, 0), halved (1, 0). With false, `b` keeps its local (1, 0) and the same steps run the
    // other way: doubled (2, 0), turned (0, 2), moved to (10, 2).
    auto parent = GameObject::Create("p");
    parent->transform().set_position({10, 0, 0});
    parent->transform().set_localEulerAngles({0, 0, 90});
    parent->transform().set_localScale({2, 2, 1});
    auto a = GameObject::Create("a");
    a->transform().set_position({10, 2, 0});
    a->transform().SetParent(&parent->transform(), true);
    Vector3 wp = a->transform().position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.y, 2, 1e-4);
    EXPECT_NEAR(a->transform().localPosition().x, 1, 1e-4);  // (0,2) rotated back by 90, halved
    auto b = GameObject::Create("b");
    b->transform().set_position({1, 0, 0});
    b->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 2, 1e-4);
    EXPECT_NEAR(b->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(CoreTest, SiblingIndexGetAndSet) {
    auto obj = MakeTree();
    Transform& b = obj->transform().GetChild(1);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    // Moving b to the front pushes a back to place 1, so the indices stay without gaps.
    b.SetSiblingIndex(0);
    EXPECT_EQ(obj->transform().GetChild(0).gameObject().name(), "b");
    EXPECT_THROW(obj->transform().GetChild(5), EngineError);
}

TEST(QuaternionTest, EulerRoundTrips) {
    struct Case {
        Vector3 in;
    };
    for (Case c : {Case{{0, 0, 0}}, Case{{0, 0, 90}}, Case{{0, 0, 350}}, Case{{30, 45, 60}}, Case{{0, 180, 0}}}) {
        Vector3 out = Quaternion::Euler(c.in).eulerAngles();
        // Compares the rotations and not the angles, since different sets of Euler angles can
        // describe the same rotation.
        Quaternion a = Quaternion::Euler(c.in), b = Quaternion::Euler(out);
        EXPECT_LT(Quaternion::Angle(a, b), 0.01f) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // Angles are reported as positive values, so -90 comes back as 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).eulerAngles().z, 270, 1e-3);
}

}  // namespace
}  // namespace tc

namespace tc {
namespace {

// Looks for a root named "later" while being created.
class Finder : public Component {
public:
    bool found = false;
    void OnCreate() override { found = GameObject::Find("/later") != nullptr; }
    static void Reflect(TypeBuilder<Finder>&) {}
};

TEST_F(CoreTest, EveryRootOfASceneIsInPlaceBeforeTheFirstCreationHook) {
    Registry::AddComponent<Finder>("Finder");
    auto first = GameObject::CreateDetached("first");
    auto* f = static_cast<Finder*>(first->AddComponentDetached(std::make_shared<Finder>()));
    auto later = GameObject::CreateDetached("later");
    // Finder sits on the first object in the list, so its hook finds "/later" only if both roots
    // are placed before any creation hook runs.
    GameObject::AttachAll({first, later}, engine->activeScene());
    EXPECT_TRUE(f->found);
}

TEST_F(CoreTest, ARequestedSceneThatFailsToLoadIsLoggedAndTheSceneStays) {
    engine->SetBuildList({{"Zero", ""}, {"Menu", ""}});
    engine->SetSceneBuilder([](const BuildEntry&) -> std::function<void(Scene&)> { throw EngineError("Menu.json: $.roots: bad"); });
    auto obj = MakeTree();
    SceneManager::LoadScene(1);
    // The load was only requested, so its error has no caller to go to when the work is done at
    // the end of a frame. It goes to the log with the scene's index, and the old scene carries on.
    Frames(2);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot load scene 1: Menu.json: $.roots: bad"));
}

}  // namespace
}  // namespace tc
