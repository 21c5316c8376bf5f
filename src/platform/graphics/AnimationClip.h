#pragma once
// An animation clip: tracks of keys that drive properties of the animated object or
// of its children, and events that call a method by name at a moment of the clip.
// Times are clip seconds from 0 to length.
//
// Data, a resource "anim/wave.clip.json":
//   {"length": 1, "loop": true,
//    "tracks": [{"path": "Arm", "property": "localEulerAngles", "interpolation": "smooth",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 30]}]},
//               {"path": "", "property": "sprite", "keys": [{"time": 0, "value": "sprites/a.svg"}]}],
//    "events": [{"time": 1, "method": "AnimationCompleted", "arg": 2}]}
// path: the target child relative to the animated object ("Arm/Hand"; "" itself).
// property: localPosition, localEulerAngles, localScale (vectors, [x, y] keeps z
// as it was: 0 for positions and angles, 1 for scale), color (of the target's
// SpriteRenderer, or of its first component with a colour field named "color"),
// sprite (likewise, a sprite path), active (true/false).
// interpolation of number tracks: "linear" (default), "smooth" (flat at the ends,
// rounded through inner keys) or "step"; sprite and active tracks always step.
// length defaults to the last key or event; loop to false; "arg" is optional.
#include <memory>
#include "platform/base/Json.h"
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/base/Math.h"
#include "platform/graphics/AnimationCurve.h"
#include "platform/graphics/Sprite.h"
#include "platform/reflect/Arg.h"

namespace tc {

enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale, Color, Sprite, Active };

struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    // Number tracks: one curve per component (x, y, z or r, g, b, a).
    std::vector<AnimationCurve> curves;
    // Step tracks, ascending time.
    std::vector<float> times;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<bool> actives;

    bool stepped() const { return property == AnimatedProperty::Sprite || property == AnimatedProperty::Active; }
    // Index of the step key in force at t: the last at or before it, else the first.
    size_t StepIndex(float t) const;
    float lastTime() const;
};

struct ClipEvent {
    float time = 0;  // clip seconds
    std::string method;
    Arg arg;  // none unless data gives one
};

// Shared by every Animator that plays it: leave a loaded clip unchanged.
class AnimationClip : public Asset {
public:
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<ClipEvent> events;  // ascending time

    // Parses the form above; a fault throws DataError naming `file` and the place.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& file);
    static std::shared_ptr<AnimationClip> LoadFromResource(const std::string& path);
};

}  // namespace tc
