/*
 * Checks that the scene list is read in file order and that unusable lists are refused with a
 * DataError. Each bad list is paired with a piece of the expected message, which gives the JSON
 * path or the broken rule.
 */
#include "platform/data/BuildList.h"
#include "platform/reflect/LoadContext.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

TEST(BuildListTest, ReadsEntriesInIndexOrder) {
    auto list = BuildList::Parse(nlohmann::json::parse(R"({"scenes": [{"name": "Launch", "file": "scenes/Launch.json"},
        {"name": "Menu", "file": "scenes/Menu.json"}, {"name": "Gameplay", "file": "scenes/Gameplay.json"}]})"),
                                 "build.json");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].name, "Menu");
    EXPECT_EQ(list[2].file, "scenes/Gameplay.json");
}

TEST(BuildListTest, RejectsListsTheGameCannotRunWith) {
    // Most cases break one rule and keep the rest valid: the list with "Menu" twice has it at
    // index 1 as required, so only the repeated name can be refused. The list with the name 3 has
    // no second scene either, and expects the entry's own error to come first.
    const struct {
        const char* json;
        const char* what;
    } cases[] = {
        {R"({"scenes": [{"name": "Launch", "file": "a.json"}, {"name": "Gameplay", "file": "b.json"}]})",
         "build.json: $.scenes: scene index 1 must be named \"Menu\""},
        {R"({"scenes": [{"name": "Launch", "file": "a.json"}]})", "scene index 1 must be named"},
        {R"({"scenes": [{"name": "Menu", "file": "a.json"}, {"name": "Menu", "file": "b.json"}]})", "$.scenes[1]: the scene name 'Menu' is used twice"},
        {R"({"scenes": [{"name": "Launch", "file": "/etc/passwd"}, {"name": "Menu", "file": "b.json"}]})", "$.scenes[0].file: asset path"},
        {R"({"scenes": [{"name": "Launch", "file": "../x.json"}, {"name": "Menu", "file": "b.json"}]})", "leaves the resource root"},
        {R"({"scenes": [{"name": "Launch"}, {"name": "Menu", "file": "b.json"}]})", "$.scenes[0]: a scene entry needs a name and a file"},
        {R"({"scenes": [{"name": 3, "file": "a.json"}]})", "$.scenes[0].name: expected a non-empty string"},
        {R"({"levels": []})", "expected {\"scenes\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            BuildList::Parse(nlohmann::json::parse(c.json), "build.json");
            // ADD_FAILURE records the accepted list and lets the loop go on, where FAIL would
            // leave the test.
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tc
