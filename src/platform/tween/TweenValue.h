#pragma once
// How a tween reads, interpolates and writes each value type it animates: the
// part of a tween that Tween::To builds from its arguments, so it lives beside the
// handle's public face. The rest of a tween's state is the system's own.
#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/base/Math.h"

namespace tc {

// How each tweenable value type interpolates and composes. Plus(v, d) applies the
// change d to v; Delta(a, b) is the change from a to b. Rotations compose (d * v),
// everything else adds.
template <class T>
struct TweenMath;
template <class V>
struct VectorTweenMath {
    static V Lerp(const V& a, const V& b, float t) { return V::Lerp(a, b, t); }
    static V Plus(const V& v, const V& d) { return v + d; }
    static V Delta(const V& a, const V& b) { return b - a; }
    static V Times(const V& d, int k) { return d * static_cast<float>(k); }
};
template <>
struct TweenMath<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Plus(float v, float d) { return v + d; }
    static float Delta(float a, float b) { return b - a; }
    static float Times(float d, int k) { return d * static_cast<float>(k); }
    static float Snap(float v) { return std::round(v); }
};
template <>
struct TweenMath<Vector2> : VectorTweenMath<Vector2> {
    static Vector2 Snap(Vector2 v) { return {std::round(v.x), std::round(v.y)}; }
};
template <>
struct TweenMath<Vector3> : VectorTweenMath<Vector3> {
    static Vector3 Snap(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};
template <>
struct TweenMath<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
    static Color Plus(const Color& v, const Color& d) { return {v.r + d.r, v.g + d.g, v.b + d.b, v.a + d.a}; }
    static Color Delta(const Color& a, const Color& b) { return {b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a}; }
    static Color Times(const Color& d, int k) {
        float f = static_cast<float>(k);
        return {d.r * f, d.g * f, d.b * f, d.a * f};
    }
    static Color Snap(const Color& v) { return v; }
};
template <>
struct TweenMath<Quaternion> {
    // Shortest path; extrapolates for the overshooting eases.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) { return Quaternion::Slerp(a, b, t).normalized(); }
    static Quaternion Plus(const Quaternion& v, const Quaternion& d) { return (d * v).normalized(); }
    static Quaternion Delta(const Quaternion& a, const Quaternion& b) { return (b * a.inverse()).normalized(); }
    static Quaternion Times(const Quaternion& d, int k) {
        Quaternion r = Quaternion::identity();
        for (int i = 0; i < k; ++i) r = d * r;
        return r.normalized();
    }
    static Quaternion Snap(const Quaternion& v) { return v; }
};

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                    std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;

// The animated value, type-erased.
struct TweenValue {
    virtual ~TweenValue() = default;
    // Reads the start value; runs once, when the tween starts (after its delay).
    virtual void Capture() = 0;
    // eased: the eased progress of the current play; cycles: completed plays that
    // shift the range (incremental loops), else 0.
    virtual void Apply(float eased, int cycles) = 0;
    bool relative = false;  // the end value is a change from the start value
    bool snapping = false;  // whole numbers (float and vector values)
};

template <Tweenable T>
class TypedTweenValue final : public TweenValue {
public:
    TypedTweenValue(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), endSpec_(end) {}

    void Capture() override {
        start_ = get_();
        end_ = relative ? Math::Plus(start_, endSpec_) : endSpec_;
    }
    void Apply(float eased, int cycles) override {
        // Exact ends: a finished tween leaves exactly its end value.
        T v = eased == 0 ? start_ : eased == 1 ? end_ : Math::Lerp(start_, end_, eased);
        if (cycles > 0) v = Math::Plus(v, Math::Times(Math::Delta(start_, end_), cycles));
        set_(snapping ? Math::Snap(v) : v);
    }

private:
    using Math = TweenMath<T>;
    std::function<T()> get_;
    std::function<void(T)> set_;
    T endSpec_;
    T start_{}, end_{};
};

}  // namespace tc
