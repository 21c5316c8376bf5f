/*
 * Checks how single fields are read from JSON and written back through the codecs that the type
 * registry holds. Tests load text into one field of a DataPatient and compare its saved form,
 * which shows both directions at once. Bad input is tried twice: strict loading must throw, while
 * lenient loading must keep the old value and usually warn. References are covered separately,
 * since they save as scene paths.
 */
#include "platform/reflect/Codec.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/DataTestTypes.h"

namespace tc {
namespace {

using nlohmann::json;
using test::DataPatient;

class CodecTest : public test::DataTest {
protected:
    // Loads one field of a fresh patient and gives back its saved form.
    json LoadField(const std::string& field, const std::string& text, bool strict) {
        const FieldInfo* f = Registry::Find(typeid(DataPatient))->FindField(field);
        EXPECT_NE(f, nullptr) << field;
        LoadContext c;
        c.strict = strict;
        c.file = "f.json";
        // Lenient loading reports through this callback. Sending it to the log is what lets a test
        // search for the message afterwards.
        c.warnings = [](const std::string& line) { Log::Warning(line); };
        // While the scope lives, it adds the field to the path in messages, which is how "$"
        // becomes "$.count".
        LoadContext::Scope s(c, "." + field);
        f->codec->load(f->In(*patient), json::parse(text), c);
        return Saved(*patient, field);
    }
    // Takes the patient as an argument so that a test can also save one other than the fixture's
    // own.
    static json Saved(DataPatient& p, const std::string& field) {
        const FieldInfo* f = Registry::Find(typeid(DataPatient))->FindField(field);
        return f->codec->save(f->In(p));
    }
    std::unique_ptr<DataPatient> patient = std::make_unique<DataPatient>();
};

struct GoodCase {
    const char* field;
    const char* input;
    const char* saved;  // the field written back
};

TEST_F(CodecTest, AcceptedFormsLoad) {
    // Partial input is filled from defaults: a tint object without r and b keeps 1 for both, and a
    // list without alpha gets 1. Enum numbers are saved as names, and a quaternion with w = 2 is
    // normalised to 1.
    const GoodCase cases[] = {
        {"count", "7", "7"},
        {"count", "-3.0", "-3"},  // integral, written as a float
        {"speed", "2", "2.0"},
        {"mood", "\"Cross\"", "\"Cross\""},
        {"mood", "1", "\"Happy\""},
        {"offset", "[1, 2]", R"({"x": 1.0, "y": 2.0, "z": 0.0})"},
        {"offset", "[1, 2, 3]", R"({"x": 1.0, "y": 2.0, "z": 3.0})"},
        {"offset", R"({"z": 4})", R"({"x": 0.0, "y": 0.0, "z": 4.0})"},
        {"tint", "[0.5, 0.25, 0]", R"({"r": 0.5, "g": 0.25, "b": 0.0, "a": 1.0})"},
        {"tint", R"({"g": 0, "a": 0.5})", R"({"r": 1.0, "g": 0.0, "b": 1.0, "a": 0.5})"},
        {"tint", "\"#00FF00\"", R"({"r": 0.0, "g": 1.0, "b": 0.0, "a": 1.0})"},
        {"tint", "\"#ff000000\"", R"({"r": 1.0, "g": 0.0, "b": 0.0, "a": 0.0})"},
        {"turn", R"({"x": 0, "y": 0, "z": 0, "w": 2})", R"({"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0})"},
        {"steps", "[]", "[]"},
        {"stats", R"({"label": "b"})", R"({"level": 1, "weight": 2.5, "label": "b"})"},
        {"sprite", "null", "null"},
        {"sprite", "\"sprites/a.png\"", "\"sprites/a.png\""},
        {"target", "null", "null"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.input);
        // LoadField changes the patient in place, so a new one keeps an earlier case's values out
        // of the members that partial input leaves unset.
        patient = std::make_unique<DataPatient>();
        // The comparison is between parsed values, not text, so spacing and member order do not
        // matter, and 2 equals 2.0.
        EXPECT_EQ(LoadField(c.field, c.input, true), json::parse(c.saved));
    }
}

TEST_F(CodecTest, EulerDegreesBecomeARotation) {
    LoadField("turn", "[0, 0, 90]", true);
    EXPECT_NEAR(patient->turn.eulerAngles().z, 90, 1e-3);
    // A quaternion stores the cosine of half the angle: for 90 degrees that is cos 45, the square
    // root of 0.5.
    EXPECT_NEAR(patient->turn.w, std::sqrt(0.5f), 1e-6);
}

// The expected text is matched as a part of the message, so it may leave out the file name and
// path.
struct BadCase {
    const char* field;
    const char* input;
    const char* what;
    bool lenientWarns = true;  // lenient loading ignores unknown members silently
};

TEST_F(CodecTest, StrictRejectsAndLenientWarnsKeepingTheOldValue) {
    // The value 5000000000 is a whole number but lies above 2147483647, the largest 32-bit int, so
    // it gets a range message rather than a type one.
    const BadCase cases[] = {
        {"count", "\"3\"", "$.count: expected int, got string"},
        {"count", "2.5", "expected int, got fractional number 2.5"},
        {"count", "5000000000", "int value 5000000000 is out of range"},
        {"speed", "true", "expected float, got bool"},
        {"mood", "\"Sad\"", "unknown value 'Sad' of enum DataMood; valid: Calm, Happy, Cross"},
        {"mood", "3", "value 3 is not in enum DataMood; valid: Calm, Happy, Cross"},
        {"offset", "[1]", "expected Vector3 with 2 to 3 numbers, got 1"},
        {"offset", "[1, \"a\"]", "$.offset[1]: expected number, got string"},
        {"offset", R"({"w": 1})", "$.offset.w: unknown member 'w' of Vector3", false},
        {"tint", "\"#12345\"", "expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {"tint", "\"#gg0000\"", "expected a colour"},
        {"turn", R"({"x": 0, "y": 0, "z": 0})", "'w' is missing"},
        {"turn", "[1, 2]", "expected Euler angles in degrees with 3 numbers"},
        {"steps", "{}", "expected a list"},
        {"stats", "[]", "expected an object for DataStats, got list"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.input);
        DataPatient fresh;
        // Saved from an untouched patient, this is what the field must still hold after a lenient
        // load.
        const json before = Saved(fresh, c.field);
        try {
            LoadField(c.field, c.input, true);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
        patient = std::make_unique<DataPatient>();
        // Clears captured messages so that a warning from an earlier case cannot satisfy the check
        // below, or spoil the case that expects none.
        Log::ClearCaptured();
        EXPECT_EQ(LoadField(c.field, c.input, false), before);
        EXPECT_EQ(Log::Contains(LogLevel::Warning, c.what), c.lenientWarns);
    }
}

// No warnings callback is set, so even a lenient load throws. The message has the bare path "$"
// because no scope was opened, and the value stays at 1.
TEST(LenientLoad, WithNowhereToSendAWarningTheLoadFailsRatherThanDropIt) {
    LoadContext c;
    c.strict = false;
    c.file = "f.json";
    int v = 1;
    try {
        codec::LoadInt(v, json("3"), c);
        ADD_FAILURE() << "the warning went nowhere";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "f.json: $: expected int, got string; kept the old value");
    }
    EXPECT_EQ(v, 1);
}

TEST_F(CodecTest, ReferencesSaveAsHierarchyPathsAndNullOnceDestroyed) {
    Ref<GameObject> parent = GameObject::Create("Ward");
    Ref<GameObject> child = GameObject::Create("Bed");
    child->transform().SetParent(&parent->transform());
    auto* probe = child->AddComponent<test::DataProbe>();
    patient->target = child;
    patient->probe = probe;
    EXPECT_EQ(LoadField("target", "null", true), json(nullptr));  // loading null clears
    // The target is set again because the load on the line above has just cleared it.
    patient->target = child;
    EXPECT_EQ(CodecTraits<Ref<GameObject>>::Save(patient->target), "/Ward/Bed");
    // A component reference saves as the path of the object it sits on, the same text as a
    // reference to that object.
    EXPECT_EQ(CodecTraits<Ref<test::DataProbe>>::Save(patient->probe), "/Ward/Bed");
    Destroy(child);
    // Lets the destruction take effect first. The patient still holds its Ref, which must now save
    // as null rather than as the old path.
    Frames(1);
    EXPECT_EQ(CodecTraits<Ref<GameObject>>::Save(patient->target), json(nullptr));
}

}  // namespace
}  // namespace tc
