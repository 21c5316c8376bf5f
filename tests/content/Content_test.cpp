// The shipped content: the validator passes on assets/, rejects broken copies naming the
// file and the JSON path, the thirty levels hold what a level needs, and the binary goes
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
        {"a tray pick out of the camera's view", "Levels/8.json",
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

int LevelCount() {
    int n = 0;
    while (fs::exists(kAssets / "Levels" / (std::to_string(n + 1) + ".json"))) ++n;
    return n;
}

// The folder of a level's patient: each patient's sprites live in sprites/patients/<key>/.
std::string PatientFolder(const json& level) {
    const std::string body = level["children"][0]["components"][0]["sprite"];
    return body.substr(0, body.rfind('/') + 1);
}

// Every level: 3 to 12 steps counted in totalTask, 60 to 240 s, its own patient drawn in its
// own sprites and a room; early levels short, later ones long; no two levels the same
// treatment; together every step input, put-back steps, both hand modes and every sub-step
// kind at least twice.
TEST_F(Content, ThirtyLevelsCoverTheStepEngine) {
    const int total = LevelCount();
    EXPECT_EQ(total, 30);
    std::map<std::string, int> kinds, inputs;
    std::set<std::string> patients, treatments;
    std::vector<int> stepCounts;
    int putBack = 0, pulse = 0, move = 0;
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("Levels/" + std::to_string(n));
        json level = Read(kAssets / "Levels" / (std::to_string(n) + ".json"));
        const json& lm = level["components"][0];
        ASSERT_EQ(lm["type"], "Level_Manager");
        EXPECT_GE(lm["timeToComplete"].get<double>(), 60);
        EXPECT_LE(lm["timeToComplete"].get<double>(), 240);
        const std::string folder = PatientFolder(level);
        EXPECT_TRUE(patients.insert(folder).second) << folder << " is the patient of an earlier level";
        const json& cm = level["children"][0]["components"][1];
        ASSERT_EQ(cm["type"], "Character_Manager");
        ASSERT_EQ(cm["faceSprites"].size(), 4u);
        ASSERT_EQ(cm["eyesSprites"].size(), 2u);
        const char* faces[] = {"face_normal", "face_smile", "face_angry", "face_confuse"};
        for (int f = 0; f < 4; ++f) EXPECT_EQ(cm["faceSprites"][f], folder + faces[f] + ".svg");
        EXPECT_EQ(cm["eyesSprites"][0], folder + "eyes_open.svg");
        EXPECT_EQ(cm["eyesSprites"][1], folder + "eyes_closed.svg");
        bool room = false;
        int steps = 0;
        std::string treatment;
        for (const json& child : level["children"]) {
            for (const json& c : child.value("components", json::array()))
                if (c["type"] == "SpriteRenderer" && c["sprite"].get<std::string>().rfind("sprites/rooms/", 0) == 0) room = true;
            if (!child.contains("components") || child["components"][0]["type"] != "Step") continue;
            ++steps;
            const json& step = child["components"][0];
            ++inputs[step["_input"].get<std::string>()];
            treatment += step["_input"].get<std::string>() + (step.contains("TrayObject") ? step["TrayObject"]["PlaceHolder"].get<std::string>() : "") + ":";
            if (step.value("isPutInTray", false)) ++putBack;
            if (step.value("IsHelpHand", false)) ++(step.value("changeScale", false) ? pulse : move);
            for (const std::string ref : step["_subSteps"])
                for (const json& sub : child["children"])
                    if ("#" + sub.value("id", "") == ref) {
                        ++kinds[sub["components"][0]["type"].get<std::string>()];
                        treatment += sub["components"][0]["type"].get<std::string>() + ",";
                    }
            treatment += ";";
        }
        EXPECT_TRUE(room) << "no room behind the patient";
        EXPECT_TRUE(treatments.insert(treatment).second) << "the same treatment as an earlier level";
        EXPECT_GE(steps, 3);
        EXPECT_LE(steps, 12);
        EXPECT_EQ(lm["totalTask"], steps);
        stepCounts.push_back(steps);
    }
    ASSERT_EQ(stepCounts.size(), 30u);
    for (int n = 0; n < 3; ++n) EXPECT_LE(stepCounts[n], 4) << "level " << n + 1 << " is one of the first";
    EXPECT_EQ(*std::max_element(stepCounts.begin(), stepCounts.end()), 12);
    EXPECT_EQ(stepCounts.back(), 12) << "the last level is the longest";
    for (const char* in : {"Auto", "Click", "Drag"}) EXPECT_GT(inputs[in], 0) << in;
    EXPECT_GT(putBack, 0);
    EXPECT_GT(pulse, 0);
    EXPECT_GT(move, 0);
    for (const char* k : {"TransformChange", "ImageFill", "SpriteFade", "SequenceStep", "PressCorrectItem", "SelectionPanel",
                          "CheckEyeSight", "ItemSelectionSubStep", "AnimationStep", "CameraZooming"})
        EXPECT_GE(kinds[k], 2) << k;
}

// What a step changes on the patient is whole once it is done: a gradual fade (a tenth of
// its speed in alpha per second, stopped with its step) ends within its time, else an
// ailment stays half faded on the well patient; the right lens shows the sharp chart.
TEST_F(Content, EveryLevelsFadesEndAndItsRightLensShowsTheSharpChart) {
    for (int n = 1; n <= LevelCount(); ++n) {
        SCOPED_TRACE("Levels/" + std::to_string(n));
        std::function<void(const json&)> walk = [&](const json& o) {
            for (const json& c : o.value("components", json::array())) {
                if (c["type"] == "SpriteFade" && (c["fade"] == "In" || c["fade"] == "Out") && o.value("name", "") != "Hold")
                    EXPECT_GE(c["fadeSpeed"].get<double>() / 10 * c["TimeToComplete"].get<double>(), 1.0)
                        << o["name"] << " fading " << c["OperationObject"];
                if (c["type"] == "CheckEyeSight") EXPECT_EQ(c["eChart_clear"][0], "sprites/care/chart_sharp.svg") << o["name"];
            }
            for (const json& child : o.value("children", json::array())) walk(child);
        };
        walk(Read(kAssets / "Levels" / (std::to_string(n) + ".json")));
    }
}

// One tile per level, each showing that level's patient under its status icon; the save's
// count is the number of levels.
TEST_F(Content, LevelSelectionShowsEachLevelsPatient) {
    const int levels = LevelCount();
    json ui = Read(kAssets / "UI/Level.json");
    json launch = Read(kAssets / "scenes/Launch.json");
    json manager;
    for (const json& c : ui["components"])
        if (c["type"] == "LevelSelection_Manager") manager = c;
    ASSERT_EQ(manager["levelsUIElements"].size(), static_cast<size_t>(levels));
    std::map<std::string, const json*> byId;
    std::function<void(const json&)> index = [&](const json& o) {
        if (o.contains("id")) byId["#" + o["id"].get<std::string>()] = &o;
        if (o.contains("children"))
            for (const json& c : o["children"]) index(c);
    };
    index(ui);
    for (int n = 1; n <= levels; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const json& rec = manager["levelsUIElements"][n - 1];
        const json& tile = *byId.at(rec["levelBtn"].get<std::string>());
        const std::string folder = PatientFolder(Read(kAssets / "Levels" / (std::to_string(n) + ".json")));
        // children draw in order: the portrait first, then the status icon, the number and the stars over it
        std::vector<std::string> order;
        std::string portrait;
        for (const json& c : tile["children"]) {
            order.push_back("#" + c.value("id", c["name"].get<std::string>()));
            if (c["name"] == "Portrait") portrait = c["components"][0]["sprite"];
        }
        EXPECT_EQ(portrait, folder + "portrait.svg");
        auto at = [&](const std::string& what) { return std::find(order.begin(), order.end(), what) - order.begin(); };
        EXPECT_LT(at("#Portrait"), at(rec["levelStatusIcon"].get<std::string>()));
        EXPECT_LT(at(rec["levelStatusIcon"].get<std::string>()), at(rec["levelNoTxt"].get<std::string>()));
        EXPECT_LT(at(rec["levelStatusIcon"].get<std::string>()), at(rec["GoldenStars"].get<std::string>()));
    }
    int total = 0;
    for (const json& r : launch["roots"])
        for (const json& c : r.value("components", json::array()))
            if (c["type"] == "General_Manager") total = c["SaveData"]["totalLevels"];
    EXPECT_EQ(total, levels);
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
