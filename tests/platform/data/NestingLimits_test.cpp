// Data that enters from outside (templates, scenes, animation clips and controllers,
// settings, server answers) is
// refused past a nesting depth: the code that walks a document recurses, and a
// file nested tens of thousands of levels deep used to overflow the stack.
#include <functional>

#include "platform/core/JsonText.h"
#include "platform/data/File.h"
#include "platform/data/SceneLoader.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/AnimatorController.h"
#include "platform/reflect/JsonUtility.h"
#include "platform/services/ServiceTest.h"
#include "promotion/PromotionTypes.h"
#include "promotion/UTM_Data.h"

namespace tc::test {
namespace {

// An object tree `levels` deep through "children" (two JSON levels each).
std::string DeepObject(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s;
}

// {"UTM_Data": [[[ ... ]]]}: arrays `levels` deep under a member.
std::string DeepMember(int levels) {
    return R"({"UTM_Data": )" + std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']') + "}";
}

class NestingLimitsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        RegisterPromotionTypes();
    }

    // What each reader says about the text (empty when it took it).
    static std::string Said(const std::function<void()>& read) {
        try {
            read();
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    std::string Template(const std::string& tree) {
        File::WriteAllText(assets_ / "Deep.json", tree);
        Assets::ClearCache();
        return Said([] { Resources::Load("Deep"); });
    }
    std::string Scene(const std::string& tree) {
        std::filesystem::create_directories(assets_ / "scenes");
        File::WriteAllText(assets_ / "scenes/Deep.json", R"({"name": "Deep", "roots": [)" + tree + "]}");
        return Said([] { SceneLoader::BuildSceneFile("scenes/Deep.json"); });
    }
    // A clip's keys or a controller's states, arrays `levels` deep under one member.
    template <class T>
    std::string Animation(const std::string& file, const char* member, int levels) {
        std::filesystem::create_directories(assets_ / "anim");
        File::WriteAllText(assets_ / file, "{\"" + std::string(member) + "\": " + std::string(static_cast<size_t>(levels), '[') +
                                               std::string(static_cast<size_t>(levels), ']') + "}");
        Assets::ClearCache();
        return Said([&] { Assets::Load<T>(file); });
    }
    std::string SettingsFile(const std::string& text) {
        File::WriteAllText(data_ / "settings.json", text);
        Settings::Reload();
        Log::ClearCaptured();
        Settings::GetString("packageId");
        for (auto& l : Log::Captured())
            if (l.level == LogLevel::Warning) return l.msg;
        return "";
    }
    static std::string ServerAnswer(const std::string& text) {
        UTM::UTM_Obj_Class answer;
        return Said([&] { JsonUtility::FromJsonOverwrite(text, answer); });
    }
};

TEST_F(NestingLimitsTest, EachReaderRefusesDeepNestingWithAClearError) {
    const std::string deeper = "nested deeper than 256 levels";
    struct Case {
        const char* reader;
        int levels;
        bool refused;
    };
    for (const Case& c : {Case{"template", 20000, true}, Case{"template", 129, true}, Case{"template", 120, false},
                          Case{"scene", 20000, true}, Case{"scene", 129, true}, Case{"scene", 120, false},
                          Case{"clip", 100000, true}, Case{"clip", 257, true}, Case{"clip", 256, false},
                          Case{"controller", 100000, true}, Case{"controller", 257, true},
                          Case{"controller", 256, false},
                          Case{"settings", 100000, true}, Case{"settings", 257, true}, Case{"settings", 256, false},
                          Case{"server answer", 1000000, true}, Case{"server answer", 257, true},
                          Case{"server answer", 250, false}}) {
        const std::string reader = c.reader;
        SCOPED_TRACE(reader + " " + std::to_string(c.levels));
        std::string said;
        if (reader == "template") said = Template(DeepObject(c.levels));
        if (reader == "scene") said = Scene(DeepObject(c.levels));
        if (reader == "clip") said = Animation<AnimationClip>("anim/Deep.anim.json", "tracks", c.levels);
        if (reader == "controller")
            said = Animation<AnimatorController>("anim/Deep.controller.json", "states", c.levels);
        if (reader == "settings") said = SettingsFile(DeepMember(c.levels));
        if (reader == "server answer") said = ServerAnswer(DeepMember(c.levels));
        EXPECT_EQ(said.find(deeper) != std::string::npos, c.refused) << said;
        // The message names the file.
        const std::string file = reader == "template" ? "Deep.json"
                                 : reader == "scene"  ? "scenes/Deep.json"
                                 : reader == "clip"   ? "anim/Deep.anim.json"
                                 : reader == "controller" ? "anim/Deep.controller.json"
                                 : reader == "settings" ? (data_ / "settings.json").string()
                                                        : "";
        if (c.refused) EXPECT_NE(said.find(file), std::string::npos) << said;
    }
}

// Handed over as JSON (not text), a tree is bounded by the loader itself.
TEST_F(NestingLimitsTest, AnObjectTreeGivenAsJsonIsBoundedToo) {
    nlohmann::json tree = {{"name", "leaf"}};
    for (int i = 0; i < 200; ++i) tree = {{"name", "n"}, {"children", nlohmann::json::array({std::move(tree)})}};
    try {
        Template::FromJson(std::move(tree), "Given.json");
        FAIL() << "a tree 200 objects deep loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("objects are nested deeper than 128 levels"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Given.json"), std::string::npos) << e.what();
    }
}

TEST_F(NestingLimitsTest, OversizedTextIsRefusedBeforeItIsParsed) {
    const std::string big = "[" + std::string(JsonText::kMaxBytes, ' ') + "]";
    EXPECT_THROW(JsonText::Parse(big), JsonText::LimitError);
    EXPECT_NE(SettingsFile(R"({"pad": ")" + std::string(2 << 20, 'x') + "\"}").find("more than the 1048576 allowed"), std::string::npos);
}

}  // namespace
}  // namespace tc::test
