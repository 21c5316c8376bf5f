/*
 * Ties components to their object, their registered type and the current engine. Registration
 * fills a table of frame hooks and sets Component as the default base; an instance looks its type
 * up once and answers IsA by walking the bases. Delayed calls and routines are not kept here but
 * handed to the engine through EngineAccess, with this component as their owner.
 */
#include "platform/core/Component.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/ActivationEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/EngineAccess.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/TypeRegistry.h"

namespace tc {
namespace {
// Filled as types register (start-up, like the registry), read as components are listed.
std::unordered_map<std::type_index, FrameHooks>& HooksTable() {
    static std::unordered_map<std::type_index, FrameHooks> table;
    return table;
}
std::once_flag gCoreTypesOnce;
thread_local bool tRegisteringCoreTypes = false;  // the core types' own registration asks again
}  // namespace

// Registering a core type leads back here through NoteComponentType, and entering call_once again
// on the same flag from inside it would deadlock; the thread-local mark makes that inner call
// return at once. Other threads wait until all the core types are in. Mark's destructor clears the
// flag even when a registration throws.
void detail::RegisterCoreTypes() {
    if (tRegisteringCoreTypes) return;
    std::call_once(gCoreTypesOnce, [] {
        struct Mark {
            Mark() { tRegisteringCoreTypes = true; }
            ~Mark() { tRegisteringCoreTypes = false; }
        } mark;
        // Component goes first, because NoteComponentType looks it up as the default base of the
        // types after it.
        Registry::AddComponent<Component>("Component");
        Registry::AddComponent<Transform>("Transform");
        Registry::AddComponent<ActivationEvents>("ActivationEvents");
    });
}

void detail::NoteComponentType(TypeInfo& info, bool isRoot, FrameHooks hooks) {
    RegisterCoreTypes();
    if (!isRoot && !info.base) info.base = Registry::Find(typeid(Component));
    HooksTable()[info.type] = hooks;
}

FrameHooks Component::HooksOf(std::type_index type) {
    auto& table = HooksTable();
    auto it = table.find(type);
    return it == table.end() ? FrameHooks{} : it->second;
}

GameObject& Component::gameObject() const {
    // The weak pointer is what tells that the object is gone; owner_ alone would stay non-null and
    // dangle.
    if (!owner_ || ownerWeak_.expired()) throw EngineError("the component's game object no longer exists");
    return *owner_;
}

Ref<GameObject> Component::gameObjectRef() const {
    if (ownerWeak_.expired()) return {};
    return Ref<GameObject>(std::static_pointer_cast<GameObject>(ownerWeak_.lock()));
}

Transform& Component::transform() const { return gameObject().transform(); }
const std::string& Component::name() const { return gameObject().name(); }
const std::string& Component::tag() const { return gameObject().tag(); }

void Component::set_enabled(bool e) {
    // The flag changes before the engine is told, so code run by the notification sees the new
    // value. Without a current engine only the flag changes.
    if (enabled_ == e) return;
    enabled_ = e;
    if (auto* eng = Engine::CurrentOrNull()) detail::EngineAccess::ComponentEnabledChanged(*eng, *this, e);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !ownerWeak_.expired() && owner_->activeInHierarchy();
}

const TypeInfo* detail::FindRegisteredType(std::type_index type) { return Registry::Find(type); }

bool Component::IsA(const TypeInfo& want) const {
    // Types are compared by the address of their registry entry. While type_ is still null the
    // answer is false.
    for (const TypeInfo* t = type_; t; t = t->base)
        if (t == &want) return true;
    return false;
}

const TypeInfo& Component::type() const {
    // typeid gives the dynamic type, which is fixed once construction ends. Inside a constructor
    // it names the class being built, and that would be cached, so the first call must come later.
    if (!type_) type_ = &Registry::Require(typeid(*this));
    return *type_;
}

void Component::CallLater(const std::string& method, float seconds) {
    detail::EngineAccess::AddCall(Engine::Current(), *this, method, seconds, 0);
}
void Component::CallRepeating(const std::string& method, float firstDelay, float rate) {
    // A rate of zero or below passes the same 0 as CallLater.
    detail::EngineAccess::AddCall(Engine::Current(), *this, method, firstDelay, rate > 0 ? rate : 0);
}
void Component::CancelCalls(const std::string& method) {
    detail::EngineAccess::CancelCalls(Engine::Current(), *this, &method);
}
// A null name stands for all calls of this component, here and in IsCallPending.
void Component::CancelCalls() { detail::EngineAccess::CancelCalls(Engine::Current(), *this, nullptr); }
bool Component::IsCallPending(const std::string& method) const {
    return detail::EngineAccess::IsCallPending(Engine::Current(), *this, &method);
}
bool Component::IsCallPending() const {
    return detail::EngineAccess::IsCallPending(Engine::Current(), *this, nullptr);
}

Routine Component::StartRoutine(Routine r, std::string name) {
    if (!r.valid()) return r;
    if (!name.empty()) r.state()->name = std::move(name);
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (owner_ ? owner_->name() : std::string("?")) + "' is inactive!");
        // The caller gets its valid handle back although nothing runs, so valid() does not tell
        // whether the start succeeded.
        return r;
    }
    detail::EngineAccess::StartRoutine(Engine::Current(), *this, r.state());
    return r;
}

void Component::StopRoutine(const Routine& r) {
    if (r.valid()) detail::EngineAccess::StopRoutine(Engine::Current(), r.state());
}
void Component::StopAllRoutines() { detail::EngineAccess::StopRoutinesOf(Engine::Current(), *this); }

std::string Component::DescribeForLog() const {
    // Find rather than type(), so that a class without a registry entry is still described, as
    // "Component".
    const TypeInfo* t = Registry::Find(typeid(*this));
    std::string tn = t ? t->name : "Component";
    std::string where = (owner_ && !ownerWeak_.expired()) ? owner_->HierarchyPath() : std::string("<gone>");
    return tn + " on '" + where + "'";
}

void Component::Reflect(TypeBuilder<Component>& t) {}

}  // namespace tc
