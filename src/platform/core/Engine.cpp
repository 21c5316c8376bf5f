/*
 * Runs a world of scenes, game objects and components one frame at a time. Step advances the
 * clocks, then runs phase hooks, component hooks, timed calls and routines in a fixed order, and
 * leaves destruction and scene loading to the end of the frame. Component hooks can change the
 * world while it is being walked, so loops go by index or over copies, and removed components
 * leave null slots that CompactLive closes later. User code is run through Guard, which ties a
 * failure to a component and a name. The current engine is kept per thread, and a step makes its
 * own engine current.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Trace.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {
namespace {
// Per thread, so that a worker never reaches an engine's objects and two engines
// may each run on a thread of their own.
thread_local Engine* tCurrent = nullptr;
thread_local std::shared_ptr<const ServiceMap> tWorld;
constexpr float kMaxDeltaTime = 1.0f / 3.0f;  // a long stall must not make scaled time jump

// Accepts null because removed components leave null slots in the lists being walked.
bool Alive(const Component* c) { return c && !c->destroyed(); }
}  // namespace

Engine::Engine() {
    detail::RegisterCoreTypes();
    tCurrent = this;
    Log::BindMainThread();  // the bus is made first, so that it goes last
    // Index -1 is also what BuildIndexOf returns for an unknown name, so neither starting scene
    // can be mistaken for an entry of the build list.
    active_ = std::make_unique<Scene>("Untitled", -1);
    kept_ = std::make_unique<Scene>("KeptAcrossLoads", -1);
}

Engine::~Engine() {
    // Its objects' hooks and its services' destructors reach this engine's world.
    Engine* const outer = tCurrent == this ? nullptr : tCurrent;
    // If this engine was already current, outer is null and the thread ends up with no engine
    // instead of a pointer to a dead one. If another was current, it is put back at the end.
    tCurrent = this;
    // Quitting: every object gets its deactivation and destruction hooks.
    DestroyScenes({active_.get(), kept_.get()});
    routines_.clear();
    calls_.clear();
    RunHooks(Phase::SceneUnloaded);
    // Clearing the hooks destroys whatever they captured while the services still exist.
    for (auto& fns : hooks_) fns.clear();
    // Newest first, each outside the map's lock: a service may still use an older one.
    while (std::shared_ptr<void> s = services_->TakeNewest()) s.reset();
    tCurrent = outer;
}

// Slots count up from 0 for the whole process and are not reused; the atomic keeps them distinct
// when several threads ask at once. The per-engine slots below are a separate sequence, so the
// same number may occur in both.
size_t detail::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}
size_t detail::NextPerEngineSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// For code that cannot work without an engine. A thread that has not made one current gets the
// exception even while an engine runs on another thread; CurrentOrNull lets the caller handle that
// case.
Engine& Engine::Current() {
    if (!tCurrent) throw EngineError("no engine is running");
    return *tCurrent;
}
Engine* Engine::CurrentOrNull() { return tCurrent; }
void Engine::MakeCurrent() { tCurrent = this; }
void Engine::JoinWorld(std::shared_ptr<const ServiceMap> world) { tWorld = std::move(world); }
std::shared_ptr<const ServiceMap> Engine::WorkerWorld() { return tWorld; }

// A null component means the engine itself, so a phase hook that fails without a message is logged
// as "engine.phase hook: unknown failure".
void Engine::LogFailure(const Component* c, const char* what, const char* error) {
    Log::Error((c ? c->DescribeForLog() : std::string("engine")) + "." + what + ": " + (error ? error : "unknown failure"));
}

void Engine::CallHook(Component* c, void (Component::*hook)(), const char* what) {
    Guard(c, what, [&] { (c->*hook)(); });
}

void Engine::AddPhaseHook(Phase phase, std::function<void()> fn) {
    hooks_[static_cast<size_t>(phase)].push_back(std::move(fn));
}

void Engine::RunHooks(Phase p) {
    // Hooks added by a hook wait for the next pass.
    auto& fns = hooks_[static_cast<size_t>(p)];
    for (size_t i = 0, n = fns.size(); i < n; ++i) Guard(nullptr, "phase hook", fns[i]);
}

void Engine::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::StepSeconds(double seconds, double dt) {
    // Written as a negated comparison so that a NaN frame time is refused too.
    if (!(dt > 0) || !std::isfinite(seconds)) throw EngineError("StepSeconds needs a positive frame time and a finite span");
    // The span is rounded to the nearest whole number of frames: 0.1 s at 0.03 s per frame is
    // 3.33, so 3 frames run and cover 0.09 s. A negative span runs none.
    long long n = static_cast<long long>(seconds / dt + 0.5);
    for (long long i = 0; i < n; ++i) Step(dt);
}

void Engine::Step(double realDelta) {
    // A step that is not a time would poison every clock from here on.
    if (!(realDelta >= 0) || !std::isfinite(realDelta)) realDelta = 0;
    tCurrent = this;
    // RequestLoad reads this flag to decide which frame a scene request belongs to.
    inFrame_ = true;
    ++frame_;
    unscaledDelta_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    // The cap is applied before the time scale and only to scaled time. A 2 s stall at scale 0.5
    // gives a deltaTime of about 0.167, while the unscaled clock moves the full 2 s.
    deltaTime_ = std::min(static_cast<float>(realDelta), kMaxDeltaTime) * timeScale_;
    time_ += deltaTime_;
    Log::Pump();
    Trace::Pump();

    RunHooks(Phase::BeginFrame);
    RunHooks(Phase::Input);
    RunFirstFrames();
    RunHooks(Phase::Physics);
    // The size is read again on each turn because a hook may add components. Those are not started
    // yet, so they are skipped here and in the late pass, and get their first frame in the next
    // step.
    for (size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i].component;
        if (Alive(c) && c->started_ && c->hooks_.onFrame && c->isActiveAndEnabled())
            CallHook(c, &Component::OnFrame, "OnFrame");
    }
    // Calls run before routines and both see this frame's time, so a routine resumed now already
    // sees what the calls due this frame have done.
    RunCalls();
    RunRoutines();
    for (size_t i = 0; i < ticking_.size(); ++i) {
        Component* c = ticking_[i].component;
        if (Alive(c) && c->started_ && c->hooks_.onLateFrame && c->isActiveAndEnabled())
            CallHook(c, &Component::OnLateFrame, "OnLateFrame");
    }
    RunHooks(Phase::Tweens);
    // Destruction waits until the hooks, calls and routines of this frame are done, so an object
    // destroyed in OnFrame can still be reached for the rest of the frame.
    ProcessDestroys();
    if (pendingLoad_ && frame_ >= pendingLoad_->readyFrame) {
        // The request is taken out before loading, so one made by the new scene's own hooks is
        // kept for a later frame and not wiped afterwards.
        PendingLoad p = *pendingLoad_;
        pendingLoad_.reset();
        try {
            LoadSceneNow(p.index);
            if (p.op) {
                p.op->progress = 1;
                p.op->isDone = true;
            }
        } catch (const std::exception& e) {
            // A scene that cannot be loaded leaves the running one in place.
            Log::Error(std::string("cannot load scene ") + std::to_string(p.index) + ": " + e.what());
        }
    }
    // Compaction shifts the entries of live_ and ticking_, so it must not run inside the loops
    // above.
    CompactLive();
    // Cleared before the Render hooks, so a load requested while rendering frame 10 counts as made
    // in frame 11.
    inFrame_ = false;
    RunHooks(Phase::Render);
    Log::Pump();
    Trace::Pump();
}

// ---- components and lifecycle ----

void Engine::RegisterComponent(Component* c) {
    // An index of -1 marks a component that is not listed; registering a listed one again does
    // nothing.
    if (c->liveIndex_ != static_cast<size_t>(-1)) return;
    c->liveIndex_ = live_.size();
    // Sequence numbers only grow and entries are only appended, so the type lists and ticking_
    // stay sorted by them. RemoveFromLive depends on that for its binary search.
    c->liveSeq_ = ++liveSeq_;
    live_.push_back(c);
    AddToIndex(*c);
    // AddToIndex sets type_, so it has to run before this line.
    c->hooks_ = c->type_ ? Component::HooksOf(c->type_->type) : FrameHooks{};
    if (c->hooks_.onFrame || c->hooks_.onLateFrame) ticking_.push_back({c->liveSeq_, c});
}

// Lists the component under its own type and each base, so a search for a base type also finds
// derived components. One whose type is not registered is only counted, and that count turns the
// index off in IndexedList.
void Engine::AddToIndex(Component& c) {
    const TypeInfo* t = Registry::Find(typeid(c));
    if (!t) {
        ++unindexed_;
        return;
    }
    c.type_ = t;
    c.indexed_ = true;
    for (; t; t = t->base) index_[t].push_back({c.liveSeq_, &c});
}

// Null means the index cannot answer, because the type is null or some live component is not
// indexed; an empty list means there are none. Callers must keep the two apart and skip null
// slots.
const std::vector<Engine::IndexEntry>* Engine::IndexedList(const TypeInfo* type) const {
    static const std::vector<IndexEntry> kNone;
    if (!type || unindexed_ > 0) return nullptr;
    auto it = index_.find(type);
    return it == index_.end() ? &kNone : &it->second;
}

// Out of the live list and the type lists at once: the component's memory may go
// before the end of the frame. Lists keep a null slot until CompactLive.
void Engine::RemoveFromLive(Component& c) {
    // A component that is not listed has index -1, the largest size_t, and fails the range test.
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveDirty_ = true;
    }
    c.liveIndex_ = static_cast<size_t>(-1);
    auto unlist = [&](std::vector<IndexEntry>& list) {
        auto at = std::lower_bound(list.begin(), list.end(), c.liveSeq_,
                                   [](const IndexEntry& e, unsigned long long seq) { return e.seq < seq; });
        if (at == list.end() || at->component != &c) return;
        // Only the pointer is cleared. The sequence number stays, so the list remains sorted for
        // further searches before it is compacted.
        at->component = nullptr;
        // Each list is noted once, by address, and must stay where it is until CompactLive has
        // run.
        if (std::find(indexDirty_.begin(), indexDirty_.end(), &list) == indexDirty_.end()) indexDirty_.push_back(&list);
    };
    unlist(ticking_);
    if (!c.indexed_) {
        // A sequence number of 0 means never registered or already removed, so a repeated removal
        // does not lower the count twice.
        if (c.liveSeq_ != 0 && unindexed_ > 0) --unindexed_;
        c.liveSeq_ = 0;
        return;
    }
    c.indexed_ = false;
    for (const TypeInfo* t = c.type_; t; t = t->base) {
        auto it = index_.find(t);
        if (it != index_.end()) unlist(it->second);
    }
    c.liveSeq_ = 0;
    liveDirty_ = true;
}

// Takes each object through its components in order: OnCreate once, then OnActivate if enabled,
// then a place in the queue for OnFirstFrame. A component is thus created and activated before the
// next one on the same object is created.
void Engine::ActivateComponents(const std::vector<GameObject*>& objects) {
    // Hold the objects: a hook may destroy or re-parent them.
    std::vector<std::shared_ptr<Object>> hold;
    for (GameObject* g : objects) hold.push_back(g->shared_from_this());
    for (GameObject* g : objects) {
        if (g->destroyed_ || g->destroyDuringAwake_) continue;
        // ScheduleDestroy looks in this stack to recognise an object destroyed from its own hooks.
        // The guard object removes the entry on every way out of the loop body, the breaks
        // included.
        awakeStack_.push_back(g);
        struct Pop {
            std::vector<GameObject*>& v;
            ~Pop() { v.pop_back(); }
        } pop{awakeStack_};
        auto comps = g->components_;
        for (auto& cp : comps) {
            Component* c = cp.get();
            // Tested again for each component because the previous one's hook may have deactivated
            // or destroyed the object.
            if (!g->activeInHierarchy_ || g->destroyDuringAwake_) break;
            if (c->destroyed_) continue;
            if (!c->created_) {
                // The flags are set before their hooks, so a nested activation from inside a hook
                // does not run it a second time.
                c->created_ = true;
                CallHook(c, &Component::OnCreate, "OnCreate");
            }
            if (g->destroyDuringAwake_) break;
            if (c->enabled_ && !c->activated_ && g->activeInHierarchy_) {
                c->activated_ = true;
                CallHook(c, &Component::OnActivate, "OnActivate");
                if (!c->started_ && !c->startQueued_) {
                    c->startQueued_ = true;
                    startQueue_.push_back(c);
                }
            }
        }
    }
}

void Engine::DeactivateComponents(const std::vector<GameObject*>& objects) {
    std::vector<std::shared_ptr<Object>> hold;
    for (GameObject* g : objects) hold.push_back(g->shared_from_this());
    for (GameObject* g : objects) {
        auto comps = g->components_;
        for (auto& cp : comps) {
            Component* c = cp.get();
            // Routines stop even for a component that is not activated, since they can outlive its
            // being disabled.
            StopRoutinesOf(*c);
            if (c->activated_) {
                c->activated_ = false;
                if (!g->destroyDuringAwake_) CallHook(c, &Component::OnDeactivate, "OnDeactivate");
            }
        }
    }
}

// Enabling goes through the whole owner; the created_ and activated_ flags keep its other active
// components from getting their hooks again. Disabling runs only OnDeactivate and leaves routines
// and timed calls going, unlike deactivating the object, which stops routines.
void Engine::ComponentEnabledChanged(Component& c, bool enabled) {
    if (!c.owner_ || !c.owner_->activeInHierarchy_ || c.destroyed_) return;
    if (enabled) {
        ActivateComponents({c.owner_});
    } else if (c.activated_) {
        c.activated_ = false;
        CallHook(&c, &Component::OnDeactivate, "OnDeactivate");
    }
}

void Engine::RunFirstFrames() {
    // Components enabled during this pass start in it too: they run their first
    // frame before their first OnFrame of this frame.
    while (!startQueue_.empty()) {
        std::vector<Component*> q;
        // Swapping leaves an empty queue for components activated by the hooks below, and the
        // outer loop picks those up.
        q.swap(startQueue_);
        for (Component* c : q) {
            // A component disabled before its first frame falls out of the queue here. As started_
            // is still false, its next activation queues it again.
            c->startQueued_ = false;
            if (!Alive(c) || c->started_ || !c->isActiveAndEnabled()) continue;
            if (c->owner_->destroyDuringAwake_) continue;
            c->started_ = true;
            CallHook(c, &Component::OnFirstFrame, "OnFirstFrame");
        }
    }
}

// Reaches created components even when they are disabled or on inactive objects, since only
// creation is tested.
void Engine::SetFocus(bool hasFocus) {
    focus_ = hasFocus;
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (Alive(c) && c->created_) Guard(c, "OnFocusChanged", [&] { c->OnFocusChanged(hasFocus); });
    }
}

// Only tells the components; the clocks and the time scale are not touched.
void Engine::SetPaused(bool paused) {
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (Alive(c) && c->created_) Guard(c, "OnPauseChanged", [&] { c->OnPauseChanged(paused); });
    }
}

void Engine::NotifyLowMemory() {
    Log::Info("memory: the platform is low on memory");
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (Alive(c) && c->created_) Guard(c, "OnLowMemory", [&] { c->OnLowMemory(); });
    }
}

// ---- tree changes ----

void Engine::MoveRoot(GameObject& obj, Scene& from, Scene& to) {
    auto& r = from.roots_;
    auto it = std::find_if(r.begin(), r.end(), [&](auto& p) { return p.get() == &obj; });
    // An object that is not a root of this scene is left where it is, without an error.
    if (it == r.end()) return;
    // The extra reference keeps the object alive between leaving one list and entering the other.
    auto keep = *it;
    r.erase(it);
    to.roots_.push_back(keep);
    obj.SetSceneRecursive(&to);
}

void Engine::Reparent(GameObject& obj, GameObject* newParent) {
    if (newParent && newParent->destroyed_) throw EngineError("cannot parent '" + obj.name() + "' to a destroyed object");
    std::vector<std::shared_ptr<GameObject>>* from =
        obj.parent_ ? &obj.parent_->children_ : (obj.scene_ ? &obj.scene_->roots_ : nullptr);
    std::shared_ptr<GameObject> keep;
    if (from) {
        auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == &obj; });
        if (it != from->end()) {
            keep = *it;
            from->erase(it);
        }
    }
    // An object that is in no list yet takes its reference from itself.
    if (!keep) keep = std::static_pointer_cast<GameObject>(obj.shared_from_this());
    if (newParent) {
        obj.parent_ = newParent;
        newParent->children_.push_back(keep);
        obj.SetSceneRecursive(newParent->scene_);
    } else {
        Scene* s = obj.scene_ ? obj.scene_ : active_.get();
        obj.parent_ = nullptr;
        s->roots_.push_back(keep);
        obj.SetSceneRecursive(s);
    }
    obj.transform().MarkChanged();
    obj.transform().ParentChanged();
    // An object that is not attached gets its new place in the tree but no hooks.
    if (!obj.attached_) return;
    bool parentActive = obj.parent_ ? obj.parent_->activeInHierarchy_ : true;
    bool wasActive = obj.activeInHierarchy_;
    std::vector<GameObject*> changed;
    obj.UpdateActiveInHierarchy(parentActive, changed);
    if (changed.empty()) return;
    // Entries in changed mean the effective state flipped, and the old state tells which way: an
    // active object moved under an inactive parent is deactivated.
    if (!wasActive)
        ActivateComponents(changed);
    else
        DeactivateComponents(changed);
}

// ---- destruction ----

void Engine::ScheduleDestroy(GameObject* obj, float delay) {
    // Without attachment there is nothing to unwind, so the object is marked at once and gets no
    // hooks.
    if (!obj->attached_) {
        obj->destroyed_ = true;
        return;
    }
    // Destroyed inside its own creation or activation: it takes no further part.
    if (delay <= 0 && std::find(awakeStack_.begin(), awakeStack_.end(), obj) != awakeStack_.end())
        obj->destroyDuringAwake_ = true;
    // Due times use scaled time: a delay of 2 requested at 10 is carried out at the end of the
    // first frame whose time reaches 12, and a time scale of 0 holds it back. The weak reference
    // does not keep the object alive.
    destroys_.push_back({obj->weak_from_this(), time_ + std::max(0.0f, delay), false});
}

void Engine::ScheduleDestroy(Component* c) { destroys_.push_back({c->weak_from_this(), time_, true}); }

void Engine::ProcessDestroys() {
    if (destroys_.empty()) return;
    std::vector<DestroyRequest> due, later;
    for (auto& d : destroys_) (d.due <= time_ ? due : later).push_back(d);
    // The list is replaced before any hook runs, so requests made by those hooks are added to it
    // and wait for the next pass.
    destroys_ = std::move(later);
    for (auto& d : due) {
        auto o = d.target.lock();
        // Covers duplicate requests and objects that went with a parent earlier in this pass.
        if (!o || o->destroyed_) continue;
        if (d.isComponent)
            DestroyComponentNow(static_cast<Component&>(*o));
        else
            DestroyNow(static_cast<GameObject&>(*o));
    }
}

void Engine::DestroyComponentNow(Component& c) {
    // Erasing the component from its owner may drop the last other reference while this method
    // still uses it.
    auto hold = c.shared_from_this();
    GameObject* g = c.owner_;
    StopRoutinesOf(c);
    CancelCalls(c, nullptr);
    if (c.activated_) {
        c.activated_ = false;
        CallHook(&c, &Component::OnDeactivate, "OnDeactivate");
    }
    if (c.created_) CallHook(&c, &Component::OnDestroy, "OnDestroy");
    // Here the component counts as destroyed only after its OnDestroy; when a whole object goes,
    // the flags are set before any hook.
    c.destroyed_ = true;
    RemoveFromLive(c);
    if (g) {
        auto& v = g->components_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; }), v.end());
    }
}

void Engine::DestroyNow(GameObject& obj) {
    auto hold = obj.shared_from_this();
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        // Children are pushed in reverse so that the first is popped first, giving parents before
        // children in tree order.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    // An object destroyed during its own activation goes without OnDeactivate or OnDestroy, and so
    // does its whole subtree.
    bool silent = obj.destroyDuringAwake_;
    std::vector<GameObject*> active;
    for (GameObject* g : all)
        if (g->activeInHierarchy_) active.push_back(g);
    for (GameObject* g : all) g->destroyed_ = true;  // tests false from here on
    if (!silent) {
        DeactivateComponents(active);
        for (GameObject* g : all) {
            auto comps = g->components_;
            for (auto& c : comps)
                if (c->created_ && !g->destroyDuringAwake_) CallHook(c.get(), &Component::OnDestroy, "OnDestroy");
        }
    }
    for (GameObject* g : all) {
        g->activeInHierarchy_ = false;
        for (auto& c : g->components_) {
            // Done after all hooks have run, so routines and calls that a hook started are dropped
            // as well.
            StopRoutinesOf(*c);
            CancelCalls(*c, nullptr);
            c->destroyed_ = true;
            c->activated_ = false;
            RemoveFromLive(*c);
        }
    }
    // Detach: the tree's memory goes once nothing else holds it.
    std::vector<std::shared_ptr<GameObject>>* from =
        obj.parent_ ? &obj.parent_->children_ : (obj.scene_ ? &obj.scene_->roots_ : nullptr);
    if (from) from->erase(std::remove_if(from->begin(), from->end(), [&](auto& p) { return p.get() == &obj; }), from->end());
    obj.parent_ = nullptr;
}

void Engine::CompactLive() {
    if (!liveDirty_) return;
    size_t j = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        // The index must follow the move: with A, null, C the third entry goes from 2 to 1, and a
        // later removal of C looks it up there.
        live_[i]->liveIndex_ = j;
        live_[j++] = live_[i];
    }
    live_.resize(j);
    liveDirty_ = false;
    for (auto* list : indexDirty_)
        list->erase(std::remove_if(list->begin(), list->end(), [](const IndexEntry& e) { return !e.component; }),
                    list->end());
    indexDirty_.clear();
    startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(), [](Component* c) { return !Alive(c); }),
                      startQueue_.end());
}

// ---- scenes ----

Scene& Engine::activeScene() { return *active_; }

Scene& Engine::NewEmptyScene(std::string name, int buildIndex) {
    // The old scene is still the active one while its hooks run. References to it end when active_
    // is replaced on the next line.
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    return *active_;
}

void Engine::DestroyScenes(std::initializer_list<Scene*> scenes) {
    // Every object is deactivated before any is destroyed: a deactivation hook or event
    // may reach another object of the scene, which must still be there whichever root
    // goes first.
    std::vector<GameObject*> active;
    for (Scene* s : scenes)
        for (auto& r : s->roots_) CollectActive(*r, active);
    // This clears the activated_ flags, so the deactivation inside DestroyNow finds nothing left
    // to do and no hook runs twice.
    DeactivateComponents(active);
    std::vector<std::shared_ptr<GameObject>> hold;  // until the lists are compacted
    for (Scene* s : scenes) {
        hold.insert(hold.end(), s->roots_.begin(), s->roots_.end());
        // DestroyNow erases each root from the scene's own list, so the loop needs a copy.
        auto roots = s->roots_;
        for (auto& r : roots) DestroyNow(*r);
        s->roots_.clear();
    }
    CompactLive();
}

void Engine::CollectActive(GameObject& root, std::vector<GameObject*>& out) {
    // Parents first, in tree order, as a deactivation runs; an inactive object's
    // children are inactive too.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (!g->activeInHierarchy_) continue;
        out.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
}

// Only the given scene is emptied: objects in kept_ survive a scene change. The SceneUnloaded
// hooks run when its objects are already gone.
void Engine::UnloadScene(Scene& s) {
    DestroyScenes({&s});
    RunHooks(Phase::SceneUnloaded);
}

int Engine::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Engine::LoadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(buildList_.size()))
        throw EngineError("scene index " + std::to_string(index) + " is not in the build list");
    if (!sceneBuilder_) throw EngineError("no scene builder is set");
    const BuildEntry& entry = buildList_[index];
    // Prepare first: a scene that cannot be loaded leaves the running one as it is.
    auto attach = sceneBuilder_(entry);
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(entry.name, index);
    // The new scene is already active here, so code run while attaching sees it through
    // activeScene.
    attach(*active_);
    Trace::Event("scene", {{"index", index}, {"name", entry.name}});
}

void Engine::RequestLoad(int index, bool async, std::shared_ptr<AsyncOperation> op) {
    if (index < 0 || index >= static_cast<int>(buildList_.size()))
        throw EngineError("scene index " + std::to_string(index) + " is not in the build list");
    // Between frames the request belongs to the frame about to run.
    long long requestFrame = inFrame_ ? frame_ : frame_ + 1;
    // There is one pending load, and a newer request replaces it. Made during frame 10, a plain
    // load runs at the end of frame 10 and an asynchronous one at the end of frame 11.
    pendingLoad_ = PendingLoad{index, requestFrame + (async ? 1 : 0), std::move(op)};
}

// Returns before anything is loaded: the caller's scene stays until the end of the frame. A bad
// index or name throws here, at the request.
void SceneManager::LoadScene(int i) { Engine::Current().RequestLoad(i, false, nullptr); }
void SceneManager::LoadScene(std::string_view name) {
    Engine& e = Engine::Current();
    int i = e.BuildIndexOf(name);
    if (i < 0) throw EngineError("scene '" + std::string(name) + "' is not in the build list");
    e.RequestLoad(i, false, nullptr);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int i) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Current().RequestLoad(i, true, op);
    op->progress = 0.1f;
    return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    Engine& e = Engine::Current();
    int i = e.BuildIndexOf(name);
    if (i < 0) throw EngineError("scene '" + std::string(name) + "' is not in the build list");
    return LoadSceneAsync(i);
}
SceneInfo SceneManager::GetActiveScene() {
    Scene& s = Engine::Current().activeScene();
    return {s.name(), s.buildIndex()};
}

// ---- calls by name ----

void Engine::AddCall(Component& c, const std::string& method, double delay, double rate) {
    if (!c.type().FindMethod(method, Arg{})) {
        Log::Error("Trying to schedule method " + c.type().name + "." + method + " that cannot be called by name.");
        return;
    }
    // Calls are ordered by due time, then by a growing number, so calls due at the same moment run
    // in the order they were scheduled. A rate of 0 or less means the call runs once.
    calls_.emplace(std::make_pair(time_ + std::max(0.0, delay), ++callSeq_),
                   Call{c.weak_from_this(), &c, method, rate});
}

void Engine::CancelCalls(const Component& c, const std::string* method) {
    for (auto it = calls_.begin(); it != calls_.end();) {
        // Calls are matched by address, without locking the target; a null method matches every
        // call of the component.
        if (it->second.raw == &c && (!method || it->second.method == *method))
            it = calls_.erase(it);
        else
            ++it;
    }
}

bool Engine::IsCallPending(const Component& c, const std::string* method) const {
    for (auto& [k, call] : calls_)
        if (call.raw == &c && (!method || call.method == *method) && !call.target.expired()) return true;
    return false;
}

void Engine::RunCalls() {
    while (!calls_.empty() && calls_.begin()->first.first <= time_) {
        // A repeating call goes back in its own node (no allocation per repeat); the
        // method is run from a copy, since running it may cancel the call.
        auto node = calls_.extract(calls_.begin());
        const Call& call = node.mapped();
        auto target = call.target.lock();
        // The node has already left the map, so skipping it here also removes a repeating call
        // whose target is gone.
        if (!target || target->destroyed()) continue;
        auto* comp = static_cast<Component*>(target.get());
        const MethodInfo* m = comp->type().FindMethod(call.method, Arg{});
        std::string method = call.method;
        if (call.rate > 0) {
            // The next time is counted from the previous due time, not from now, so repeats do not
            // drift. A call due at 1.0 with rate 0.1 runs for 1.0, 1.1 and 1.2 in one frame whose
            // time is 1.25.
            node.key() = std::make_pair(node.key().first + call.rate, ++callSeq_);
            calls_.insert(std::move(node));
        }
        if (!m) continue;
        Guard(comp, method.c_str(), [&] { m->invoke(*comp, Arg{}); });
    }
}

// ---- routines ----

void detail::BeginWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
                       std::function<bool()> pred) {
    RoutineState* s = h.promise().state;
    Engine* e = Engine::CurrentOrNull();
    s->wait = kind;
    // Remembering the frame keeps a wait from ending in the frame it began, even one of zero
    // seconds.
    s->waitFrame = e ? e->frameCount() : 0;
    s->predicate = std::move(pred);
    if (kind == WaitKind::Scaled) s->until = (e ? e->time() : 0) + seconds;
    if (kind == WaitKind::Real) s->until = (e ? e->unscaledTime() : 0) + seconds;
}

void Engine::StartRoutine(Component& c, const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // The owner is held weakly, so a running routine does not keep its component alive.
    s->owner = std::static_pointer_cast<Component>(c.shared_from_this());
    if (std::find(routines_.begin(), routines_.end(), s) == routines_.end()) routines_.push_back(s);
    s->running = true;
    ResumeRoutine(s);  // runs at once up to its first wait
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    // RunRoutines may still hold this routine in its copy; the cleared flag makes that walk pass
    // over it.
    s->running = false;
    routines_.erase(std::remove(routines_.begin(), routines_.end(), s), routines_.end());
}

void Engine::StopRoutinesOf(const Component& c) {
    for (auto& s : routines_) {
        auto o = s->owner.lock();
        // Routines whose owner no longer exists are swept out along the way.
        if (!o || o.get() == &c) s->running = false;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->running; }),
                    routines_.end());
}

void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    auto hold = s;
    // Resuming a coroutine that is already running is undefined, so a routine that reaches this
    // again from its own body is turned away.
    if (!s->handle || s->done || s->executing) return;
    auto owner = s->owner.lock();
    // Reset before resuming, because the body sets its next wait through BeginWait while it runs.
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    s->executing = true;
    std::string what = s->name.empty() ? std::string("routine") : "routine " + s->name;
    Guard(owner.get(), what.c_str(), [&] { s->handle.resume(); });
    s->executing = false;
    if (s->error) {
        auto err = s->error;
        s->error = nullptr;
        s->done = true;
        // Rethrown inside Guard so that the failure is reported under the owner and the routine's
        // name; the routine then counts as done.
        Guard(owner.get(), what.c_str(), [&] { std::rethrow_exception(err); });
    }
    if (s->done) StopRoutine(s);
}

void Engine::RunRoutines() {
    // A routine may start or stop others: walk a copy, kept for its memory (a
    // nested step, while that copy is walked, makes its own).
    std::vector<std::shared_ptr<RoutineState>> nested;
    auto& snapshot = routineWalk_.empty() ? routineWalk_ : nested;
    snapshot.assign(routines_.begin(), routines_.end());
    for (auto& s : snapshot) {
        // An earlier routine in this same walk may have stopped this one.
        if (!s->running || s->done) continue;
        auto owner = s->owner.lock();
        if (!owner || owner->destroyed()) {
            StopRoutine(s);
            continue;
        }
        bool ready = false;
        switch (s->wait) {
            case WaitKind::None: ready = false; break;  // executing or just started
            case WaitKind::NextFrame: ready = frame_ > s->waitFrame; break;
            case WaitKind::Scaled: ready = frame_ > s->waitFrame && time_ >= s->until; break;
            case WaitKind::Real: ready = frame_ > s->waitFrame && unscaledTime_ >= s->until; break;
            case WaitKind::Until: {
                if (frame_ > s->waitFrame) {
                    bool r = false;
                    // The condition is tested once per walk, from the frame after the wait began.
                    // If it throws, r stays false and the routine goes on waiting.
                    Guard(owner.get(), "WaitUntil", [&] { r = s->predicate && s->predicate(); });
                    ready = r;
                }
                break;
            }
        }
        if (ready) ResumeRoutine(s);
    }
    // Drops the references but keeps the capacity, and the empty list tells the next walk that it
    // is free to use.
    snapshot.clear();
}

}  // namespace tc
