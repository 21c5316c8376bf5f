#pragma once
// The states an Animator can be in: each plays one clip at a speed. Shared by every
// Animator that names it.
//
// Data, a resource "anim/patient.controller.json":
//   {"defaultState": "Idle",
//    "states": {"Idle": {"clip": "anim/idle.clip.json", "speed": 1},
//               "Wave": {"clip": "anim/wave.clip.json", "next": "Idle"}}}
// speed (default 1) multiplies the clip's time; next (optional) is the state that
// follows when a non-looping clip has played to its end.
#include <map>
#include <memory>
#include "platform/base/Json.h"
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/graphics/AnimationClip.h"

namespace tc {

struct AnimatorState {
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::string next;  // empty: stay at the end
};

class AnimatorController : public Asset {
public:
    std::string defaultState;
    std::map<std::string, AnimatorState> states;

    const AnimatorState* Find(const std::string& name) const;
    // What would fail at run time: a default or next state that is not there, a
    // state without a clip, a negative or non-finite speed. Empty when sound.
    std::vector<std::string> Problems() const;

    // Parses the form above and checks Problems(); a fault throws DataError.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file);
    static std::shared_ptr<AnimatorController> LoadFromResource(const std::string& path);
};

}  // namespace tc
