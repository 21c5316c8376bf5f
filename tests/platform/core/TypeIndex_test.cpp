// Finding components by type answers from per-type lists, and an object's own
// components by their registered types; after every change of the world both must
// give exactly what a C++ cast over the components gives, in the same order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/Reflection.h"
#include "support/EngineTest.h"

namespace tc {
namespace {

// Declares no base in Reflect; the two classes below name it as theirs, and a search for Shape
// must return them as well.
class Shape : public Component {
public:
    static void Reflect(TypeBuilder<Shape>&) {}
};
class Round : public Shape {
public:
    // Tells the registry what C++ inheritance alone does not: that a Round is also a Shape.
    static void Reflect(TypeBuilder<Round>& t) { t.base<Shape>(); }
};
class Square : public Shape {
public:
    static void Reflect(TypeBuilder<Square>& t) { t.base<Shape>(); }
};
// Unrelated to Shape, so that a search returning too much shows up as a difference.
class Loner : public Component {
public:
    static void Reflect(TypeBuilder<Loner>&) {}
};
// Never registered: while one lives, finding falls back to a scan.
class Stray : public Round {};

// The reference answer, worked out by casting alone. It walks liveComponents in order, passing
// over empty slots and components already marked destroyed, and that order is the one the indexed
// search must reproduce. Without includeInactive, a component counts only if it is enabled and its
// object active.
template <class T>
std::vector<Component*> Scan(const Engine& e, bool includeInactive) {
    std::vector<Component*> r;
    for (Component* c : e.liveComponents())
        if (c && !c->destroyed() && dynamic_cast<T*>(c) && (includeInactive || c->isActiveAndEnabled())) r.push_back(c);
    return r;
}

// Collects the engine's own answer as Component pointers, so that it compares directly with what
// Scan returns.
template <class T>
std::vector<Component*> Found(const Engine& e, bool includeInactive) {
    std::vector<Component*> r;
    for (T* t : e.FindObjectsOfType<T>(includeInactive)) r.push_back(t);
    return r;
}

// Compares three things for one type: the full list, the single first match, which must be null
// when the scan is empty, and the lookups on each object that owns a live component. The first two
// run both with and without inactive objects.
template <class T>
void ExpectSameAsScan(const Engine& e, const std::string& when, const char* type) {
    for (bool inactive : {false, true}) {
        EXPECT_EQ(Found<T>(e, inactive), Scan<T>(e, inactive)) << "after " << when << ", " << type
                                                               << (inactive ? " with inactive" : " active only");
        T* first = e.FindObjectOfType<T>(inactive);
        auto scan = Scan<T>(e, inactive);
        EXPECT_EQ(static_cast<Component*>(first), scan.empty() ? nullptr : scan.front()) << "after " << when << ", first " << type;
    }
    for (Component* c : e.liveComponents()) {
        if (!c || c->destroyed()) continue;
        GameObject& g = c->gameObject();
        // The casts here do not ask whether a component is destroyed. One marked this frame must
        // therefore still come back from GetComponents for as long as the object's own list holds
        // it, although the engine-wide search already leaves it out.
        std::vector<Component*> cast, found;
        for (auto& own : g.components())
            if (dynamic_cast<T*>(own.get())) cast.push_back(own.get());
        for (T* t : g.GetComponents<T>()) found.push_back(t);
        EXPECT_EQ(found, cast) << "after " << when << ", " << type << " on " << g.name();
        EXPECT_EQ(static_cast<Component*>(g.GetComponent<T>()), cast.empty() ? nullptr : cast.front());
    }
}

class TypeIndexTest : public test::EngineTest {
protected:
    // Stray is left out on purpose: a later step needs a live component whose class the registry
    // does not know.
    void SetUp() override {
        EngineTest::SetUp();
        Registry::AddComponent<Shape>("IndexShape");
        Registry::AddComponent<Round>("IndexRound");
        Registry::AddComponent<Square>("IndexSquare");
        Registry::AddComponent<Loner>("IndexLoner");
    }
    // Builds an object outside any scene, with its components in the order given. Nothing joins
    // the world until Attach, so whole objects enter the lists at once.
    std::shared_ptr<GameObject> Make(const std::string& name, std::vector<std::shared_ptr<Component>> comps) {
        auto g = GameObject::CreateDetached(name);
        for (auto& c : comps) g->AddComponentDetached(std::move(c));
        return g;
    }
};

TEST_F(TypeIndexTest, AnswersAsAScanAcrossAChainOfChanges) {
    engine->SetBuildList({{"Zero", ""}, {"One", ""}});
    // Works in two stages: the objects are built here, and the returned function attaches them to
    // the scene it is given. It holds both by shared pointer until then, and attaches the root
    // first because the child needs its transform as parent.
    engine->SetSceneBuilder([this](const BuildEntry& entry) {
        auto root = Make("loaded_" + entry.name, {std::make_shared<Square>(), std::make_shared<Round>()});
        auto child = Make("off", {std::make_shared<Round>()});
        child->SetActive(false);
        return [root, child](Scene& s) {
            GameObject::Attach(root, s);
            GameObject::Attach(child, s, &root->transform());
        };
    });
    // Declared outside the steps because they capture these by reference: one step fills a handle
    // and later ones use it.
    Ref<GameObject> tree, a, b, added, stray;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The steps depend on their order, each starting from the world the last one left. After the
    // first, a search for Round finds those of root and a, and a third on b once inactive objects
    // count. Destruction is compared twice, before and after the frame ends. The object in added
    // must be kept before the loads, since a later step reactivates it.
    const std::vector<Change> changes = {
        {"creating a tree",
         [&] {
             tree = GameObject::Attach(Make("root", {std::make_shared<Round>(), std::make_shared<Loner>()}),
                                       engine->activeScene());
             a = GameObject::Attach(Make("a", {std::make_shared<Square>(), std::make_shared<Round>()}),
                                    engine->activeScene(), &tree->transform());
             auto off = Make("b", {std::make_shared<Round>()});
             off->SetActive(false);
             b = GameObject::Attach(off, engine->activeScene(), &tree->transform());
         }},
        {"a frame", [&] { Frames(1); }},
        {"deactivating a child", [&] { a.get()->SetActive(false); }},
        {"activating the other child", [&] { b.get()->SetActive(true); }},
        {"disabling a component", [&] { tree->GetComponent<Loner>()->set_enabled(false); }},
        {"enabling it again", [&] { tree->GetComponent<Loner>()->set_enabled(true); }},
        {"adding components to a live object",
         [&] {
             // Here components join an object already in the scene, where Make adds them before
             // attaching.
             b.get()->AddComponent<Square>();
             b.get()->AddComponent<Loner>();
         }},
        {"creating a second root", [&] { added = GameObject::Attach(Make("second", {std::make_shared<Square>()}), engine->activeScene()); }},
        {"destroying a component (same frame)", [&] { Destroy(b.get()->GetComponent<Square>()); }},
        {"the end of that frame", [&] { Frames(1); }},
        {"destroying an object with children (same frame)", [&] { Destroy(a.get()); }},
        {"the end of that frame", [&] { Frames(1); }},
        {"an unregistered class joining", [&] { stray = GameObject::Attach(Make("stray", {std::make_shared<Stray>()}), engine->activeScene()); }},
        {"the unregistered one leaving", [&] {
             // The frame completes the removal, so the comparison that follows sees a world
             // without unregistered components again.
             Destroy(stray.get());
             Frames(1);
         }},
        {"deactivating a root", [&] { added->SetActive(false); }},
        {"keeping a root across loads", [&] { KeepAcrossLoads(*added); }},
        {"loading a scene", [&] { engine->LoadSceneNow(1); }},
        {"a frame in the new scene", [&] { Frames(1); }},
        {"reactivating the kept root", [&] { added->SetActive(true); }},
        {"loading a scene by request", [&] {
             // This call only requests the load, so a frame must run before the comparison;
             // LoadSceneNow above is compared straight away.
             SceneManager::LoadScene(0);
             Frames(1);
         }},
        {"an empty scene", [&] { engine->NewEmptyScene(); }},
    };
    for (const Change& c : changes) {
        // Every type is compared after every step, so a stale list is reported at the change that
        // caused it.
        c.apply();
        ExpectSameAsScan<Component>(*engine, c.what, "Component");
        ExpectSameAsScan<Transform>(*engine, c.what, "Transform");
        ExpectSameAsScan<Shape>(*engine, c.what, "Shape");
        ExpectSameAsScan<Round>(*engine, c.what, "Round");
        ExpectSameAsScan<Square>(*engine, c.what, "Square");
        ExpectSameAsScan<Loner>(*engine, c.what, "Loner");
        // An unregistered type can be searched for too: the answer must be empty except while the
        // stray object lives.
        ExpectSameAsScan<Stray>(*engine, c.what, "Stray");
    }
    // The chain must have found something, or the comparisons above prove little.
    EXPECT_FALSE(Found<Shape>(*engine, true).empty());
}

}  // namespace
}  // namespace tc
