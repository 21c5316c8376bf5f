#pragma once
// A node of the scene tree: name, tag, active flag, a Transform and components.
// Objects are owned by their parent (or their scene, at the root); hold them
// through Ref<GameObject>.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace tc {

class Scene;

class GameObject final : public Object {
public:
    // A new active object at the root of the active scene, created at once.
    static Ref<GameObject> Create(std::string name);
    // A detached object: no hooks run until it is attached (Attach / AttachTo).
    // Loading builds whole trees this way, so a failed load instantiates nothing.
    static std::shared_ptr<GameObject> CreateDetached(std::string name, std::shared_ptr<Transform> transform = nullptr);
    // Puts a detached tree into a scene (under parent, or at the root) and runs the
    // creation and activation hooks of everything active in it.
    static Ref<GameObject> Attach(std::shared_ptr<GameObject> root, Scene& scene, Transform* parent = nullptr,
                                  bool worldPositionStays = false);
    // Puts several detached roots into a scene at once: every object is in place
    // before the first creation hook runs (a scene's controllers find each other).
    static void AttachAll(const std::vector<std::shared_ptr<GameObject>>& roots, Scene& scene);

    GameObject() { ++liveCount_; }
    ~GameObject() override;
    // Objects whose memory exists (any engine, any state): leak checks in tests.
    static long long LiveCount() { return liveCount_.load(); }

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating an object that is already active does nothing.
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parentObject() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    std::string HierarchyPath() const;  // "/Root/Child"

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> r;
        for (auto& c : components_)
            if (auto* t = c->template As<T>()) r.push_back(t);
        return r;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> r;
        CollectInChildren<T>(r, includeInactive);
        return r;
    }
    // Adds a component at run time; it is created (and activated) at once when the
    // object is active in the hierarchy. It joins physics from the next step.
    template <class T>
    T* AddComponent() {
        auto c = std::make_shared<T>();
        T* raw = c.get();
        AddComponent(std::shared_ptr<Component>(std::move(c)));
        return raw;
    }
    Component* AddComponent(std::shared_ptr<Component> c);
    // Adds without hooks, for detached trees being built by the loader.
    Component* AddComponentDetached(std::shared_ptr<Component> c);
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    std::string DescribeForLog() const override { return "GameObject '" + HierarchyPath() + "'"; }

    // Finds an active object by hierarchy path ("/Root/Child") in the loaded scenes.
    static GameObject* Find(std::string_view path);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    template <class T>
    void CollectInChildren(std::vector<T*>& r, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = c->template As<T>()) r.push_back(t);
        for (auto& ch : children_) ch->template CollectInChildren<T>(r, includeInactive);
    }
    void UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed);
    void SetSceneRecursive(Scene* s);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only once attached and active
    bool attached_ = false;
    bool destroyDuringAwake_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;  // [0] is the transform
    Transform* transform_ = nullptr;
    // Counted across engines, which may live on different threads.
    static inline std::atomic<long long> liveCount_{0};
};

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
Ref<T> Component::GetComponentRef() const {
    return Ref<T>(gameObject().GetComponent<T>());
}

// Destruction takes effect at the end of the frame (after a delay in scaled seconds
// when given). Destroying a component removes only it; the transform cannot be.
void Destroy(const Ref<GameObject>& obj, float delaySeconds = 0);
void Destroy(GameObject* obj, float delaySeconds = 0);
void Destroy(Component* c);
// Moves a root object (the whole tree) out of its scene: it survives scene loads.
void KeepAcrossLoads(GameObject& obj);

}  // namespace tc
