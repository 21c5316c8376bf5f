// Data that enters from outside (templates, scenes, animation clips and controllers,
// settings, server answers) is refused past a nesting depth and a size: the code that
// walks a document recurses, and a file nested tens of thousands of levels deep used
// to overflow the stack.
#include <functional>

#include "platform/base/JsonText.h"
#include "platform/data/File.h"
#include "platform/data/SceneLoader.h"
#include "platform/graphics/AnimationClip.h"
#include "platform/graphics/AnimatorController.h"
#include "platform/core/JsonUtility.h"
#include "promotion/PromotionScene.h"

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

// On the promotion fixture, so that a server answer comes over HTTP as in the game.
class NestingLimitsTest : public PromotionScene {
protected:
    // What each reader says about the text (empty when it took it).
    static std::string Said(const std::function<void()>& read) {
        try {
            read();
            return "";
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    static std::string Warned(const char* fragment) {
        for (auto& l : Log::Captured())
            if (l.level == LogLevel::Warning && l.msg.find(fragment) != std::string::npos) return l.msg;
        return "";
    }
    std::string Template(const std::string& text) {
        File::WriteAllText(assets_ / "Deep.json", text);
        Assets::ClearCache();
        return Said([] { Resources::Load("Deep"); });
    }
    std::string Scene(const std::string& text) {
        std::filesystem::create_directories(assets_ / "scenes");
        File::WriteAllText(assets_ / "scenes/Deep.json", text);
        return Said([] { SceneLoader::BuildSceneFile("scenes/Deep.json"); });
    }
    template <class T>
    std::string Animation(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(assets_ / "anim");
        File::WriteAllText(assets_ / file, text);
        Assets::ClearCache();
        return Said([&] { Assets::Load<T>(file); });
    }
    std::string SettingsFile(const std::string& text) {
        File::WriteAllText(data_ / "settings.json", text);
        Settings::Reload();
        Log::ClearCaptured();
        Settings::GetString("packageId");
        return Warned("settings:");
    }
    std::string ServerAnswer(const std::string& text) {
        answer = text;
        std::filesystem::remove(data_ / "settings.json");
        Settings::Reload();  // drops what the fixture set, so set it again
        SetServerSettings();
        Log::ClearCaptured();
        GameObject& module = MakeModule().gameObject();
        Run(1.5);  // it asks a second after its first frame
        const std::string said = Warned("promotion:");
        Destroy(&module);
        Run(0.1);  // the module goes before the next one comes
        return said;
    }
};

// {"<member>": [[[ ... ]]]}: arrays `levels` deep under one member.
std::string DeepMember(const char* member, int levels) {
    return "{\"" + std::string(member) + "\": " + std::string(static_cast<size_t>(levels), '[') +
           std::string(static_cast<size_t>(levels), ']') + "}";
}
// {"<member>": "xxx…"}: `bytes` long in all, nested no deeper than 1.
std::string BigMember(const char* member, size_t bytes) {
    const std::string head = "{\"" + std::string(member) + "\": \"";
    return head + std::string(bytes - head.size() - 2, 'x') + "\"}";
}

// Each reader of data from outside, past its depth and past its size, refuses the
// text with a message that names where it came from; just inside the bound it reads.
TEST_F(NestingLimitsTest, EachReaderRefusesDeepOrOversizedTextNamingTheFile) {
    const std::string deeper = "nested deeper than 256 levels";
    const size_t kData = JsonText::kMaxBytes + 1, kSettings = (1 << 20) + 1, kAnswer = (4 << 20) + 1;
    struct Case {
        const char* reader;
        std::string text;
        std::string says;  // empty: read
    };
    const auto scene = [](const std::string& tree) { return R"({"name": "Deep", "roots": [)" + tree + "]}"; };
    const std::string big = "bytes allowed";
    const Case cases[] = {
        {"template", DeepObject(20000), deeper},
        {"template", DeepObject(129), deeper},
        {"template", DeepObject(120), ""},
        {"template", BigMember("name", kData), "more than the 16777216 " + big},
        {"scene", scene(DeepObject(20000)), deeper},
        {"scene", scene(DeepObject(129)), deeper},
        {"scene", scene(DeepObject(120)), ""},
        {"scene", BigMember("name", kData), "more than the 16777216 " + big},
        {"clip", DeepMember("tracks", 100000), deeper},
        {"clip", DeepMember("tracks", 257), deeper},
        {"clip", DeepMember("tracks", 256), ""},
        {"clip", BigMember("name", kData), "more than the 16777216 " + big},
        {"controller", DeepMember("states", 100000), deeper},
        {"controller", DeepMember("states", 257), deeper},
        {"controller", DeepMember("states", 256), ""},
        {"controller", BigMember("name", kData), "more than the 16777216 " + big},
        {"settings", DeepMember("UTM_Data", 100000), deeper},
        {"settings", DeepMember("UTM_Data", 257), deeper},
        {"settings", DeepMember("UTM_Data", 256), ""},
        {"settings", BigMember("pad", kSettings), "more than the 1048576 " + big},
        {"settings", BigMember("pad", kSettings - 1), ""},
        {"server answer", DeepMember("UTM_Data", 1000000), deeper},
        {"server answer", DeepMember("UTM_Data", 257), deeper},
        {"server answer", DeepMember("UTM_Data", 250), ""},
        {"server answer", BigMember("pad", kAnswer), "more than the 4194304 " + big},
    };
    for (const Case& c : cases) {
        const std::string reader = c.reader;
        SCOPED_TRACE(reader + ", " + std::to_string(c.text.size()) + " bytes");
        std::string said, file;
        if (reader == "template") said = Template(c.text), file = "Deep.json";
        if (reader == "scene") said = Scene(c.text), file = "scenes/Deep.json";
        if (reader == "clip") said = Animation<AnimationClip>("anim/Deep.anim.json", c.text), file = "anim/Deep.anim.json";
        if (reader == "controller")
            said = Animation<AnimatorController>("anim/Deep.controller.json", c.text), file = "anim/Deep.controller.json";
        if (reader == "settings") said = SettingsFile(c.text), file = (data_ / "settings.json").string();
        if (reader == "server answer") said = ServerAnswer(c.text), file = Address() + "/api/getAds";
        if (c.says.empty()) {
            EXPECT_EQ(said.find(deeper), std::string::npos) << said;
            EXPECT_EQ(said.find(big), std::string::npos) << said;
            continue;
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find(file), std::string::npos) << said;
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
    EXPECT_NE(SettingsFile(R"({"pad": ")" + std::string(2 << 20, 'x') + "\"}").find("more than the 1048576 bytes allowed"), std::string::npos);
}

}  // namespace
}  // namespace tc::test
