/*
 * Builds animation clips from JSON, checking each value as it is read, and answers time lookups on
 * their tracks. FromJson hands one LoadContext down to LoadTrack and LoadEvent; its Scope objects
 * add to the JSON path used in messages for as long as they live. The code after a c.Fail relies
 * on it not returning, so a clip comes back complete or not at all. Tangents are worked out once a
 * track has all its keys, and the clip's length once all tracks and events are in.
 */
#include "platform/graphics/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/graphics/detail/ResourceFile.h"
#include "platform/core/Reflection.h"
#include "platform/reflect/Codec.h"
#include "platform/reflect/LoadContext.h"

namespace tc {
namespace {

using json = nlohmann::json;

// Ties a property's JSON name to its enum value and to the number of curves its track needs.
// Sprite and active have 0 because their values go into lists beside the key times instead of
// curves.
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    int components;  // 0 for step tracks
};
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition, 3}, {"localEulerAngles", AnimatedProperty::LocalEulerAngles, 3},
    {"localScale", AnimatedProperty::LocalScale, 3},       {"color", AnimatedProperty::Color, 4},
    {"sprite", AnimatedProperty::Sprite, 0},               {"active", AnimatedProperty::Active, 0},
};

void OnlyMembers(const json& j, LoadContext& c, std::initializer_list<const char*> allowed, const char* what) {
    // Refusing unknown names makes a misspelled optional member, say "interpolaton", an error
    // instead of a silent fall back to the default. The Scope puts the offending name into the
    // reported path.
    for (auto& item : j.items()) {
        const std::string& k = item.key();  // a plain name: lambdas may capture it
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return k == a; })) {
            LoadContext::Scope s(c, "." + k);
            c.Fail(std::string("unknown member of ") + what);
        }
    }
}

float KeyTime(const json& key, LoadContext& c) {
    if (!key.contains("time")) c.Fail("a key needs \"time\"");
    LoadContext::Scope s(c, ".time");
    const json& t = key["time"];
    // Written as !(time >= 0) rather than time < 0 so that NaN fails as well; isfinite then rules
    // out infinity.
    if (!t.is_number() || !(t.get<float>() >= 0) || !std::isfinite(t.get<float>()))
        c.Fail("expected a time of 0 seconds or more, got " + t.dump());
    return t.get<float>();
}

// Tangents of each key for the track's interpolation (values per second).
void SetTangents(AnimationCurve& curve, const std::string& interpolation) {
    auto& k = curve.keys;
    for (size_t i = 0; i < k.size(); ++i) {
        if (interpolation == "step") {
            // Step is stored as infinite tangents on both sides of the key.
            k[i].inTangent = k[i].outTangent = std::numeric_limits<float>::infinity();
        } else if (interpolation == "smooth") {
            // The slope between the two neighbours, skipping the key itself: for keys (0, 0), (1,
            // 2), (3, 3) the middle one gets (3 - 0) / (3 - 0) = 1. The first and last keys stay
            // flat at 0.
            float m = 0;
            if (i > 0 && i + 1 < k.size() && k[i + 1].time > k[i - 1].time)
                m = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
            k[i].inTangent = k[i].outTangent = m;
        } else {
            // Linear gives each side the slope of its own segment: in the keys (0, 0), (1, 2), (3,
            // 3) the middle one gets 2 coming in and 0.5 going out. The outer side of the first
            // and last key has no segment and gets 0.
            k[i].inTangent = i > 0 && k[i].time > k[i - 1].time ? (k[i].value - k[i - 1].value) / (k[i].time - k[i - 1].time) : 0;
            k[i].outTangent =
                i + 1 < k.size() && k[i + 1].time > k[i].time ? (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time) : 0;
        }
    }
}

AnimationTrack LoadTrack(const json& j, LoadContext& c) {
    if (!j.is_object()) c.Fail("a track is {\"path\": ..., \"property\": ..., \"keys\": [...]}");
    OnlyMembers(j, c, {"path", "property", "interpolation", "keys"}, "a track");
    AnimationTrack tr;
    if (j.contains("path")) {
        LoadContext::Scope s(c, ".path");
        codec::LoadString(tr.path, j["path"], c);
    }
    // The property is settled before interpolation and keys, since both the step rule and the
    // number of curves depend on it.
    if (!j.contains("property") || !j["property"].is_string()) c.Fail("a track needs a \"property\" name");
    std::string prop = j["property"].get<std::string>();
    const PropertyName* pn = nullptr;
    for (auto& p : kProperties)
        if (prop == p.name) pn = &p;
    if (!pn) {
        LoadContext::Scope s(c, ".property");
        c.Fail("unknown property '" + prop +
               "'; one of localPosition, localEulerAngles, localScale, color, sprite, active");
    }
    tr.property = pn->property;
    // A sprite or active track may leave the interpolation out: it has no curves, so this default
    // is never applied to it.
    std::string interpolation = "linear";
    if (j.contains("interpolation")) {
        LoadContext::Scope s(c, ".interpolation");
        codec::LoadString(interpolation, j["interpolation"], c);
        if (interpolation != "linear" && interpolation != "smooth" && interpolation != "step")
            c.Fail("interpolation is linear, smooth or step");
        if (tr.stepped() && interpolation != "step") c.Fail("sprite and active tracks always step");
    }
    // Requiring at least one key means index 0, which StepIndex falls back to, exists in every
    // loaded stepped track.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) c.Fail("a track needs a list of keys");
    LoadContext::Scope ks(c, ".keys");
    const json& keys = j["keys"];
    if (!tr.stepped()) tr.curves.resize(static_cast<size_t>(pn->components));
    // Below the lowest time KeyTime accepts, so a first key at 0 passes. After that equal times
    // fail too: 0, 0.5, 0.5 stops at the third key. StepIndex needs this order for its binary
    // search.
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        LoadContext::Scope s(c, "[" + std::to_string(i) + "]");
        const json& k = keys[i];
        if (!k.is_object()) c.Fail("a key is {\"time\": t, \"value\": v}");
        OnlyMembers(k, c, {"time", "value"}, "a key");
        float t = KeyTime(k, c);
        if (t <= last) c.Fail("keys must come in rising time");
        last = t;
        if (!k.contains("value")) c.Fail("a key needs \"value\"");
        LoadContext::Scope vs(c, ".value");
        const json& v = k["value"];
        switch (tr.property) {
            case AnimatedProperty::LocalPosition:
            case AnimatedProperty::LocalEulerAngles:
            case AnimatedProperty::LocalScale: {
                Vector3 x = tr.property == AnimatedProperty::LocalScale ? Vector3::one() : Vector3::zero();
                codec::LoadVector3(x, v, c);
                float parts[3] = {x.x, x.y, x.z};
                // One key per component, all at the same time: position (1, 2, 3) adds 1, 2 and 3
                // to curves 0, 1 and 2. The tangents stay 0 until SetTangents, which needs the
                // neighbouring keys.
                for (int n = 0; n < 3; ++n) tr.curves[n].keys.push_back({t, parts[n], 0, 0});
                break;
            }
            case AnimatedProperty::Color: {
                Color x = Color::white();
                codec::LoadColor(x, v, c);
                float parts[4] = {x.r, x.g, x.b, x.a};
                for (int n = 0; n < 4; ++n) tr.curves[n].keys.push_back({t, parts[n], 0, 0});
                break;
            }
            case AnimatedProperty::Sprite: {
                std::shared_ptr<Sprite> sp;
                if (!v.is_null()) {  // null clears the sprite
                    if (!v.is_string()) c.Fail("expected a sprite path, got " + v.dump());
                    sp = std::static_pointer_cast<Sprite>(LoadAsset(c, typeid(Sprite), v.get<std::string>()));
                }
                // The time and the value are always pushed together, a null sprite included, so
                // that one index from StepIndex fits both lists.
                tr.times.push_back(t);
                tr.sprites.push_back(std::move(sp));
                break;
            }
            case AnimatedProperty::Active: {
                bool b = false;
                if (!v.is_boolean()) c.Fail("expected true or false, got " + v.dump());
                b = v.get<bool>();
                tr.times.push_back(t);
                tr.actives.push_back(b);
                break;
            }
        }
    }
    for (auto& curve : tr.curves) SetTangents(curve, interpolation);
    return tr;
}

ClipEvent LoadEvent(const json& j, LoadContext& c) {
    if (!j.is_object()) c.Fail("an event is {\"time\": t, \"method\": \"Name\", \"arg\": ...}");
    OnlyMembers(j, c, {"time", "method", "arg"}, "an event");
    ClipEvent e;
    e.time = KeyTime(j, c);
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
        c.Fail("an event needs the \"method\" to call");
    e.method = j["method"].get<std::string>();
    if (j.contains("arg")) {
        LoadContext::Scope s(c, ".arg");
        const json& a = j["arg"];
        // The integer test must come before is_number, which is true for integers too: 3 stays an
        // int, 3.0 becomes a float. A null argument leaves the default, as a missing one does.
        if (a.is_boolean()) e.arg = a.get<bool>();
        else if (a.is_number_integer()) e.arg = a.get<int>();
        else if (a.is_number()) e.arg = a.get<float>();
        else if (a.is_string()) e.arg = a.get<std::string>();
        else if (!a.is_null()) c.Fail("an argument is an int, a float, a string or a bool");
    }
    return e;
}

}  // namespace

size_t AnimationTrack::StepIndex(float t) const {
    // Finds the last key at or before t. With times 0.5, 1, 2 and t = 1, upper_bound stops at
    // index 2 and the result is 1; t = 0.2 lies before the first key and gives 0. Empty times also
    // give 0, which is then not a valid index.
    auto it = std::upper_bound(times.begin(), times.end(), t);
    return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin()) - 1;
}

float AnimationTrack::lastTime() const {
    // Stepped tracks keep their times here in rising order, so the last is the latest; curve
    // tracks leave the list empty and are searched below. A track without keys gives 0.
    if (!times.empty()) return times.back();
    float t = 0;
    for (auto& c : curves)
        if (!c.keys.empty()) t = std::max(t, c.keys.back().time);
    return t;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& file) {
    LoadContext c;
    c.file = file;
    if (!j.is_object()) c.Fail("a clip is an object {\"tracks\": [...], \"events\": [...]}");
    OnlyMembers(j, c, {"length", "loop", "tracks", "events"}, "a clip");
    auto clip = std::make_shared<AnimationClip>();
    clip->path = file;
    if (j.contains("loop")) {
        LoadContext::Scope s(c, ".loop");
        codec::LoadBool(clip->loop, j["loop"], c);
    }
    // Latest key or event time so far; it becomes the default length and the least one the file
    // may state.
    float end = 0;
    if (j.contains("tracks")) {
        LoadContext::Scope s(c, ".tracks");
        if (!j["tracks"].is_array()) c.Fail("expected a list of tracks");
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            LoadContext::Scope is(c, "[" + std::to_string(i) + "]");
            clip->tracks.push_back(LoadTrack(j["tracks"][i], c));
            end = std::max(end, clip->tracks.back().lastTime());
        }
    }
    if (j.contains("events")) {
        LoadContext::Scope s(c, ".events");
        if (!j["events"].is_array()) c.Fail("expected a list of events");
        for (size_t i = 0; i < j["events"].size(); ++i) {
            LoadContext::Scope is(c, "[" + std::to_string(i) + "]");
            clip->events.push_back(LoadEvent(j["events"][i], c));
            end = std::max(end, clip->events.back().time);
        }
        // Events, unlike keys, may be listed in any order. The stable sort keeps those with equal
        // times in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    clip->length = end;
    if (j.contains("length")) {
        LoadContext::Scope s(c, ".length");
        codec::LoadFloat(clip->length, j["length"], c);
        // A longer clip is allowed, a shorter one is not: with the last key at 1.5 and an event at
        // 2, leaving the length out gives 2, 3 is accepted and 1.8 fails. The negated test also
        // catches NaN.
        if (!(clip->length >= end) || !std::isfinite(clip->length))
            c.Fail("the length must reach the last key and event (" + std::to_string(end) + " s)");
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadFromResource(const std::string& path) {
    auto j = detail::ResourceFile::ReadJson(path);
    // Null means ReadJson returned nothing; JSON that breaks the clip format fails inside FromJson
    // instead.
    return j ? FromJson(*j, path) : nullptr;
}

}  // namespace tc
