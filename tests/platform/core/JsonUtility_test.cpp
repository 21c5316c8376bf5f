/*
 * Checks JsonUtility by writing a reflected record to text and overlaying text onto a record that
 * already holds values. Results are mostly compared as written text, so the overlay tests lean on
 * the first test, which pins the exact output. A member of the wrong type costs a warning and is
 * skipped, while text that is not a complete object throws.
 */
#include "platform/core/JsonUtility.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/DataTestTypes.h"

namespace tc {
namespace {

// Member names out of alphabetical order: the output must keep declaration order.
struct DataSave {
    int zeta = 5;
    bool alpha = false;
    std::string when;
    std::vector<int> levels{1, 2};
    float ratio = 0.1f;
    test::DataStats stats;
    int secret = 0;
    static void Reflect(TypeBuilder<DataSave>& t) {
        t.field("zeta", &DataSave::zeta)
            .field("alpha", &DataSave::alpha)
            .field("when", &DataSave::when)
            .field("levels", &DataSave::levels)
            .field("ratio", &DataSave::ratio)
            .field("stats", &DataSave::stats)
            .runtime("secret", &DataSave::secret);
    }
};

// The exact compact form of an untouched DataSave. The float 0.1f must come out as 0.1, without
// the digits a widening to double would show, and the runtime field is written like the others.
const char* kDefaults =
    R"({"zeta":5,"alpha":false,"when":"","levels":[1,2],"ratio":0.1,"stats":{"level":1,"weight":2.5,"label":""},"secret":0})";

class JsonUtilityTest : public test::DataTest {};

TEST_F(JsonUtilityTest, WritesFieldsInDeclarationOrder) {
    DataSave s;
    EXPECT_EQ(JsonUtility::ToJson(s), kDefaults);
    std::string pretty = JsonUtility::ToJson(s, true);
    // Finding the text at position 0 makes this a test of how the output starts. It also pins the
    // member order, which the parsed comparison below ignores.
    EXPECT_EQ(pretty.rfind("{\n    \"zeta\": 5,\n    \"alpha\": false,\n", 0), 0u) << pretty;
    EXPECT_EQ(nlohmann::json::parse(pretty), nlohmann::json::parse(kDefaults));
}

TEST_F(JsonUtilityTest, OverlayReplacesPresentMembersOnly) {
    // Each case starts from the defaults. In the fourth, levels is given 3 and keeps [1,2] with a
    // warning, while the nested level still becomes 3 and its neighbour weight stays 2.5. A list
    // that is present replaces the old one whole, so [] empties it. Unknown members pass without a
    // warning.
    const struct {
        const char* text;
        const char* expected;  // the record written back
        const char* warning;   // expected warning, or empty
    } cases[] = {
        {R"({"zeta": 9})", R"({"zeta":9,"alpha":false,"when":"","levels":[1,2],"ratio":0.1,"stats":{"level":1,"weight":2.5,"label":""},"secret":0})", ""},
        {R"({"unknown": 1, "alpha": true, "when": "2024-01-01"})", R"({"zeta":5,"alpha":true,"when":"2024-01-01","levels":[1,2],"ratio":0.1,"stats":{"level":1,"weight":2.5,"label":""},"secret":0})", ""},
        {R"({"zeta": "nine", "alpha": true})", R"({"zeta":5,"alpha":true,"when":"","levels":[1,2],"ratio":0.1,"stats":{"level":1,"weight":2.5,"label":""},"secret":0})", "JSON text: $.zeta: expected int, got string"},
        {R"({"levels": 3, "stats": {"level": 3}})", R"({"zeta":5,"alpha":false,"when":"","levels":[1,2],"ratio":0.1,"stats":{"level":3,"weight":2.5,"label":""},"secret":0})", "$.levels: expected a list"},
        {R"({"secret": 4, "levels": []})", R"({"zeta":5,"alpha":false,"when":"","levels":[],"ratio":0.1,"stats":{"level":1,"weight":2.5,"label":""},"secret":4})", ""},
        {"{}", kDefaults, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Warnings of the previous case would otherwise count against this one.
        Log::ClearCaptured();
        DataSave s;
        JsonUtility::FromJsonOverwrite(c.text, s);
        EXPECT_EQ(JsonUtility::ToJson(s), c.expected);
        if (*c.warning)
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        else
            EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    }
}

TEST_F(JsonUtilityTest, TextThatIsNotAnObjectThrowsAndChangesNothing) {
    // The cut-off object matters most: its zeta of 9 can be read before the text breaks off, yet
    // it must not reach the record.
    for (const char* text : {"[1, 2]", "\"zeta\"", "12", "null", "", "{\"zeta\": 9", "not json"}) {
        SCOPED_TRACE(text);
        DataSave s;
        EXPECT_THROW(JsonUtility::FromJsonOverwrite(text, s), EngineError);
        EXPECT_EQ(JsonUtility::ToJson(s), kDefaults);
    }
}

TEST_F(JsonUtilityTest, RoundTripRestoresEveryField) {
    DataSave a;
    a.zeta = -2;
    a.alpha = true;
    a.when = "2025-06-01T10:00:00.0000000+02:00";
    a.levels = {3, 1, 4};
    a.ratio = 0.75f;
    a.stats.label = "tired";
    a.secret = 8;
    DataSave b;
    // The indented form goes in, so reading must not depend on the compact layout.
    JsonUtility::FromJsonOverwrite(JsonUtility::ToJson(a, true), b);
    EXPECT_EQ(JsonUtility::ToJson(b), JsonUtility::ToJson(a));
}

}  // namespace
}  // namespace tc
