/*
 * Composes, applies, converts and blends rotations held as quaternions. The maths expects unit
 * length, because inverse() only negates x, y and z. AngleAxis and normalized give identity for a
 * zero length instead of dividing by it.
 */
#include "platform/base/Math.h"

namespace tc {

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Quaternion p{v.x, v.y, v.z, 0};
    // Sandwiching v, as a quaternion with w 0, between the rotation and its inverse rotates it;
    // the length is kept only for a unit quaternion.
    Quaternion r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    float m = axis.magnitude();
    if (m == 0) return identity();
    axis = axis / m;
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 e) {
    // Z first, then X, then Y: q = qy * qx * qz
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Folds a near-full turn to 0: -0.0001 becomes 359.9999 above and would otherwise show as
    // almost 360.
    if (a >= 359.9995f) a = 0;
    return a;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler() above (YXZ order).
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // With X near 90 or -90 degrees, the Y and Z turns act about the same axis and cannot be
        // told apart, so Y takes the whole turn and Z is 0.
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m == 0) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // A quaternion and its negation are the same rotation; flipping b picks the nearer of the two.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) approaches 0 and the weights below lose precision, so a
    // straight blend is renormalised instead.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // atan2 of the relative rotation stays precise near 0, where acos does not.
    Quaternion r = a.inverse() * b;
    float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // Ignoring the sign of w treats a quaternion and its negation alike and keeps the result
    // within 0 to 180.
    float ang = 2.0f * std::atan2(v, std::fabs(r.w)) * kRad2Deg;
    return ang;
}

}  // namespace tc
