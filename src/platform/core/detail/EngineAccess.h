#pragma once
// The engine's insides that the object model drives (GameObject, Component,
// Transform in platform/core): registering components, running activation,
// deferred destruction, calls by name and routines, moving objects between
// scenes. Not for use outside src/platform/core/; everything else goes through
// the public faces of those classes.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace tc::detail {

struct EngineAccess {
    static void RegisterComponent(Engine& e, Component* c) { e.RegisterComponent(c); }
    static void ScheduleDestroy(Engine& e, GameObject* obj, float delay) { e.ScheduleDestroy(obj, delay); }
    static void ScheduleDestroy(Engine& e, Component* c) { e.ScheduleDestroy(c); }
    static void ActivateComponents(Engine& e, const std::vector<GameObject*>& objects) { e.ActivateComponents(objects); }
    static void DeactivateComponents(Engine& e, const std::vector<GameObject*>& objects) {
        e.DeactivateComponents(objects);
    }
    static void ComponentEnabledChanged(Engine& e, Component& c, bool enabled) { e.ComponentEnabledChanged(c, enabled); }
    static void AddCall(Engine& e, Component& c, const std::string& method, double delay, double rate) {
        e.AddCall(c, method, delay, rate);
    }
    static void CancelCalls(Engine& e, const Component& c, const std::string* method) { e.CancelCalls(c, method); }
    static bool IsCallPending(const Engine& e, const Component& c, const std::string* method) {
        return e.IsCallPending(c, method);
    }
    static void StartRoutine(Engine& e, Component& c, const std::shared_ptr<RoutineState>& s) { e.StartRoutine(c, s); }
    static void StopRoutine(Engine& e, const std::shared_ptr<RoutineState>& s) { e.StopRoutine(s); }
    static void StopRoutinesOf(Engine& e, const Component& c) { e.StopRoutinesOf(c); }
    static void MoveRoot(GameObject& obj, Scene& from, Scene& to) { Engine::MoveRoot(obj, from, to); }
    static void Reparent(Engine& e, GameObject& obj, GameObject* newParent) { e.Reparent(obj, newParent); }
};

}  // namespace tc::detail
