/*
 * Checks how JSON templates are loaded, instantiated and cloned from live objects. SetUp writes
 * small files into a temporary directory and makes it the asset root, so the tests can name
 * templates by path without the extension. Loading yields a shared template, and Instantiate turns
 * that, or an existing GameObject, into a new tree. Much of the checking is about where references
 * point afterwards: inside the new tree, or at the same outside object.
 */
#include "platform/data/Template.h"

#include <gtest/gtest.h>

#include "platform/data/DataTestTypes.h"
#include "platform/data/TempDir.h"

namespace tc {
namespace {

using test::DataPatient;
using test::DataProbe;

class TemplateTest : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Paths inside a template start with the root's own name, so Level/Eye is the child
        // declared below, for the fields and for the onDone call alike.
        Write(dir / "Levels/1.json", R"({"name": "Level", "components": [{"type": "DataPatient", "count": 2,
            "target": "Level/Eye", "probe": "Level/Eye",
            "onDone": [{"target": "Level/Eye", "method": "Poke", "arg": 1}]}],
            "children": [{"name": "Eye", "components": [{"type": "DataProbe", "value": 3}]}]})");
        Write(dir / "Levels/2.json", R"({"name": "Level", "components": [{"type": "DataPatient", "count": "two"}]})");
        Write(dir / "Spawn/Good.json", R"({"name": "S", "components": [{"type": "DataPatient", "spawn": "Levels/1"}]})");
        // Loop names Loop2 and Loop2 names Loop, so resolving the spawn field of one leads back to
        // itself.
        Write(dir / "Spawn/Loop.json", R"({"name": "S", "components": [{"type": "DataPatient", "spawn": "Spawn/Loop2"}]})");
        Write(dir / "Spawn/Loop2.json", R"({"name": "S", "components": [{"type": "DataPatient", "spawn": "Spawn/Loop"}]})");
        Assets::SetRoot(dir.path());
    }
    test::TempDir dir;
};

TEST_F(TemplateTest, LoadIsCachedNullWhenMissingAndAnErrorWhenMalformed) {
    auto t = Resources::Load("Levels/1");
    ASSERT_TRUE(t);
    // The same pointer must come back, not merely an equal template.
    EXPECT_EQ(t, Resources::Load("Levels/1"));
    EXPECT_EQ(t->rootName(), "Level");
    EXPECT_EQ(Resources::Load("Levels/9"), nullptr);
    try {
        Resources::Load("Levels/2");
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        // The message has to lead the reader to the file, the JSON path in it and the type
        // mismatch.
        EXPECT_NE(std::string(e.what()).find("Levels/2.json: $.components[0].count: expected int, got string"),
                  std::string::npos)
            << e.what();
    }
    // A missing file only yields null; the error comes when that null is instantiated. A path that
    // climbs out of the root throws at once.
    EXPECT_THROW(Instantiate(Resources::Load("Levels/9")), EngineError);
    EXPECT_THROW(Resources::Load("../outside"), EngineError);
    // Loading, whether it succeeds or fails, puts nothing in the scene and creates no DataPatient.
    EXPECT_TRUE(engine->activeScene().roots().empty());
    EXPECT_EQ(DataPatient::created, 0);
}

TEST_F(TemplateTest, AFieldNamesATemplateByPathAndACycleIsAnError) {
    Ref<GameObject> s = Instantiate(Resources::Load("Spawn/Good"));
    EXPECT_EQ(s->GetComponent<DataPatient>()->spawn, Resources::Load("Levels/1"));
    try {
        Resources::Load("Spawn/Loop");
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Spawn/Loop.json: $.components[0].spawn: "), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("the template refers to itself"), std::string::npos) << e.what();
    }
}

TEST_F(TemplateTest, EachInstanceIsItsOwnTreeWithItsOwnReferences) {
    auto t = Resources::Load("Levels/1");
    Ref<GameObject> parent = GameObject::Create("Holder");
    Ref<GameObject> a = Instantiate(t);
    Ref<GameObject> b = Instantiate(t, &parent->transform());
    // Two instances give two DataPatients; the load itself adds none.
    EXPECT_EQ(DataPatient::created, 2);
    EXPECT_EQ(a->name(), "Level");
    EXPECT_EQ(b->parentObject(), parent.get());
    for (auto& root : {a, b}) {
        auto* p = root->GetComponent<DataPatient>();
        GameObject& eye = root->transform().Find("Eye")->gameObject();
        // The same path must resolve to a different Eye in the two trees, so references have to be
        // bound per instance.
        EXPECT_EQ(p->target.get(), &eye);
        EXPECT_EQ(p->probe.get(), eye.GetComponent<DataProbe>());
        p->onDone.Invoke();
        EXPECT_EQ(eye.GetComponent<DataProbe>()->pokes, 1);
    }
}

TEST_F(TemplateTest, CloneKeepsInternalReferencesInternalAndOutsideOnesAsTheyAre) {
    Ref<GameObject> outside = GameObject::Create("Outside");
    auto* outsideProbe = outside->AddComponent<DataProbe>();
    Ref<GameObject> original = Instantiate(Resources::Load("Levels/1"));
    auto* op = original->GetComponent<DataPatient>();
    // From here probe points outside the tree while target still points at the original's own Eye,
    // which gives the copy one reference of either kind.
    op->probe = outsideProbe;
    op->count = 9;
    op->onDone.calls.push_back({outside, "DataProbe", "Poke", Arg{5}});
    original->transform().set_localPosition({1, 2, 0});

    Ref<GameObject> copy = Instantiate(*original, &outside->transform());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Level");
    EXPECT_EQ(copy->parentObject(), outside.get());
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{1, 2, 0}));
    auto* cp = copy->GetComponent<DataPatient>();
    EXPECT_EQ(cp->count, 9);
    GameObject& copyEye = copy->transform().Find("Eye")->gameObject();
    EXPECT_EQ(cp->target.get(), &copyEye);       // internal: the copy's own child
    EXPECT_EQ(cp->probe.get(), outsideProbe);     // outside: the same object
    ASSERT_EQ(cp->onDone.calls.size(), 2u);
    EXPECT_EQ(cp->onDone.calls[0].target.get(), &copyEye);
    EXPECT_EQ(cp->onDone.calls[1].target.get(), outside.get());
    EXPECT_EQ(copyEye.GetComponent<DataProbe>()->value, 3);
    // One DataPatient from the template and one from the copy; outside carries only a DataProbe.
    EXPECT_EQ(DataPatient::created, 2);
    cp->onDone.Invoke();
    // The first call reaches the copy's Eye and leaves the original's at 0; the second carries its
    // argument 5 to the outside probe.
    EXPECT_EQ(copyEye.GetComponent<DataProbe>()->pokes, 1);
    EXPECT_EQ(original->transform().Find("Eye")->gameObject().GetComponent<DataProbe>()->pokes, 0);
    EXPECT_EQ(outsideProbe->pokes, 5);

    Transform& eye = original->transform().Find("Eye")->transform();
    eye.set_localPosition({0, 1, 0});
    Ref<GameObject> loose = Instantiate(eye.gameObject());
    EXPECT_EQ(loose->parentObject(), nullptr);
    // The parent stands at (1, 2, 0) and Eye at (0, 1, 0) within it, so the parentless copy must
    // take the world position (1, 3, 0), not the local one.
    EXPECT_EQ(loose->transform().position(), (Vector3{1, 3, 0}));  // where the original stands
}

}  // namespace
}  // namespace tc
