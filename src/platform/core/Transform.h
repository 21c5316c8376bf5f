#pragma once
// Position, rotation and scale of a GameObject, local to its parent. Every object
// has exactly one, always its first component; user-interface objects carry a
// RectTransform, which derives from it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/base/Math.h"

namespace tc {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p) { Assign(localPosition_, p); }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) { Assign(localRotation_, q.normalized()); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { Assign(localRotation_, Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s) { Assign(localScale_, s); }

    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    // Keeping the world pose recomputes the local values under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;  // checked
    Transform* Find(std::string_view path) const;  // "Child/Grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A RectTransform (a user-interface rectangle), told without a cast.
    bool isRect() const { return isRect_; }

    // Change stamps, drawn from one count that only grows: a transform takes a new
    // one when its local pose changes (to a different value) or it changes parent.
    // Whatever depends on the world pose (a collider's shape, a rectangle's world
    // corners) can be kept while worldChangeStamp() equals the one it was made at.
    std::uint64_t changeStamp() const { return stamp_; }
    // The newest stamp of this transform and its ancestors; walks up to the root.
    std::uint64_t worldChangeStamp() const;

    static void Reflect(TypeBuilder<Transform>& t);

protected:
    // The object was put under another parent (or none), or attached under one.
    virtual void ParentChanged() {}
    bool isRect_ = false;

private:
    friend class Engine;
    friend class GameObject;
    static std::uint64_t NextStamp();
    void MarkChanged() { stamp_ = NextStamp(); }
    template <class V>
    void Assign(V& member, const V& v) {
        if (member == v) return;
        member = v;
        MarkChanged();
    }
    std::uint64_t stamp_ = NextStamp();
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace tc
