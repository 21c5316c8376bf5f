/*
 * Builds trees of objects, links them into a scene and keeps their active state in step with their
 * ancestors. A tree starts detached, as plain data; attaching links it, sets its scene, registers
 * its components, works out who is active and then hands the changed objects to the engine, in
 * that order. Later activation changes go through the same recomputation. Lookups walk the tree by
 * type name or path, and destruction is only scheduled here, through EngineAccess.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/EngineAccess.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>

namespace tc {

// The object must come from make_shared, because AddComponentDetached takes weak_from_this(). The
// transform is added first, which keeps it at components_[0], and its raw pointer is read before
// the shared pointer is moved away.
std::shared_ptr<GameObject> GameObject::CreateDetached(std::string name, std::shared_ptr<Transform> transform) {
    detail::RegisterCoreTypes();  // every object has a transform, and data finds it by name
    auto go = std::make_shared<GameObject>();
    go->name_ = std::move(name);
    if (!transform) transform = std::make_shared<Transform>();
    go->transform_ = transform.get();
    go->AddComponentDetached(std::move(transform));
    return go;
}

Ref<GameObject> GameObject::Create(std::string name) {
    auto go = CreateDetached(std::move(name));
    return Attach(std::move(go), Engine::Current().activeScene());
}

GameObject::~GameObject() { --liveCount_; }

// With a parent, the scene argument is not used: the tree joins the parent's scene and is owned by
// the parent's children_. Without one, the scene's roots_ owns it. The destroyed check comes
// before any link is made, so a refused attach leaves both trees as they were.
Ref<GameObject> GameObject::Attach(std::shared_ptr<GameObject> root, Scene& scene, Transform* parent,
                                   bool worldPositionStays) {
    Ref<GameObject> ref(root);
    if (parent) {
        GameObject& p = parent->gameObject();
        if (p.destroyed()) throw EngineError("cannot attach '" + root->name() + "' under a destroyed object");
        // Read before parent_ is set: a detached root has no parent, so its local pose is also its
        // world pose. With worldPositionStays these values are put back as world values once the
        // parent is in place.
        Vector3 wp = root->transform_->localPosition();
        Quaternion wr = root->transform_->localRotation();
        root->parent_ = &p;
        p.children_.push_back(root);
        root->SetSceneRecursive(p.scene_);
        root->transform_->MarkChanged();
        root->transform_->ParentChanged();
        if (worldPositionStays) {
            root->transform_->set_position(wp);
            root->transform_->set_rotation(wr);
        }
    } else {
        scene.roots_.push_back(root);
        root->SetSceneRecursive(&scene);
    }
    Engine& eng = Engine::Current();
    // Register every component first so creation order is the tree's order.
    std::vector<GameObject*> all;
    // An explicit stack gives parents before children. Children are pushed last to first so the
    // first child is popped first: a root with children A (holding A1) and B is visited as root,
    // A, A1, B.
    std::vector<GameObject*> stack{root.get()};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        all.push_back(g);
        // Must be set before UpdateActiveInHierarchy runs below, which treats an unattached object
        // as inactive.
        g->attached_ = true;
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* g : all)
        for (auto& c : g->components_) detail::EngineAccess::RegisterComponent(eng, c.get());
    // A root has no parent to hold it back, so it counts as under an active one. Under an inactive
    // parent nothing changes state and the list of changed objects stays empty.
    bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    root->UpdateActiveInHierarchy(parentActive, changed);
    detail::EngineAccess::ActivateComponents(eng, changed);
    return ref;
}

// Works in three passes over all roots: link them and set their scene, register every component,
// then compute active states and activate once with the combined list. Activating root by root
// would let the first root's hooks run while later roots were still unregistered.
void GameObject::AttachAll(const std::vector<std::shared_ptr<GameObject>>& roots, Scene& scene) {
    Engine& eng = Engine::Current();
    for (auto& r : roots) {
        scene.roots_.push_back(r);
        r->SetSceneRecursive(&scene);
    }
    std::vector<GameObject*> changed;
    for (auto& r : roots) {
        std::vector<GameObject*> stack{r.get()};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->attached_ = true;
            for (auto& c : g->components_) detail::EngineAccess::RegisterComponent(eng, c.get());
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    for (auto& r : roots) r->UpdateActiveInHierarchy(true, changed);
    detail::EngineAccess::ActivateComponents(eng, changed);
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

// Appends only the objects whose effective state flips, parents before their children. Example:
// activating a parent whose child has activeSelf_ false adds the parent but not the child, since
// the child was inactive and stays so.
void GameObject::UpdateActiveInHierarchy(bool parentActive, std::vector<GameObject*>& changed) {
    bool now = attached_ && parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& c : children_) c->UpdateActiveInHierarchy(now, changed);
}

// On a detached object only the flag is stored; attaching applies it later. Under an inactive
// parent the flag changes too, but no effective state flips, so no hooks are requested.
void GameObject::SetActive(bool active) {
    if (destroyed_) throw EngineError("SetActive on destroyed " + DescribeForLog());
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!attached_) return;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    std::vector<GameObject*> changed;
    UpdateActiveInHierarchy(parentActive, changed);
    if (changed.empty()) return;
    Engine& eng = Engine::Current();
    if (active)
        detail::EngineAccess::ActivateComponents(eng, changed);
    else
        detail::EngineAccess::DeactivateComponents(eng, changed);
}

Component* GameObject::AddComponentDetached(std::shared_ptr<Component> c) {
    c->owner_ = this;
    c->ownerWeak_ = weak_from_this();
    components_.push_back(c);
    return c.get();
}

Component* GameObject::AddComponent(std::shared_ptr<Component> c) {
    if (destroyed_) throw EngineError("AddComponent on destroyed " + DescribeForLog());
    // The type must be registered: calls by name and data need it.
    Component* raw = c.get();
    // Checked by the object's dynamic type and before the component is linked, so a failure here
    // leaves components_ unchanged.
    Registry::Require(typeid(*raw));
    raw->owner_ = this;
    raw->ownerWeak_ = weak_from_this();
    components_.push_back(std::move(c));
    if (attached_) {
        Engine& eng = Engine::Current();
        detail::EngineAccess::RegisterComponent(eng, raw);
        if (activeInHierarchy_) detail::EngineAccess::ActivateComponents(eng, {this});
    }
    return raw;
}

// Returns the first component, in the order added, whose type is the named one or derives from it.
// An unknown name gives null, and components of unregistered types are passed over.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* want = Registry::Find(typeName);
    if (!want) return nullptr;
    for (auto& c : components_) {
        const Component& comp = *c;
        const TypeInfo* t = Registry::Find(typeid(comp));
        if (t && t->IsA(*want)) return c.get();
    }
    return nullptr;
}

std::string GameObject::HierarchyPath() const {
    std::string p;
    // Climbs from this object to the root, putting each name in front: "/Child" first, then
    // "/Root/Child".
    for (const GameObject* g = this; g; g = g->parent_) p = "/" + g->name_ + p;
    return p;
}

// Matches one path segment per level: "Root/Child" looks for "Root" here and "Child" among its
// children. Siblings may share a name, so when one match lacks the rest of the path the search
// goes on to the next. An inactive or destroyed object hides its whole subtree.
static GameObject* FindIn(const std::vector<std::shared_ptr<GameObject>>& level, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& g : level) {
        if (g->destroyed() || !g->activeInHierarchy() || g->name() != head) continue;
        if (slash == std::string_view::npos) return g.get();
        if (auto* r = FindIn(g->children(), path.substr(slash + 1))) return r;
    }
    return nullptr;
}

// The leading slash is optional. The active scene is searched before the kept one, so it wins when
// both hold the same path.
GameObject* GameObject::Find(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    Engine& e = Engine::Current();
    if (auto* r = FindIn(e.activeScene().roots(), path)) return r;
    return FindIn(e.keptScene().roots(), path);
}

void Destroy(const Ref<GameObject>& obj, float delay) {
    if (auto* g = obj.get()) Destroy(g, delay);
}
void Destroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyed()) return;
    detail::EngineAccess::ScheduleDestroy(Engine::Current(), obj, delay);
}
void Destroy(Component* c) {
    if (!c || c->destroyed()) return;
    // Only the transform that GetComponent finds first, the object's own, is refused.
    if (dynamic_cast<Transform*>(c) && c->GetComponent<Transform>() == c) {
        Log::Error("Can't destroy Transform component of '" + c->name() + "'. Destroy the game object instead.");
        return;
    }
    detail::EngineAccess::ScheduleDestroy(Engine::Current(), c);
}

void KeepAcrossLoads(GameObject& obj) {
    if (obj.destroyed()) return;
    if (obj.parentObject()) {
        Log::Warning("KeepAcrossLoads only works for root objects: '" + obj.HierarchyPath() + "'");
        return;
    }
    Engine& e = Engine::Current();
    Scene* from = obj.scene();
    // A detached object has no scene to move from, and one already kept needs no move.
    if (!from || from == &e.keptScene()) return;
    detail::EngineAccess::MoveRoot(obj, *from, e.keptScene());
}

}  // namespace tc
