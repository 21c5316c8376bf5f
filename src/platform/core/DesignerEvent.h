#pragma once
// A designer event: a list of (target object, method, optional argument) set in
// data, plus listeners added by code. Invoke() calls each in order; a call whose
// target is gone is dropped and logged, never made.
//
// JSON: [{"target": "#hand", "method": "Show", "arg": 2, "component": "HelpingHand"}]
// ("component" is optional: the first component of the target that has the method).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/reflect/Arg.h"
#include "platform/reflect/Codec.h"

namespace tc {

struct EventCall {
    Ref<GameObject> target;
    std::string component;  // registered type name, or empty
    std::string method;
    Arg arg;
    // Set for a call without an argument on an event that has a source (a slider):
    // it receives the source component, or else the source's value as a float.
    bool takesSource = false;
};

class DesignerEvent {
public:
    std::vector<EventCall> calls;
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke() const;
    // Calls `method` with `arg` on the first component of `target` that has it.
    static bool CallOn(GameObject& target, const std::string& component, const std::string& method, const Arg& arg);
    // Loads the calls; with `sourced`, calls without an argument take the source.
    static void LoadCalls(DesignerEvent& v, const nlohmann::json& j, LoadContext& c, bool sourced);

private:
    std::vector<std::function<void()>> listeners_;
};

template <>
struct CodecTraits<DesignerEvent> {
    static void Load(DesignerEvent& v, const nlohmann::json& j, LoadContext& c);
    static nlohmann::json Save(const DesignerEvent& v);
    static std::string Kind() { return "event"; }
};

}  // namespace tc
