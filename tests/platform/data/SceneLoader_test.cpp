/*
 * Checks the way from JSON text to live objects and back. Parse turns text into a JSON tree,
 * BuildObject makes a detached object from it, Attach puts that object into a scene and runs its
 * creation hooks, and Save writes an object out as JSON again. Bad data must end in one DataError
 * that names the file and the JSON path, with the running scene left as it was. The later tests go
 * through the engine instead, loading scenes by their index in a build list written to a temp
 * directory. Counters on DataPatient tell when hooks ran.
 */
#include "platform/data/SceneLoader.h"

#include <gtest/gtest.h>

#include "platform/data/BuildList.h"
#include "platform/data/TempDir.h"
#include "platform/ui/RectTransform.h"
#include "platform/data/DataTestTypes.h"

namespace tc {
namespace {

using test::DataPatient;
using test::DataProbe;

// Covers the forms the loader accepts: vectors as arrays or as objects with members left out, and
// references by path from the root ("Level/Body/Eye") or by id ("#hand"). Both references point to
// children that come later in the text, so they can be resolved only once the whole tree is built.
const char* kGoodLevel = R"({
  "name": "Level",
  "transform": {"position": [1, 2], "rotation": [0, 0, 90], "scale": {"x": 2}},
  "components": [{
    "type": "DataPatient", "count": 3, "speed": 2.5, "mood": "Happy", "offset": {"x": 1, "y": 2, "z": 3},
    "tint": "#ff000080", "turn": [0, 0, 45], "steps": [1, 2, 3], "stats": {"level": 4, "label": "x"},
    "target": "Level/Body/Eye", "probe": "#hand",
    "onDone": [{"target": "#hand", "method": "Poke", "arg": 2}],
    "sprite": "sprites/face.png"
  }],
  "children": [
    {"name": "Body", "tag": "Patient", "children": [{"name": "Eye", "active": false}]},
    {"name": "Hand", "id": "hand", "components": [{"type": "DataProbe", "value": 7, "enabled": false}]}
  ]
})";

class SceneLoaderTest : public test::DataTest {};

TEST_F(SceneLoaderTest, GoodTemplateLoadsValuesAndReferencesBeforeHooksRun) {
    auto root = SceneLoader::BuildObject(SceneLoader::Parse(kGoodLevel, "Levels/1.json"), "Levels/1.json");
    EXPECT_EQ(DataPatient::created, 0);  // detached: no hook yet
    Ref<GameObject> level = GameObject::Attach(root, engine->activeScene());
    ASSERT_EQ(DataPatient::created, 1);
    // The reference to the probe was already set when the creation hook ran, so hooks may use
    // their references.
    EXPECT_TRUE(DataPatient::probeSetAtCreate);

    auto* p = level->GetComponent<DataPatient>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->mood, test::DataMood::Happy);
    EXPECT_EQ(p->offset, (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(p->tint.r, 1);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    // Turns are compared with a tolerance, as angles read back from a rotation carry rounding
    // errors.
    EXPECT_NEAR(p->turn.eulerAngles().z, 45, 1e-3);
    EXPECT_EQ(p->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->stats.level, 4);
    EXPECT_FLOAT_EQ(p->stats.weight, 2.5f);  // missing member keeps its value
    EXPECT_EQ(p->stats.label, "x");
    ASSERT_TRUE(p->sprite);
    EXPECT_EQ(p->sprite->path, "sprites/face.png");

    Transform& t = level->transform();
    // Two numbers in "position" leave z at 0, and a "scale" with only x leaves y and z at 1.
    EXPECT_EQ(t.localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(t.localScale(), (Vector3{2, 1, 1}));
    EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-3);

    // Find reaches Eye although it is inactive.
    GameObject* eye = &t.Find("Body/Eye")->gameObject();
    EXPECT_EQ(p->target.get(), eye);
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_EQ(eye->parentObject()->tag(), "Patient");
    auto* probe = t.Find("Hand")->gameObject().GetComponent<DataProbe>();
    EXPECT_EQ(p->probe.get(), probe);
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(probe->value, 7);

    // One Invoke with the argument 2 leaves pokes at 2, and the call arrives although the probe is
    // disabled.
    p->onDone.Invoke();
    EXPECT_EQ(probe->pokes, 2);
}

// Puts raw JSON members into the DataPatient of a small valid tree, so that each case has one
// fault. The fields must not be empty, or the comma before them would make the JSON malformed. The
// patient is at $.components[0]; the only DataProbe sits on Root/Child, not on Root.
std::string PatientWith(const std::string& fields) {
    return R"({"name": "Root", "components": [{"type": "DataPatient", )" + fields +
           R"(}], "children": [{"name": "Child", "components": [{"type": "DataProbe"}]}]})";
}

struct BadCase {
    std::string json;
    std::string path;  // JSON path named in the message
    std::string what;  // a fragment of the message
};

TEST_F(SceneLoaderTest, BadDataIsOneErrorNamingFileAndPathAndAttachesNothing) {
    const BadCase cases[] = {
        {R"({"name": "Root", "components": [{"type": "Nope"}]})", "$.components[0].type", "unknown component type 'Nope'"},
        {PatientWith(R"("colour": 1)"), "$.components[0].colour", "unknown field 'colour' of DataPatient"},
        {PatientWith(R"("speed": "fast")"), "$.components[0].speed", "expected float, got string"},
        {PatientWith(R"("count": 2.5)"), "$.components[0].count", "expected int, got fractional number 2.5"},
        {PatientWith(R"("steps": [1, "two"])"), "$.components[0].steps[1]", "expected int, got string"},
        {PatientWith(R"("stats": {"level": true})"), "$.components[0].stats.level", "expected int, got bool"},
        {PatientWith(R"("mood": "Sad")"), "$.components[0].mood", "valid: Calm, Happy, Cross"},
        {PatientWith(R"("hits": 1)"), "$.components[0].hits", "run-time field"},
        {PatientWith(R"("target": "Root/Nobody")"), "$.components[0].target", "no object at the path 'Root/Nobody'"},
        {PatientWith(R"("probe": "#ghost")"), "$.components[0].probe", "no object with the id 'ghost'"},
        {PatientWith(R"("probe": "Root")"), "$.components[0].probe", "has no DataProbe component"},
        {PatientWith(R"("target": 4)"), "$.components[0].target", "expected a reference"},
        {PatientWith(R"("sprite": "sprites/missing.png")"), "$.components[0].sprite", "missing asset 'sprites/missing.png'"},
        {PatientWith(R"("onDone": [{"target": "Root/Child", "method": "Poke", "arg": "two"}])"),
         "$.components[0].onDone[0].target", "no component on 'Child' has a method Poke(string)"},
        {PatientWith(R"("onDone": [{"target": "Root/Child", "method": "Poke", "component": "DataPatient"}])"),
         "$.components[0].onDone[0]", "DataPatient has no method Poke()"},
        {PatientWith(R"("count": -1)"), "$.components[0].count", "must not be negative"},
        {R"({"name": "Root", "colour": 1})", "$.colour", "unknown member 'colour' of an object"},
        {R"({"name": "Root", "children": [{"id": "a"}, {"id": "a"}]})", "$.children[1].id", "the id 'a' is used twice"},
        {R"({"name": "Root", "components": [{"type": "Transform"}]})", "$.components[0].type", "transform or rect"},
        {"{\"name\": \"Root\",\n  \"children\": [}", "$", "malformed JSON (byte 33): parse error at line 2, column 16"},
    };
    // Gives the scene one root and the engine a component count to compare with afterwards; with
    // an empty scene, a loader that cleared it would go unnoticed.
    GameObject::Create("Existing");
    const size_t liveBefore = engine->liveComponents().size();
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Template::FromJson(SceneLoader::Parse(c.json, "Levels/Bad.json"), "Levels/Bad.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, "Levels/Bad.json");
            // An empty path stands for the whole document and is written as $ in the message.
            EXPECT_EQ(e.jsonPath.empty() ? "$" : e.jsonPath, c.path);
            // The message has the form file, path, text, as in "Levels/Bad.json: $.colour: unknown
            // member".
            EXPECT_NE(std::string(e.what()).find("Levels/Bad.json: " + c.path + ": "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(engine->activeScene().roots().size(), 1u);
    EXPECT_EQ(engine->liveComponents().size(), liveBefore);
    // No case got as far as running a creation hook.
    EXPECT_EQ(DataPatient::created, 0);
}

TEST_F(SceneLoaderTest, RectMembersLoadIntoTheRegisteredRectTransform) {
    Registry::AddComponent<RectTransform>("RectTransform");
    auto root = SceneLoader::BuildObject(
        SceneLoader::Parse(R"({"name": "Panel", "rect": {"anchorMin": [0, 0], "sizeDelta": [300, 200], "position": [5, 6]}})",
                           "UI/Panel.json"),
        "UI/Panel.json");
    // The object hands out its transform as the base type, so the cast shows which type was built;
    // it gives null if that was a plain Transform.
    auto* rt = dynamic_cast<RectTransform*>(&root->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt->sizeDelta(), (Vector2{300, 200}));
    // "position" works inside "rect" too, and two numbers again leave z at 0.
    EXPECT_EQ(rt->localPosition(), (Vector3{5, 6, 0}));

    // An unknown member of "rect" is an error, not something to skip.
    EXPECT_THROW(SceneLoader::BuildObject(SceneLoader::Parse(R"({"rect": {"bogus": 1}})", "f"), "f"), DataError);
}

// A designer field that shares a component member's name lives in "fields".
class DataKind : public Component {
public:
    int type = 0;
    int size = 0;
    // Registers a field called "type", the very key that names the component's class in JSON.
    static void Reflect(TypeBuilder<DataKind>& t) { t.field("type", &DataKind::type).field("size", &DataKind::size); }
};

TEST_F(SceneLoaderTest, FieldNamedTypeLoadsFromFieldsAndSavesThere) {
    Registry::AddComponent<DataKind>("DataKind");
    // The outer "type" picks the class and the inner one sets the field to 3. "size" clashes with
    // nothing, so it can stand directly in the component.
    auto root = SceneLoader::BuildObject(
        SceneLoader::Parse(R"({"name": "K", "components": [{"type": "DataKind", "size": 2, "fields": {"type": 3}}]})", "k"), "k");
    auto* k = root->GetComponent<DataKind>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->type, 3);
    EXPECT_EQ(k->size, 2);
    nlohmann::json saved = SceneLoader::Save(*root);
    // Saved outside "fields", the 3 would take the place of the class name and the result could
    // not be loaded again.
    EXPECT_EQ(saved["components"][0]["fields"]["type"], 3);
    EXPECT_EQ(SceneLoader::BuildObject(saved, "saved")->GetComponent<DataKind>()->type, 3);

    // Three ways to misuse "fields": a field given inside and outside it, a value of the wrong
    // type, and an array instead of an object.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"components": [{"type": "DataKind", "size": 1, "fields": {"size": 2}}]})", "given both"},
        {R"({"components": [{"type": "DataKind", "fields": {"type": "x"}}]})", "expected int"},
        {R"({"components": [{"type": "DataKind", "fields": [1]}]})", "expected an object"},
    };
    for (auto [json, what] : bad) {
        SCOPED_TRACE(json);
        try {
            SceneLoader::BuildObject(SceneLoader::Parse(json, "k"), "k");
            ADD_FAILURE() << "loaded";
        } catch (const DataError& e) {
            // rfind from position 0 tests for a prefix, so the path may be "fields" itself or
            // something below it.
            EXPECT_EQ(e.jsonPath.rfind("$.components[0].fields", 0), 0u) << e.jsonPath;
            EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
        }
    }
}

class SceneFileTest : public test::DataTest {
protected:
    void SetUp() override {
        // The base class goes first, as the engine is used below.
        DataTest::SetUp();
        // The order of the list gives the indexes the tests load by: 0 is Launch, 1 is Menu and 2
        // is Gameplay.
        Write(dir / "scenes/build.json", R"({"scenes": [{"name": "Launch", "file": "scenes/Launch.json"},
            {"name": "Menu", "file": "scenes/Menu.json"}, {"name": "Gameplay", "file": "scenes/Gameplay.json"}]})");
        // Two roots: a reference across them, and a creation in each before any first frame.
        Write(dir / "scenes/Launch.json", R"({"name": "Launch", "roots": [
            {"name": "A", "components": [{"type": "DataPatient", "probe": "B/Inner"}]},
            {"name": "B", "components": [{"type": "DataPatient"}],
             "children": [{"name": "Inner", "components": [{"type": "DataProbe"}]}]}]})");
        // Menu is well-formed JSON with an unknown field and Gameplay stops in the middle, so one
        // fails while its objects are built and the other while it is parsed.
        Write(dir / "scenes/Menu.json", R"({"name": "Menu", "roots": [{"name": "M", "components": [{"type": "DataPatient", "bogus": 1}]}]})");
        Write(dir / "scenes/Gameplay.json", R"({"name": "Gameplay", "roots": [)");
        // File names in the build list, such as scenes/Launch.json, are relative to this
        // directory.
        Assets::SetRoot(dir.path());
        BuildList::Install(*engine);
    }
    test::TempDir dir;
};

TEST_F(SceneFileTest, SceneLoadsAllRootsAndRunsEveryCreationBeforeFirstFrames) {
    engine->LoadSceneNow(0);
    Scene& s = engine->activeScene();
    EXPECT_EQ(s.name(), "Launch");
    ASSERT_EQ(s.roots().size(), 2u);
    auto* a = s.FindRoot("A")->GetComponent<DataPatient>();
    // A refers to an object under B, a root listed after it, so references are resolved over the
    // whole scene and not root by root.
    EXPECT_EQ(a->probe.get(), s.FindRoot("B")->transform().Find("Inner")->gameObject().GetComponent<DataProbe>());
    Frames(1);
    // Both patients had been created by the time a first frame ran.
    EXPECT_EQ(DataPatient::createdAtFirstFrame, 2);
}

TEST_F(SceneFileTest, BadSceneLeavesTheRunningSceneUntouched) {
    engine->LoadSceneNow(0);
    // Held across the failed loads to show that the object itself survives, not just a scene with
    // the same name.
    Ref<GameObject> a = engine->activeScene().FindRoot("A");
    const struct {
        int index;
        std::string where;
    } cases[] = {{1, "scenes/Menu.json: $.roots[0].components[0].bogus: unknown field 'bogus'"},
                 {2, "scenes/Gameplay.json: $: malformed JSON"}};
    for (auto& c : cases) {
        try {
            engine->LoadSceneNow(c.index);
            ADD_FAILURE() << "loaded scene " << c.index;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
        EXPECT_EQ(engine->activeScene().name(), "Launch");
        EXPECT_TRUE(a);
        // Still the two patients of Launch: the one in Menu never ran its creation hook.
        EXPECT_EQ(DataPatient::created, 2);
    }
}

TEST_F(SceneFileTest, SavedFormLoadsBackToTheSameValues) {
    engine->LoadSceneNow(0);
    GameObject& b = *engine->activeScene().FindRoot("B");
    // Changed after loading, so Save has to take the values from the live object and not from the
    // scene file.
    b.GetComponent<DataPatient>()->steps = {4, 5};
    b.transform().set_localPosition({3, 4, 0});
    nlohmann::json saved = SceneLoader::Save(b);
    auto copy = SceneLoader::BuildObject(saved, "saved");
    EXPECT_EQ(copy->GetComponent<DataPatient>()->steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(copy->transform().localPosition(), (Vector3{3, 4, 0}));
    // Saving the copy gives equal JSON, so nothing that Save writes is lost or altered by loading
    // it.
    EXPECT_EQ(SceneLoader::Save(*copy), saved);
}

}  // namespace
}  // namespace tc
