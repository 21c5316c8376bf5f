/*
 * Runs ValidateAssets over a small asset tree that mixes sound files, broken files and JSON of
 * other kinds. The function returns the number of bad files and writes its findings to a stream,
 * and the tests compare both. Validation must leave the active scene without roots and create no
 * component.
 */
#include "platform/data/Validator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/data/DataTestTypes.h"
#include "platform/data/TempDir.h"

namespace tc {
namespace {

class ValidatorTest : public test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Write(dir / "scenes/build.json", R"({"scenes": [{"name": "Launch", "file": "scenes/Launch.json"},
            {"name": "Menu", "file": "scenes/Menu.json"}]})");
        Write(dir / "scenes/Launch.json", R"({"name": "Launch", "roots": [{"name": "A", "components": [{"type": "DataPatient"}]}]})");
        // The scene is well formed, but its component type is not registered.
        Write(dir / "scenes/Menu.json", R"({"name": "Menu", "roots": [{"name": "M", "components": [{"type": "Nope"}]}]})");
        Write(dir / "Levels/1.json", R"({"name": "Level", "components": [{"type": "DataPatient", "sprite": "sprites/a.png"}]})");
        Write(dir / "Levels/2.json", R"({"name": "Level", "components": [{"type": "DataPatient", "sprite": "sprites/missing.png"}]})");
        // The text breaks off inside the children array, so it fails as JSON before its content
        // matters.
        Write(dir / "UI/Fail.json", R"({"name": "Fail", "children": [)");
        // This file and the wave and hand files below do not have the shape of a template, and
        // none of them may be reported.
        Write(dir / "settings.json", R"({"promoServer": "https://example.invalid"})");
        Write(dir / "anim/.not-templates", "");
        Write(dir / "anim/clips/wave.json", R"({"frames": [1, 2]})");
        Write(dir / "sprites/hand.sprite.json", R"({"image": "sprites/sheet.png"})");
    }
    test::TempDir dir;
};

TEST_F(ValidatorTest, ReportsEachBadFileOnceAndSkipsOtherDataKinds) {
    std::ostringstream out;
    int bad = ValidateAssets(dir.path(), out);
    std::string text = out.str();
    // The three are Menu.json, Levels/2.json and UI/Fail.json.
    EXPECT_EQ(bad, 3) << text;
    EXPECT_NE(text.find("scenes/Menu.json: $.roots[0].components[0].type: unknown component type 'Nope'"), std::string::npos) << text;
    EXPECT_NE(text.find("Levels/2.json: $.components[0].sprite: missing asset 'sprites/missing.png'"), std::string::npos) << text;
    EXPECT_NE(text.find("UI/Fail.json: $: malformed JSON"), std::string::npos) << text;
    // One newline per bad file shows that none is reported twice.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_TRUE(engine->activeScene().roots().empty());
    EXPECT_EQ(test::DataPatient::created, 0);  // no hook ran
}

TEST_F(ValidatorTest, AMissingBuildListIsABadFile) {
    std::filesystem::remove(dir / "scenes/build.json");
    std::ostringstream out;
    // The list itself, and the other bad files: Menu.json is still checked as a scene.
    EXPECT_EQ(ValidateAssets(dir.path(), out), 4) << out.str();
    // The absent list is reported in the same form as a broken file, with $ as its JSON path.
    EXPECT_NE(out.str().find("scenes/build.json: $: the file does not exist"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace tc
