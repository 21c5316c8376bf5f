/*
 * Loads controllers from JSON and checks that their states fit together. FromJson reads the states
 * first and runs Problems on the finished map, failing with the first entry; Animator's data check
 * reports the whole list instead. Find is the lookup both Problems and Animator use.
 */
#include "platform/graphics/AnimatorController.h"

#include <cmath>

#include "platform/graphics/detail/ResourceFile.h"
#include "platform/core/Reflection.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/LoadContext.h"

namespace tc {

using json = nlohmann::json;

const AnimatorState* AnimatorController::Find(const std::string& name) const {
    // The pointer leads into the map and holds only while that entry exists; Animator copies the
    // state rather than keep it.
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> p;
    if (defaultState.empty()) p.push_back("no defaultState");
    else if (!Find(defaultState)) p.push_back("defaultState '" + defaultState + "' is not one of the states");
    for (auto& [name, s] : states) {
        if (!s.clip) p.push_back("state '" + name + "' has no clip");
        if (!(s.speed >= 0) || !std::isfinite(s.speed)) p.push_back("state '" + name + "' needs a speed of 0 or more");
        // A state may name itself as next, which replays its clip each time it ends.
        if (!s.next.empty() && !Find(s.next)) p.push_back("state '" + name + "' goes on to '" + s.next + "', which is not one of the states");
    }
    return p;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& file) {
    LoadContext c;
    c.file = file;
    if (!j.is_object()) c.Fail("a controller is {\"defaultState\": ..., \"states\": {...}}");
    for (auto& [k, _] : j.items())
        if (k != "defaultState" && k != "states") {
            LoadContext::Scope s(c, "." + k);
            c.Fail("unknown member; a controller has defaultState and states");
        }
    auto ctl = std::make_shared<AnimatorController>();
    ctl->path = file;
    if (j.contains("defaultState")) {
        LoadContext::Scope s(c, ".defaultState");
        codec::LoadString(ctl->defaultState, j["defaultState"], c);
    }
    // This check has to come before the loop, which reads j["states"] as an object.
    if (!j.contains("states") || !j["states"].is_object()) c.Fail("\"states\" must map state names to {\"clip\": ...}");
    for (auto& [name, sj] : j["states"].items()) {
        LoadContext::Scope s(c, ".states." + name);
        if (!sj.is_object()) c.Fail("a state is {\"clip\": path, \"speed\": 1}");
        AnimatorState st;
        for (auto& [k, v] : sj.items()) {
            LoadContext::Scope ms(c, "." + k);
            if (k == "clip") {
                if (!v.is_string()) c.Fail("expected the clip's resource path");
                // The static cast relies on LoadAsset having been asked for exactly this type.
                st.clip = std::static_pointer_cast<AnimationClip>(LoadAsset(c, typeid(AnimationClip), v.get<std::string>()));
            } else if (k == "speed") {
                codec::LoadFloat(st.speed, v, c);
            } else if (k == "next") {
                codec::LoadString(st.next, v, c);
            } else {
                c.Fail("unknown member; a state has clip, speed and next");
            }
        }
        ctl->states[name] = std::move(st);
    }
    // Waits until all states are read, since next may name one that comes later: Idle can go on to
    // Wave before Wave has been parsed. A state without a clip is also caught here, not in the
    // loop.
    if (auto p = ctl->Problems(); !p.empty()) c.Fail(p.front());
    return ctl;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromResource(const std::string& path) {
    // Gives null when ReadJson yields nothing, whereas faults in the content go through FromJson's
    // Fail.
    auto j = detail::ResourceFile::ReadJson(path);
    return j ? FromJson(*j, path) : nullptr;
}

}  // namespace tc
