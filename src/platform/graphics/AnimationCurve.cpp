/*
 * Evaluates keyed curves and converts them to and from JSON. Evaluate finds the segment around a
 * time by binary search, so keys must be in ascending time. The constructor sorts them, AddKey
 * inserts in place, and the factories and Load go through the constructor, so data may list keys
 * in any order. Code that writes the public keys directly has to keep that order itself.
 */
#include "platform/graphics/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace tc {
namespace {
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // Stable, so keys at equal times keep their given order and form a jump: with (0, 0), (1, 5),
    // (1, 9), (2, 9) the curve nears 5 just before 1 and is 9 from 1 on.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    // NaN has to leave here: it compares false with every key, so the search below would return
    // end(). The two range checks also ensure that the found key has a left neighbour.
    if (std::isnan(t) || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // First key after t; t lies in [a.time, b.time).
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // s runs 0 to 1 over the segment, so slopes per time unit are scaled by dt. Linear(0, 0, 2, 4)
    // at 0.5: s = 0.25, the terms are 0 + 0.5625 + 0.625 - 0.1875 = 1.
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::AddKey(Keyframe k) {
    auto it = std::lower_bound(keys.begin(), keys.end(), k, ByTime);
    if (it != keys.end() && it->time == k.time) *it = k;
    else keys.insert(it, k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below; a single key gives v1 at every time instead.
    if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({{t0, v1, 0, 0}});
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }

void CodecTraits<AnimationCurve>::Load(AnimationCurve& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object() || !j.contains("keys")) {
        if (c.strict) c.Fail("expected a curve {\"keys\": [...]}, got " + j.dump());
        c.Warn("expected a curve {\"keys\": [...]}; kept the old value");
        return;
    }
    for (auto& [k, _] : j.items())
        if (k != "keys" && c.strict) {
            LoadContext::Scope s(c, "." + k);
            c.Fail("unknown member of a curve");
        }
    LoadContext::Scope keysScope(c, ".keys");
    const auto& arr = j["keys"];
    if (!arr.is_array()) c.Fail("expected a list of keys");
    // Keys gather in a local list and v is assigned only at the end, so a failure midway leaves
    // the old curve whole.
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < arr.size(); ++i) {
        LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
        const auto& kj = arr[i];
        if (!kj.is_object()) c.Fail("a key is {\"time\": t, \"value\": v}");
        Keyframe k;
        struct Member {
            const char* name;
            float* to;
            bool required;
        };
        // The pointers aim at this iteration's k. An absent optional tangent keeps the 0 from
        // Keyframe.
        Member members[] = {{"time", &k.time, true}, {"value", &k.value, true},
                            {"inTangent", &k.inTangent, false}, {"outTangent", &k.outTangent, false}};
        for (auto& m : members) {
            if (!kj.contains(m.name)) {
                if (m.required) c.Fail(std::string("a key needs \"") + m.name + "\"");
                continue;
            }
            LoadContext::Scope ms(c, std::string(".") + m.name);
            codec::LoadFloat(*m.to, kj[m.name], c);
        }
        if (c.strict)
            for (auto& item : kj.items()) {
                const std::string& name = item.key();  // a plain name: lambdas may capture it
                if (std::none_of(std::begin(members), std::end(members), [&](const Member& m) { return name == m.name; })) {
                    LoadContext::Scope ms(c, "." + name);
                    c.Fail("unknown member of a key");
                }
            }
        keys.push_back(k);
    }
    v = AnimationCurve(std::move(keys));
}

nlohmann::json CodecTraits<AnimationCurve>::Save(const AnimationCurve& v) {
    nlohmann::json keys = nlohmann::json::array();
    for (auto& k : v.keys)
        keys.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return {{"keys", keys}};
}

}  // namespace tc
