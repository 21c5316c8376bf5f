#pragma once
// An axis-aligned box in world units: what a renderer covers on screen.
#include "platform/base/Math.h"

namespace tc {

struct Bounds {
    Vector3 center;
    Vector3 size;

    Vector3 extents() const { return size * 0.5f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
    bool Contains(Vector2 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
    }
    // The smallest box around the points.
    template <class It>
    static Bounds Around(It first, It last) {
        if (first == last) return {};
        Vector3 lo = *first, hi = *first;
        for (It i = first; i != last; ++i) {
            lo = {std::min(lo.x, i->x), std::min(lo.y, i->y), std::min(lo.z, i->z)};
            hi = {std::max(hi.x, i->x), std::max(hi.y, i->y), std::max(hi.z, i->z)};
        }
        return {(lo + hi) * 0.5f, hi - lo};
    }
};

}  // namespace tc
