/*
 * Builds detached object trees from JSON and writes live trees back in the same shape. Loading has
 * two phases on a FileBuilder: BuildObject creates objects, components and fields recursively and
 * only queues references, then Finish resolves the queue and runs the components' data checks, so
 * a reference may name an object that comes later in the file. Roots have to be in the builder
 * before Finish, because path references are searched from them. Cloning is a save followed by a
 * load, with references carried as numbered tokens that lead back to the original targets.
 */
#include "platform/data/SceneLoader.h"

#include <map>
#include <unordered_map>

#include "platform/core/Asset.h"
#include "platform/base/JsonText.h"
#include "platform/core/Transform.h"
#include "platform/data/File.h"
#include "platform/core/JsonUtility.h"
#include "platform/core/Reflection.h"

namespace tc {
namespace {

using nlohmann::json;

// Used only as message text. IsObjectMember below makes the decision, so a member added to one
// list has to be added to the other.
const char* const kObjectMembers = "name, tag, active, id, layer, transform, rect, components, children";

bool IsObjectMember(const std::string& k) {
    for (const char* m : {"name", "tag", "active", "id", "layer", "transform", "rect", "components", "children"})
        if (k == m) return true;
    return false;
}

// The JSON members of obj except those named.
json Without(const json& obj, std::initializer_list<const char*> names) {
    // The result holds copies of the members, so obj itself stays unchanged.
    json rest = json::object();
    for (auto& [k, v] : obj.items()) {
        bool skip = false;
        for (const char* n : names) skip |= (k == n);
        if (!skip) rest[k] = v;
    }
    return rest;
}

// Components as saved: the transform first, destroyed ones left out.
std::vector<Component*> LiveComponents(const GameObject& g) {
    // SaveTree skips index 0 as the transform, and BuildClone matches components by position in
    // this list, so both depend on the order staying as it is.
    std::vector<Component*> r;
    for (auto& c : g.components())
        if (!c->destroyed()) r.push_back(c.get());
    return r;
}

// SaveTree and CollectPreOrder both walk children through this filter. If one of them counted a
// destroyed child and the other did not, a clone's objects would be paired with the wrong
// originals.
std::vector<const GameObject*> LiveChildren(const GameObject& g) {
    std::vector<const GameObject*> r;
    for (auto& c : g.children())
        if (!c->destroyed()) r.push_back(c.get());
    return r;
}

// Parent first, then each child's whole subtree, the order in which BuildObject fills built. A
// with children B and D, where B has a child C, gives A, B, C, D, so position 2 is C in both
// lists.
void CollectPreOrder(const GameObject& g, std::vector<const GameObject*>& out) {
    out.push_back(&g);
    for (const GameObject* c : LiveChildren(g)) CollectPreOrder(*c, out);
}

// Builds one file: objects detached, references collected and resolved at the end.
class FileBuilder : public LoadContext {
public:
    // Clones write references as "@n" tokens that this resolves (null: target gone).
    std::function<std::shared_ptr<Object>(const std::string&)> external;
    // The caller fills this before Finish, since FindTarget looks up the first part of a path
    // here. It also owns the detached trees that the raw pointers in built refer to.
    std::vector<std::shared_ptr<GameObject>> roots;
    std::vector<GameObject*> built;  // pre-order, as in the file

    explicit FileBuilder(std::string fileName) {
        file = std::move(fileName);
        strict = true;
    }

    // depth: objects above this one. A document parsed from text is already bounded;
    // this bounds one handed over as JSON, as the recursion below needs.
    std::shared_ptr<GameObject> BuildObject(const json& j, size_t depth = 0) {
        // One level of objects takes two levels of JSON, the object and its children list, hence
        // half the text limit. With a limit of 100, depths 0 to 49 would pass and 50 would fail.
        if (depth >= JsonText::kMaxDepth / 2)
            Fail("objects are nested deeper than " + std::to_string(JsonText::kMaxDepth / 2) + " levels");
        if (!j.is_object()) Fail("expected an object {\"name\", \"components\", ...}, got " + std::string(j.type_name()));
        // A misspelt member fails here instead of being silently ignored.
        for (auto& [k, v] : j.items())
            if (!IsObjectMember(k)) {
                Scope s(*this, "." + k);
                Fail("unknown member '" + k + "' of an object (expected " + kObjectMembers + ")");
            }
        if (j.contains("transform") && j.contains("rect")) Fail("an object has either a transform or a rect, not both");

        std::string name = "GameObject";
        if (j.contains("name")) name = String(j, "name");
        std::shared_ptr<Transform> transform;
        // Decides which fields LoadTransform accepts beyond position, rotation and scale: those of
        // Transform, or those of RectTransform when the object has a rect.
        const TypeInfo* transformType = Registry::Find(typeid(Transform));
        if (j.contains("rect")) {
            Scope s(*this, ".rect");
            transformType = Registry::Find("RectTransform");
            if (!transformType || !transformType->create) Fail("RectTransform is not registered (the ui module registers it)");
            transform = std::dynamic_pointer_cast<Transform>(transformType->create());
            if (!transform) Fail("the type registered as RectTransform is not a transform");
        }
        auto go = GameObject::CreateDetached(name, transform);
        // Appended before any child is built, which is what makes the list pre-order; BuildClone
        // indexes into it on that basis.
        built.push_back(go.get());

        if (j.contains("tag")) go->set_tag(String(j, "tag"));
        if (j.contains("layer")) {
            Scope s(*this, ".layer");
            codec::LoadInt(go->layer, j["layer"], *this);
        }
        if (j.contains("active")) {
            Scope s(*this, ".active");
            bool active = true;
            codec::LoadBool(active, j["active"], *this);
            go->SetActive(active);
        }
        if (j.contains("id")) {
            std::string id = String(j, "id");
            Scope s(*this, ".id");
            if (id.empty()) Fail("an id must not be empty");
            // One builder serves a whole scene, so an id has to be unique across all its roots,
            // not just within one tree.
            if (!ids_.emplace(id, go.get()).second) Fail("the id '" + id + "' is used twice in this file");
        }
        // At most one of the two is present, as checked above. With neither, the transform stays
        // as it was created.
        for (const char* member : {"transform", "rect"})
            if (j.contains(member)) {
                Scope s(*this, std::string(".") + member);
                LoadTransform(go->transform(), j[member], transformType);
            }
        ForEachIn(j, "components", "components", [&](const json& c) { LoadComponent(*go, c); });
        ForEachIn(j, "children", "child objects", [&](const json& c) {
            // The child comes back with its whole subtree built, so parents are linked from the
            // leaves upwards.
            auto child = BuildObject(c, depth + 1);
            child->transform().SetParent(&go->transform(), false);
        });
        return go;
    }

    // Resolves the references and runs each component's own data check.
    void Finish() {
        // Callers may still hold path scopes open: put their path back afterwards.
        std::vector<std::string> saved = path;
        // References go before the checks, so that ValidateData sees them already assigned. Each
        // entry brings back the path where it was read, so a failure names that place and not the
        // spot where Finish was called.
        for (auto& p : pending_) {
            path = p.path;
            Resolve(p);
        }
        for (auto& c : checks_) {
            path = c.path;
            // Turns a component's complaint into a DataError: the field "speed" is appended to the
            // component's path as ".speed", while an empty field name reports the component
            // itself.
            struct Check : Component::DataCheck {
                const LoadContext* ctx;
                void Fail(const std::string& field, const std::string& what) override {
                    throw DataError(ctx->file, ctx->PathString() + (field.empty() ? "" : "." + field), what);
                }
            } check;
            check.ctx = this;
            c.component->ValidateData(check);
        }
        path = std::move(saved);
    }

    // Reached while fields are being loaded, when the target may not have been built yet. A null
    // reference queues nothing, so assign is never called for it.
    void DeferReference(const json& ref, bool component, std::type_index type, TryAssign assign) override {
        if (ref.is_null()) return;
        // Resolve and FindTarget read the first character without a test, so an empty string has
        // to be refused here.
        if (!ref.is_string() || ref.get<std::string>().empty())
            Fail("expected a reference (\"#id\" or a path from the root, like \"Root/Child\"), got " +
                 std::string(ref.type_name()));
        pending_.push_back({ref.get<std::string>(), component, type, std::move(assign), path});
    }

private:
    // component tells whether a component on the target is wanted or the GameObject itself. assign
    // returns false when the object offered does not fit, which is how Resolve detects a wrong
    // type.
    struct Pending {
        std::string ref;
        bool component;
        std::type_index type;
        TryAssign assign;
        std::vector<std::string> path;
    };
    // A component waiting for its data check in Finish, with the path it was read at. The pointer
    // does not own it.
    struct Checked {
        Component* component;
        std::vector<std::string> path;
    };

public:
    // Each element of the list j[member] (when present), scoped for messages.
    template <class Fn>
    void ForEachIn(const json& j, const char* member, const char* what, Fn&& fn) {
        // A missing member counts as an empty list. The nested scopes make a problem in the second
        // component report under ".components[1]"; what is only wording for the message.
        if (!j.contains(member)) return;
        Scope s(*this, std::string(".") + member);
        const json& list = j[member];
        if (!list.is_array()) Fail(std::string("expected a list of ") + what + ", got " + list.type_name());
        for (size_t i = 0; i < list.size(); ++i) {
            Scope e(*this, "[" + std::to_string(i) + "]");
            fn(list[i]);
        }
    }

private:
    // The member has to exist: indexing a const json object with a missing key is undefined, so
    // callers test contains first.
    std::string String(const json& j, const char* member) {
        Scope s(*this, std::string(".") + member);
        const json& v = j[member];
        if (!v.is_string()) Fail("expected a string, got " + std::string(v.type_name()));
        return v.get<std::string>();
    }

    // Each part starts from the transform's current value and is set only when present, so a
    // missing part leaves that value alone.
    void LoadTransform(Transform& t, const json& j, const TypeInfo* type) {
        if (!j.is_object()) Fail("expected an object {\"position\", \"rotation\", \"scale\"}, got " + std::string(j.type_name()));
        if (j.contains("position")) {
            Scope s(*this, ".position");
            Vector3 p = t.localPosition();
            codec::LoadVector3(p, j["position"], *this);
            t.set_localPosition(p);
        }
        if (j.contains("rotation")) {
            Scope s(*this, ".rotation");
            Quaternion q = t.localRotation();
            codec::LoadQuaternion(q, j["rotation"], *this);
            t.set_localRotation(q);
        }
        if (j.contains("scale")) {
            Scope s(*this, ".scale");
            Vector3 v = t.localScale();
            codec::LoadVector3(v, j["scale"], *this);
            t.set_localScale(v);
        }
        // What remains belongs to the type's own fields, such as those FieldsOf saves for a rect.
        // rest is not empty past the return, so begin() below is valid.
        json rest = Without(j, {"position", "rotation", "scale"});
        if (rest.empty()) return;
        if (!type) Fail("unknown member '" + rest.begin().key() + "' of a transform (expected position, rotation, scale)");
        codec::LoadRecord(type->type, t, rest, *this);
    }

    void LoadComponent(GameObject& go, const json& j) {
        if (!j.is_object()) Fail("expected a component {\"type\": ..., fields}, got " + std::string(j.type_name()));
        if (!j.contains("type")) Fail("a component needs a \"type\"");
        std::string typeName = String(j, "type");
        const TypeInfo* type = Registry::Find(typeName);
        {
            Scope s(*this, ".type");
            if (!type) Fail("unknown component type '" + typeName + "'");
            if (!type->isComponent) Fail("'" + typeName + "' is not a component type");
            // Covers RectTransform and other derived types too, so a components list cannot give
            // an object a second transform.
            if (auto* tt = Registry::Find(typeid(Transform)); tt && type->IsA(*tt))
                Fail("'" + typeName + "' is set through the object's transform or rect member");
            if (!type->create) Fail("'" + typeName + "' cannot be created from data (abstract, or no default constructor)");
        }
        std::shared_ptr<Component> c = std::dynamic_pointer_cast<Component>(type->create());
        // Reached when a type is registered as a component but its create function yields
        // something else.
        if (!c) {
            Scope s(*this, ".type");
            Fail("'" + typeName + "' is not a component type");
        }
        go.AddComponentDetached(c);
        if (j.contains("enabled")) {
            Scope s(*this, ".enabled");
            bool enabled = true;
            codec::LoadBool(enabled, j["enabled"], *this);
            c->set_enabled(enabled);
        }
        // These three members are handled separately; the others are taken as fields of the
        // component.
        json flat = Without(j, {"type", "enabled", "fields"});
        codec::LoadRecord(type->type, *c, flat, *this);
        // A designer field named like a component member ("type", "enabled") is
        // written inside "fields".
        if (j.contains("fields")) {
            Scope s(*this, ".fields");
            const json& fields = j["fields"];
            if (!fields.is_object()) Fail("expected an object of designer fields, got " + std::string(fields.type_name()));
            // Without this check the second LoadRecord would quietly overwrite the value loaded
            // from beside "type".
            for (auto& [k, v] : fields.items())
                if (flat.contains(k)) Fail("field '" + k + "' is given both here and beside \"type\"");
            codec::LoadRecord(type->type, *c, fields, *this);
        }
        // The path is copied now, while it still holds this component's index; by the time Finish
        // runs, the scopes have closed.
        checks_.push_back({c.get(), path});
    }

    // "#door" looks up the id "door". "Root/Arm/Hand", with or without a leading slash, takes the
    // root named "Root" and asks its transform for "Arm/Hand"; a path without a further slash
    // means the root itself. When roots share a name, the first one wins.
    GameObject* FindTarget(const std::string& ref) {
        if (ref[0] == '#') {
            auto it = ids_.find(ref.substr(1));
            if (it == ids_.end()) Fail("no object with the id '" + ref.substr(1) + "' in this file");
            return it->second;
        }
        std::string_view p = ref;
        if (p.front() == '/') p.remove_prefix(1);
        size_t slash = p.find('/');
        std::string_view head = p.substr(0, slash);
        GameObject* cur = nullptr;
        for (auto& r : roots)
            if (r->name() == head) {
                cur = r.get();
                break;
            }
        if (cur && slash != std::string_view::npos) {
            Transform* t = cur->transform().Find(p.substr(slash + 1));
            cur = t ? &t->gameObject() : nullptr;
        }
        if (!cur) Fail("no object at the path '" + ref + "' in this file");
        return cur;
    }

    void Resolve(Pending& p) {
        std::shared_ptr<Object> exact;
        GameObject* target = nullptr;
        // Tokens have a meaning only while cloning. In a file, external is unset and a text
        // starting with "@" is looked up as an ordinary path.
        if (p.ref[0] == '@' && external) {
            exact = external(p.ref);
            if (!exact) return;  // the original pointed at something gone
            if (auto* g = dynamic_cast<GameObject*>(exact.get())) target = g;
        } else {
            target = FindTarget(p.ref);
        }
        const std::string want = codec::TypeLabel(p.type);
        if (!p.component) {
            if (!target || !p.assign(target->shared_from_this()))
                Fail("'" + p.ref + "' is not a " + want);
            return;
        }
        // The token stood for something other than a GameObject, so that very object is assigned.
        // This keeps a clone's reference right when its target has two components of the same
        // type.
        if (!target) {
            if (!p.assign(exact)) Fail("'" + p.ref + "' is not a " + want);
            return;
        }
        // A reference in a file names only the object, so the first component that assign accepts
        // is taken, in component order.
        for (auto& c : target->components())
            if (p.assign(c)) return;
        Fail("the object '" + target->name() + "' (" + p.ref + ") has no " + want + " component");
    }

    std::vector<Pending> pending_;
    std::vector<Checked> checks_;
    std::map<std::string, GameObject*> ids_;
};

// Only designer fields are written. Fields that skip also declares are left out; for a rect, that
// drops Transform's own, as SaveTree writes position, rotation and scale itself.
json FieldsOf(const TypeInfo& type, const Component& c, const TypeInfo* skip) {
    json out = json::object();
    type.ForEachField([&](const FieldInfo& f) {
        if (!f.designer || (skip && skip->FindField(f.name))) return;
        out[f.name] = f.codec->save(f.In(c));
    });
    return out;
}

// Writes the shape that BuildObject reads, without destroyed objects and without ids. Tag, active
// and layer are omitted at the values tested here, which relies on a newly created object starting
// with the same ones.
json SaveTree(const GameObject& g) {
    json o = {{"name", g.name()}};
    if (g.tag() != "Untagged") o["tag"] = g.tag();
    if (!g.activeSelf()) o["active"] = false;
    if (g.layer != 0) o["layer"] = g.layer;

    const Transform& t = g.transform();
    const TypeInfo& tt = t.type();
    bool rect = tt.name == "RectTransform";
    json tj = rect ? FieldsOf(tt, t, Registry::Find(typeid(Transform))) : json::object();
    tj["position"] = CodecTraits<Vector3>::Save(t.localPosition());
    tj["rotation"] = CodecTraits<Quaternion>::Save(t.localRotation());
    tj["scale"] = CodecTraits<Vector3>::Save(t.localScale());
    o[rect ? "rect" : "transform"] = std::move(tj);

    json comps = json::array();
    auto live = LiveComponents(g);
    // Index 0 is the transform, already written above.
    for (size_t i = 1; i < live.size(); ++i) {
        const TypeInfo& ct = live[i]->type();
        json fields = FieldsOf(ct, *live[i], nullptr);
        json cj = json::object();
        // One clashing name moves all the fields inside: fields "type" and "speed" both end up
        // under "fields", leaving "type" beside it free for the component's type name.
        if (fields.contains("type") || fields.contains("enabled") || fields.contains("fields")) {
            cj["fields"] = std::move(fields);
        } else {
            cj = std::move(fields);
        }
        // Set after the fields have been moved in, since the flat branch replaces the whole of cj.
        cj["type"] = ct.name;
        if (!live[i]->enabled()) cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) o["components"] = std::move(comps);

    json children = json::array();
    for (const GameObject* c : LiveChildren(g)) children.push_back(SaveTree(*c));
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

}  // namespace

json SceneLoader::Parse(std::string_view text, const std::string& file) {
    try {
        return JsonText::Parse(text);
    } catch (const JsonText::LimitError& e) {
        throw DataError(file, "", std::string("refused: ") + e.what());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // The library's messages begin with a tag such as "[json.exception.parse_error.101] "; the
        // text is kept from just after the first "] ".
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        throw DataError(file, "", "malformed JSON (byte " + std::to_string(e.byte) + "): " + what);
    }
}

// p is the path that is read, file the name used in messages. Read errors are rethrown as
// DataError, so callers see the same type as for malformed text.
json SceneLoader::ParseFile(const std::filesystem::path& p, const std::string& file) {
    if (!File::Exists(p)) throw DataError(file, "", "the file does not exist");
    std::string text;
    try {
        // One byte past the bound is enough for Parse to refuse the file.
        text = File::ReadBounded(p, JsonText::kMaxBytes + 1);
    } catch (const EngineError& e) {
        throw DataError(file, "", e.what());
    }
    return Parse(text, file);
}

// The object is the only root, so path references in it start with its own name.
std::shared_ptr<GameObject> SceneLoader::BuildObject(const json& root, const std::string& file) {
    FileBuilder b(file);
    auto go = b.BuildObject(root);
    b.roots.push_back(go);
    b.Finish();
    return go;
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::BuildScene(const json& scene, const std::string& file) {
    FileBuilder b(file);
    if (!scene.is_object()) b.Fail("expected a scene {\"name\", \"roots\"}, got " + std::string(scene.type_name()));
    // Top-level members are checked before any object is built. The scene's name is only tested
    // for being a string; its value is not used here.
    for (auto& [k, v] : scene.items()) {
        LoadContext::Scope s(b, "." + k);
        if (k == "name") {
            if (!v.is_string()) b.Fail("expected a string, got " + std::string(v.type_name()));
        } else if (k != "roots") {
            b.Fail("unknown member '" + k + "' of a scene (expected name, roots)");
        }
    }
    if (!scene.contains("roots")) b.Fail("a scene needs \"roots\"");
    // All roots are built before Finish runs, so objects under different roots can refer to each
    // other in either direction.
    b.ForEachIn(scene, "roots", "root objects", [&](const json& r) { b.roots.push_back(b.BuildObject(r)); });
    b.Finish();
    return b.roots;
}

std::vector<std::shared_ptr<GameObject>> SceneLoader::BuildSceneFile(const std::string& resourcePath) {
    std::filesystem::path p;
    try {
        p = Assets::Resolve(resourcePath);
    } catch (const EngineError& e) {
        // Until the path resolves, the resource path is the only name available for the message;
        // afterwards the resolved one is used.
        throw DataError(resourcePath, "", e.what());
    }
    std::string file = p.generic_string();
    return BuildScene(ParseFile(p, file), file);
}

json SceneLoader::Save(const GameObject& root) { return SaveTree(root); }

// Saves the tree to JSON and builds it again, so destroyed objects and components and fields that
// are not designer fields are not carried over. The copy is returned detached.
std::shared_ptr<GameObject> SceneLoader::BuildClone(const GameObject& original) {
    std::vector<std::weak_ptr<Object>> refs;  // what each "@n" token stands for
    json doc;
    {
        // The third reference written becomes "@2" and is found again as refs[2]. The block ends
        // this way of writing as soon as the save is done.
        JsonUtility::ReferenceWriterScope scope([&](const std::shared_ptr<Object>& o) -> json {
            refs.push_back(o);
            return "@" + std::to_string(refs.size() - 1);
        });
        doc = SaveTree(original);
    }
    std::vector<const GameObject*> originals;
    CollectPreOrder(original, originals);
    // Maps an original to its pre-order position, which is also the position of its copy in
    // b.built.
    std::unordered_map<const GameObject*, size_t> index;
    for (size_t i = 0; i < originals.size(); ++i) index[originals[i]] = i;

    FileBuilder b("clone of '" + original.HierarchyPath() + "'");
    // A target inside the cloned tree becomes its copy, a target outside stays the same object,
    // and a destroyed or freed one gives null, which leaves the reference unassigned.
    b.external = [&](const std::string& token) -> std::shared_ptr<Object> {
        auto o = refs.at(std::stoul(token.substr(1))).lock();
        if (!o || o->destroyed()) return nullptr;
        if (auto* g = dynamic_cast<GameObject*>(o.get())) {
            auto it = index.find(g);
            return it == index.end() ? o : b.built[it->second]->shared_from_this();
        }
        if (auto* c = dynamic_cast<Component*>(o.get())) {
            Ref<GameObject> owner = c->gameObjectRef();
            auto it = owner ? index.find(owner.get()) : index.end();
            if (it == index.end()) return o;
            // The copy was built from live components only, so the original's list has to be
            // filtered the same way: with transform, destroyed, light, the light is at 1 in both
            // lists, not at 2.
            auto mine = LiveComponents(*owner.get());
            auto& theirs = b.built[it->second]->components();
            for (size_t k = 0; k < mine.size() && k < theirs.size(); ++k)
                if (mine[k] == c) return theirs[k];
        }
        return o;
    };
    // Tokens are resolved only in Finish, when b.built is complete and each index has its copy.
    auto root = b.BuildObject(doc);
    b.roots.push_back(root);
    b.Finish();
    return root;
}

// The file is read and built in the outer call, so bad data throws before a scene is involved. The
// returned function holds the finished roots, not a recipe: running it attaches those same
// objects.
Engine::SceneBuilder SceneLoader::Builder() {
    return [](const BuildEntry& entry) -> std::function<void(Scene&)> {
        auto roots = BuildSceneFile(entry.file);
        return [roots](Scene& scene) { GameObject::AttachAll(roots, scene); };
    };
}

}  // namespace tc
