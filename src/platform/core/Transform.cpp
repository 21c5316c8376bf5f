/*
 * Keeps each object's pose as local position, rotation and scale, and derives world values on
 * demand by walking the parent chain, so no world pose is cached here. World setters convert
 * through the parent and store the result with Assign, which takes a new change stamp only if the
 * value differs. SetParent reads the world pose, lets the engine move the object, then rebuilds
 * the local values from that reading. The sibling methods reorder the live child list of the
 * parent, or the scene's root list for an object without one.
 */
#include "platform/core/Transform.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/EngineAccess.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <atomic>

namespace tc {

// Relaxed order is enough, since callers need only distinct, growing numbers and no other memory
// is published through them. Counting starts at 1, so 0 is never handed out.
std::uint64_t Transform::NextStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Moving an ancestor stamps only that ancestor, so the chain has to be searched for the maximum.
// With stamps 5 here, 9 on the parent and 2 on the root, the result is 9.
std::uint64_t Transform::worldChangeStamp() const {
    std::uint64_t s = stamp_;
    for (const GameObject* g = gameObject().parentObject(); g; g = g->parentObject()) s = std::max(s, g->transform().stamp_);
    return s;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

Quaternion Transform::rotation() const {
    Quaternion r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) r = p->localRotation_ * r;
    return r;
}

// Multiplies scales axis by axis and ignores rotations, so skew from a rotated child under an
// unevenly scaled parent is not represented.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(p->localScale_, s);
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 w = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent() ? parent()->TransformPoint(w) : w;
}

// An axis scaled to zero has no inverse; it yields 0 here instead of infinity or NaN.
static float SafeDiv(float a, float b) { return b == 0 ? 0 : a / b; }

// Recursion undoes the root first and this transform last. Within one level the steps reverse
// TransformPoint: subtract position, unrotate, then divide by scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
    Vector3 d = localRotation_.inverse() * (inParent - localPosition_);
    return {SafeDiv(d.x, localScale_.x), SafeDiv(d.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}

Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 w) {
    Transform* p = parent();
    Assign(localPosition_, p ? p->InverseTransformPoint(w) : w);
}

void Transform::set_rotation(Quaternion q) {
    Transform* p = parent();
    Assign(localRotation_, (p ? p->rotation().inverse() * q : q).normalized());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (self.destroyed()) throw EngineError("SetParent on destroyed " + self.DescribeForLog());
    // The walk starts at newParent itself, so parenting to self is refused as well as parenting to
    // a descendant.
    for (Transform* p = newParent; p; p = p->parent())
        if (p == this) throw EngineError("SetParent would make '" + self.name() + "' its own ancestor");
    // These must be read before Reparent, because all three are computed through the current
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    detail::EngineAccess::Reparent(Engine::Current(), self, newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        set_position(wp);
        set_rotation(wr);
        Vector3 ps = parent() ? parent()->lossyScale() : Vector3::one();
        // World scale 2 under a parent of world scale 4 gives local scale 0.5.
        Assign(localScale_, Vector3{SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)});
    }
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform& Transform::GetChild(int index) const {
    auto& ch = gameObject().children();
    if (index < 0 || index >= static_cast<int>(ch.size()))
        throw EngineError("child index " + std::to_string(index) + " out of range (" + std::to_string(ch.size()) +
                          " children) on '" + gameObject().HierarchyPath() + "'");
    return ch[index]->transform();
}

// An empty path returns this transform. Each step takes the first living child of that name and
// does not backtrack: with two children "A", "A/B" searches only the first.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = &gameObject();
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children())
            if (c->name() == head && !c->destroyed()) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &cur->transform();
}

// Returns the owning list itself, not a copy, so edits by the caller reorder the hierarchy
// directly.
static std::vector<std::shared_ptr<GameObject>>& SiblingsOf(GameObject& g) {
    if (g.parentObject()) return const_cast<std::vector<std::shared_ptr<GameObject>>&>(g.parentObject()->children());
    if (!g.scene()) throw EngineError("'" + g.name() + "' is not in a scene");
    return const_cast<std::vector<std::shared_ptr<GameObject>>&>(g.scene()->roots());
}

int Transform::GetSiblingIndex() const {
    GameObject& g = gameObject();
    auto& sib = SiblingsOf(g);
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == &g) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& g = gameObject();
    auto& sib = SiblingsOf(g);
    int cur = GetSiblingIndex();
    // The extra shared_ptr keeps the object alive while the list briefly does not hold it.
    auto keep = sib[cur];
    sib.erase(sib.begin() + cur);
    // Clamped after removal, so the index counts the remaining siblings: moving A to 1 in A, B, C
    // gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, keep);
}

// The huge index relies on the clamp in SetSiblingIndex to land at the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::Reflect(TypeBuilder<Transform>& t) {
    t.field("localPosition", &Transform::localPosition_)
        .field("localRotation", &Transform::localRotation_)
        .field("localScale", &Transform::localScale_);
}

}  // namespace tc
