// The shipped content: the validator passes on assets/, rejects broken copies naming the
// file and the JSON path, the twelve levels hold what a level needs, and the binary goes
// from the launch scene to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "app/TypeRegistration.h"
#include "platform/backend/sdl/SdlTextMetrics.h"
#include "platform/data/Validator.h"

namespace tc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = fs::path(TC_SOURCE_DIR) / "assets";

json Read(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

void Write(const fs::path& p, const json& j) { std::ofstream(p) << j.dump(1); }

class Content : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        InstallSdlTextMetrics();
        dir = fs::temp_directory_path() /
              ("tc-content-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(Content, ShippedAssetsValidate) {
    std::ostringstream out;
    EXPECT_EQ(ValidateAssets(kAssets, out), 0) << out.str();
}

TEST_F(Content, BrokenCopiesAreRejectedWithFileAndPath) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> breakIt;
        const char* path;  // expected JSON path in the message
    };
    const Case cases[] = {
        {"missing asset", "Levels/3.json",
         [](json& j) { j["children"][0]["components"][0]["sprite"] = "sprites/no_such_body.svg"; },
         "$.children[0].components[0].sprite"},
        {"unknown field", "UI/Shop.json", [](json& j) { j["components"][0]["colour"] = 1; }, "$.components[0].colour"},
        {"bad reference", "Levels/7.json", [](json& j) { j["components"][0]["task1"] = "#no_such_step"; },
         "$.components[0].task1"},
        {"a dialogue line longer than its box", "Levels/2.json",
         [](json& j) {
             json& line = j["children"].back()["children"][0]["children"][1]["components"][0];
             line["text"] = line["text"].get<std::string>() + " Then we will see how the other cheek is doing, and have a chat about it.";
         },
         ".children[0].children[1].components[1]" /* the typer of the dialogue, the level's last child */},
        {"a tray pick out of the camera's view", "Levels/3.json",
         [](json& j) {
             for (json& c : j["children"])
                 if (c.contains("children"))
                     for (json& sub : c["children"])
                         if (sub.contains("components"))
                             for (json& comp : sub["components"])
                                 if (comp["type"] == "CameraZooming") comp["TargetorthoSize"] = 2.4;  // the zoom out stays close
         },
         "$.components[0].task1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::copy(kAssets, dir, fs::copy_options::recursive);
        json j = Read(dir / c.file);
        c.breakIt(j);
        Write(dir / c.file, j);
        std::ostringstream out;
        EXPECT_EQ(ValidateAssets(dir, out), 1) << out.str();
        EXPECT_NE(out.str().find(c.file), std::string::npos) << out.str();
        EXPECT_NE(out.str().find(c.path), std::string::npos) << out.str();
    }
}

// Every level: 6 to 15 steps counted in totalTask, 60 to 180 s; together every step input,
// put-back steps, both hand modes and every sub-step kind at least twice.
TEST_F(Content, TwelveLevelsCoverTheStepEngine) {
    std::map<std::string, int> kinds, inputs;
    int putBack = 0, pulse = 0, move = 0;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("Levels/" + std::to_string(n));
        json level = Read(kAssets / "Levels" / (std::to_string(n) + ".json"));
        const json& lm = level["components"][0];
        ASSERT_EQ(lm["type"], "Level_Manager");
        EXPECT_GE(lm["timeToComplete"].get<double>(), 60);
        EXPECT_LE(lm["timeToComplete"].get<double>(), 180);
        int steps = 0;
        for (const json& child : level["children"]) {
            if (!child.contains("components") || child["components"][0]["type"] != "Step") continue;
            ++steps;
            const json& step = child["components"][0];
            ++inputs[step["_input"].get<std::string>()];
            if (step.value("isPutInTray", false)) ++putBack;
            if (step.value("IsHelpHand", false)) ++(step.value("changeScale", false) ? pulse : move);
            for (const std::string ref : step["_subSteps"])
                for (const json& sub : child["children"])
                    if ("#" + sub.value("id", "") == ref) ++kinds[sub["components"][0]["type"].get<std::string>()];
        }
        EXPECT_GE(steps, 6);
        EXPECT_LE(steps, 15);
        EXPECT_EQ(lm["totalTask"], steps);
    }
    for (const char* in : {"Auto", "Click", "Drag"}) EXPECT_GT(inputs[in], 0) << in;
    EXPECT_GT(putBack, 0);
    EXPECT_GT(pulse, 0);
    EXPECT_GT(move, 0);
    for (const char* k : {"TransformChange", "ImageFill", "SpriteFade", "SequenceStep", "PressCorrectItem", "SelectionPanel",
                          "CheckEyeSight", "ItemSelectionSubStep", "AnimationStep", "CameraZooming"})
        EXPECT_GE(kinds[k], 2) << k;
}

TEST_F(Content, LevelSelectionHoldsTwelveButtonsAndTheSaveTwelveLevels) {
    json ui = Read(kAssets / "UI/Level.json");
    json launch = Read(kAssets / "scenes/Launch.json");
    size_t buttons = 0;
    for (const json& c : ui["components"])
        if (c["type"] == "LevelSelection_Manager") buttons = c["levelsUIElements"].size();
    EXPECT_EQ(buttons, 12u);
    int total = 0;
    for (const json& r : launch["roots"])
        for (const json& c : r.value("components", json::array()))
            if (c["type"] == "General_Manager") total = c["SaveData"]["totalLevels"];
    EXPECT_EQ(total, 12);
}

TEST_F(Content, TheLaunchSceneLeadsToTheMenu) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << "wait 9\n";
    std::string cmd = std::string(TC_BINARY) + " --headless --assets " + kAssets.string() + " --data-dir " + (dir / "data").string() +
                      " --script " + (dir / "script.txt").string() + " --trace " + (dir / "trace.jsonl").string() +
                      " --seconds 30 2>" + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    std::vector<std::string> scenes;
    std::ifstream t(dir / "trace.jsonl");
    for (std::string line; std::getline(t, line);) {
        if (line.empty()) continue;
        json e = json::parse(line);
        if (e.value("ev", "") == "scene") scenes.push_back(e["name"]);
    }
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], "Launch");
    EXPECT_EQ(scenes[1], "Menu");
    // The menu is loaded once: the splash waits longer than the ad controller's way there.
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "Menu"), 1);
}

}  // namespace
}  // namespace tc
