#pragma once
// The engine: scenes, the live components, the frame loop, calls by name and
// routines, and the services of its world. Game code reaches the current engine
// through the static faces (Time, SceneManager, Settings, Component methods, ...).
// The current engine is one per thread: the newest one made there, or the one that
// last stepped or was made current. Several may live side by side.
//
// The frame, written once (Step):
//   1 time   2 input (Phase::Input)   3 OnFirstFrame   4 physics (Phase::Physics)
//   5 OnFrame   6 calls by name due, then routine resumptions   7 OnLateFrame
//   8 tweens (Phase::Tweens)   9 deferred destruction, pending scene load
//   10 render and audio (Phase::Render)
#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/ServiceMap.h"

namespace tc {
namespace detail {
struct EngineAccess;
}

struct TypeInfo;

enum class Phase { BeginFrame, Input, Physics, Tweens, Render, SceneUnloaded };

struct BuildEntry {
    std::string name;
    std::string file;  // resource path of the scene file
};

class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();  // throws when none exists on this thread
    static Engine* CurrentOrNull();
    // The static faces of this thread reach this engine from now on (Step does it too).
    void MakeCurrent();

    // One frame with this much real time passed (seconds).
    void Step(double realDelta);
    void StepFrames(int frames, double dt = 1.0 / 60);
    void StepSeconds(double seconds, double dt = 1.0 / 60);

    // Time
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void set_timeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    long long frameCount() const { return frame_; }

    // Scenes
    void SetBuildList(std::vector<BuildEntry> list) { buildList_ = std::move(list); }
    const std::vector<BuildEntry>& buildList() const { return buildList_; }
    // Prepares a scene's content from its file without attaching anything (it may
    // throw: the running scene then stays as it is); the returned step attaches the
    // prepared objects into the new, empty scene, which runs their hooks.
    using SceneBuilder = std::function<std::function<void(Scene&)>(const BuildEntry&)>;
    void SetSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
    Scene& activeScene();
    Scene& keptScene() { return *kept_; }
    // Replaces the current scene now (tests, start-up); hooks run as usual.
    void LoadSceneNow(int buildIndex);
    // An empty active scene (tests).
    Scene& NewEmptyScene(std::string name = "Test", int buildIndex = -1);
    // Deferred to the end of this frame (sync) or the frame after (async).
    void RequestLoad(int buildIndex, bool async, std::shared_ptr<AsyncOperation> op);
    int BuildIndexOf(std::string_view name) const;

    // Live components in creation order (destroyed ones drop out at the end of the frame).
    // Served from a list per registered type (each component is listed under its type
    // and that type's registered bases), so the cost follows the matches, not the
    // number of live components. A type the registry does not know, or a live
    // component of an unregistered class, falls back to a scan.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> r;
        ForEachObjectOfType<T>([&](T* t) { r.push_back(t); }, includeInactive);
        return r;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObjectOfType<T>(
            [&](T* t) {
                if (!found) found = t;
            },
            includeInactive);
        return found;
    }
    // The same walk without building a list: fn(T*) for each match, in creation
    // order. A component created by fn may or may not be visited.
    template <class T, class Fn>
    void ForEachObjectOfType(Fn&& fn, bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (const std::vector<IndexEntry>* list = IndexedList(detail::RegisteredType<T>())) {
                for (size_t i = 0; i < list->size(); ++i) {
                    Component* c = (*list)[i].component;
                    if (c && !c->destroyed() && (includeInactive || c->isActiveAndEnabled())) fn(static_cast<T*>(c));
                }
                return;
            }
        }
        for (size_t i = 0; i < live_.size(); ++i)
            if (Component* c = live_[i]; c && !c->destroyed())
                if (auto* t = dynamic_cast<T*>(c))
                    if (includeInactive || c->isActiveAndEnabled()) fn(t);
    }
    const std::vector<Component*>& liveComponents() const { return live_; }

    // Focus, pause and the low-memory notice, sent to every live component.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    void NotifyLowMemory();
    bool hasFocus() const { return focus_; }

    void AddPhaseHook(Phase phase, std::function<void()> fn);

    // The engine's services (settings, the log and trace bus, the wall clock, the
    // random numbers, the tweens, each module's per-engine state): one of each type
    // per engine, made on first use (from the engine when S takes one) and gone with
    // it, newest first, after its objects' destruction hooks. A fresh engine is a
    // fresh world. Main thread only; workers use SharedService.
    template <class S>
    S& Service() {
        if (S* s = FindService<S>()) return *s;
        std::shared_ptr<S> made;
        if constexpr (std::is_constructible_v<S, Engine&>)
            made = std::make_shared<S>(*this);
        else
            made = std::make_shared<S>();
        S& s = *made;
        services_->Add(std::move(made));
        return s;
    }
    // The service if it was made; never makes it.
    template <class S>
    S* FindService() const {
        return services_->Find<S>();
    }
    // Any thread: S of this thread's world, held while the pointer lives. On an
    // engine's thread that is the current engine's (made on first use); on a worker
    // (MainThread::RunOnWorker) the engine that started it, if S was made there.
    // Null without either.
    template <class S>
    static std::shared_ptr<S> SharedService() {
        if (Engine* e = CurrentOrNull()) {
            e->Service<S>();
            return e->services_->FindOwnShared<S>();  // read every frame: no lock
        }
        if (auto world = WorkerWorld()) return world->FindShared<S>();
        return nullptr;
    }
    // The services a worker thread started by this engine may reach.
    std::shared_ptr<const ServiceMap> world() const { return services_; }
    // Worker side: this thread belongs to that engine's world from now on.
    static void JoinWorld(std::shared_ptr<const ServiceMap> world);
    static std::shared_ptr<const ServiceMap> WorkerWorld();

    // Quit was requested (the window's close, a script's quit).
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Runs fn at an engine boundary: what escapes is logged with who and what.
    // A template, not std::function: hooks run through it every frame, and a
    // wrapped lambda would cost an allocation each time.
    template <class Fn>
    static void Guard(const Component* c, const char* what, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(c, what, e.what());
        } catch (...) {
            LogFailure(c, what, nullptr);
        }
    }

private:
    // The object model's way in, through detail::EngineAccess (core only).
    friend struct detail::EngineAccess;
    void RegisterComponent(Component* c);
    void ScheduleDestroy(GameObject* obj, float delay);
    void ScheduleDestroy(Component* c);
    void ActivateComponents(const std::vector<GameObject*>& objects);
    void DeactivateComponents(const std::vector<GameObject*>& objects);
    void ComponentEnabledChanged(Component& c, bool enabled);
    void AddCall(Component& c, const std::string& method, double delay, double rate);
    void CancelCalls(const Component& c, const std::string* method);
    bool IsCallPending(const Component& c, const std::string* method) const;
    void StartRoutine(Component& c, const std::shared_ptr<RoutineState>& s);
    void StopRoutine(const std::shared_ptr<RoutineState>& s);
    void StopRoutinesOf(const Component& c);
    static void MoveRoot(GameObject& obj, Scene& from, Scene& to);
    // Re-parents in the tree (Transform::SetParent) and runs activation changes.
    void Reparent(GameObject& obj, GameObject* newParent);
    static void LogFailure(const Component* c, const char* what, const char* error);

private:
    struct IndexEntry {
        unsigned long long seq;  // the component's registration order
        Component* component;    // null once destroyed, until the end of the frame
    };
    // The list for a registered type; null when a scan is needed instead.
    const std::vector<IndexEntry>* IndexedList(const TypeInfo* type) const;
    void AddToIndex(Component& c);
    void RemoveFromLive(Component& c);
    void RunFirstFrames();
    void RunCalls();
    void RunRoutines();
    void ResumeRoutine(const std::shared_ptr<RoutineState>& s);
    void ProcessDestroys();
    void DestroyNow(GameObject& obj);
    void DestroyComponentNow(Component& c);
    void UnloadScene(Scene& s);
    void DestroyScenes(std::initializer_list<Scene*> scenes);
    static void CollectActive(GameObject& obj, std::vector<GameObject*>& out);
    void CompactLive();
    void RunHooks(Phase p);
    void CallHook(Component* c, void (Component::*hook)(), const char* what);

    float deltaTime_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    long long frame_ = 0;
    bool focus_ = true;
    bool quit_ = false;
    bool inFrame_ = false;

    std::vector<BuildEntry> buildList_;
    SceneBuilder sceneBuilder_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;

    std::vector<Component*> live_;
    bool liveDirty_ = false;
    unsigned long long liveSeq_ = 0;
    std::unordered_map<const TypeInfo*, std::vector<IndexEntry>> index_;
    // Components whose class overrides OnFrame or OnLateFrame (or is not registered),
    // in registration order: the frame loop walks these, not every live component.
    std::vector<IndexEntry> ticking_;
    std::vector<std::vector<IndexEntry>*> indexDirty_;  // lists holding nulls, compacted with live_
    size_t unindexed_ = 0;  // live components of classes the registry does not know
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> awakeStack_;  // objects whose creation/activation hooks run now

    struct DestroyRequest {
        std::weak_ptr<Object> target;
        double due;  // scaled clock
        bool isComponent;
    };
    std::vector<DestroyRequest> destroys_;

    struct Call {
        std::weak_ptr<Object> target;
        const Component* raw;
        std::string method;
        double rate;  // <= 0: once
    };
    // By due time, then by order of scheduling.
    std::multimap<std::pair<double, unsigned long long>, Call> calls_;
    unsigned long long callSeq_ = 0;

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<RoutineState>> routineWalk_;  // RunRoutines' copy of routines_

    struct PendingLoad {
        int index;
        long long readyFrame;
        std::shared_ptr<AsyncOperation> op;
    };
    std::optional<PendingLoad> pendingLoad_;

    // A deque per phase: a hook added while the hooks run does not move those running.
    std::array<std::deque<std::function<void()>>, static_cast<size_t>(Phase::SceneUnloaded) + 1> hooks_;
    std::shared_ptr<ServiceMap> services_ = std::make_shared<ServiceMap>();
};

struct SceneInfo {
    std::string name;
    int buildIndex;
};

struct SceneManager {
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static SceneInfo GetActiveScene();
};

}  // namespace tc
