#pragma once
// A keyed curve: value over time, a cubic Hermite segment between each pair of
// keys shaped by their tangents (value units per time unit), held flat at the first
// and last key's values outside them. An infinite tangent makes its segment a step
// (the left key's value until the right key). No keys evaluate to 0.
//
// Data: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, ...]}
// (tangents optional, 0 by default; keys are sorted by time on load).
//
//   AnimationCurve fade = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   float a = fade.Evaluate(0.25f);
#include "platform/base/Json.h"
#include <string>
#include <vector>

#include "platform/reflect/Codec.h"

namespace tc {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving this key
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // ascending time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k);

    float Evaluate(float time) const;
    // Inserts keeping the keys in time order; a key at an existing time replaces it.
    void AddKey(Keyframe k);
    float length() const { return keys.empty() ? 0 : keys.back().time - keys.front().time; }

    // A straight line through both points (tangents are its slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    bool operator==(const AnimationCurve&) const = default;
};

template <>
struct CodecTraits<AnimationCurve> {
    static void Load(AnimationCurve& v, const nlohmann::json& j, LoadContext& c);
    static nlohmann::json Save(const AnimationCurve& v);
    static std::string Kind() { return "AnimationCurve"; }
};

}  // namespace tc
