#pragma once
// A behaviour attached to a GameObject. The engine calls the hooks below in the
// order of the frame loop (see Engine.h). Scheduled calls and routines belong to
// the component that started them.
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace tc {

class GameObject;
class Transform;
struct TypeInfo;
template <class T>
class TypeBuilder;

// Which per-frame hooks a component class overrides: the frame loop visits only
// the components whose class does.
struct FrameHooks {
    bool onFrame = true;
    bool onLateFrame = true;
};

namespace detail {
// Component, Transform and ActivationEvents, registered once: every scene has them.
void RegisterCoreTypes();
void NoteComponentType(TypeInfo& info, bool isRoot, FrameHooks hooks);
const TypeInfo* FindRegisteredType(std::type_index type);
// The registry's entry for T, looked up once it is there (registration may come
// after a first search).
template <class T>
const TypeInfo* RegisteredType() {
    static const TypeInfo* cached = nullptr;
    if (!cached) cached = FindRegisteredType(typeid(T));
    return cached;
}
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const;  // throws once the object's memory is gone
    Ref<GameObject> gameObjectRef() const;
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e);
    // Active and enabled: the object is active in the hierarchy and this is enabled.
    bool isActiveAndEnabled() const;

    // The registered type of this instance (most derived registered type).
    const TypeInfo& type() const;
    // This as a T, or null: from the registered types' bases once the engine has
    // listed the component, by a C++ cast before (detached, or a class the
    // registry does not know).
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<Component, T>) {
            if (indexed_)
                if (const TypeInfo* want = detail::RegisteredType<T>()) return IsA(*want) ? static_cast<T*>(this) : nullptr;
        }
        return dynamic_cast<T*>(this);
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    Ref<T> GetComponentRef() const;

    // Calls by method name, in scaled seconds. They still run while the object is
    // inactive; destruction cancels them. A cancel removes every pending call of that
    // name on this component, also one due later in the same frame.
    void CallLater(const std::string& method, float seconds);
    void CallRepeating(const std::string& method, float firstDelay, float rate);
    void CancelCalls(const std::string& method);
    void CancelCalls();
    bool IsCallPending(const std::string& method) const;
    bool IsCallPending() const;

    // Routines. Starting one on an inactive object logs an error and starts nothing.
    // A stopped routine can be started again: it goes on after the wait it was
    // stopped in, the rest of that wait dropped.
    Routine StartRoutine(Routine r, std::string name = {});
    void StopRoutine(const Routine& r);
    void StopAllRoutines();

    std::string DescribeForLog() const override;
    static void Reflect(TypeBuilder<Component>& t);
    // The registry calls this as T registers, before T::Reflect: T's base is
    // Component unless its Reflect names another, and the frame loop learns which
    // hooks T overrides (the name found in Component itself: nothing on the way
    // down overrides it).
    template <class T>
    static void OnRegistering(TypeInfo& info) {
        detail::NoteComponentType(info, std::is_same_v<T, Component>,
                                  {!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>,
                                   !std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>});
    }
    // The hooks of a registered component class; both for a class the registry lacks.
    static FrameHooks HooksOf(std::type_index type);

    // Lifecycle hooks (see the lifecycle table in the design).
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool hasFocus) {}
    virtual void OnPauseChanged(bool paused) {}
    // The platform is short of memory: let go of what can be made again.
    virtual void OnLowMemory() {}

    // Pointer over this object's collider: press, every frame while held, release
    // (anywhere, after a press on it). Sent to every component of the object.
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    // Two non-trigger colliders, one with a body, began to touch.
    virtual void OnContactBegin(GameObject& other) {}
    virtual void OnContactEnd(GameObject& other) {}

    // Checks designer data once, when a template is loaded and before anything is
    // attached: report what would crash later (a negative size, an index out of range).
    struct DataCheck {
        virtual ~DataCheck() = default;
        virtual void Fail(const std::string& field, const std::string& what) = 0;
    };
    virtual void ValidateData(DataCheck& check) const {}

private:
    friend class GameObject;
    friend class Engine;
    bool IsA(const TypeInfo& want) const;  // registered type or one of its bases
    GameObject* owner_ = nullptr;   // valid while the owner's memory exists
    std::weak_ptr<Object> ownerWeak_;
    bool enabled_ = true;
    bool created_ = false;    // OnCreate ran
    bool activated_ = false;  // OnActivate ran and OnDeactivate has not
    bool started_ = false;    // OnFirstFrame ran (or is queued to run)
    bool startQueued_ = false;
    FrameHooks hooks_;  // the class's, set as the engine lists the component
    mutable const TypeInfo* type_ = nullptr;
    size_t liveIndex_ = static_cast<size_t>(-1);
    // Registration order: the key of this component in the engine's per-type lists.
    unsigned long long liveSeq_ = 0;
    bool indexed_ = false;  // listed under its registered type and that type's bases
};

}  // namespace tc
