// Frame cost of a running level, logic only (headless, nothing drawn): a 12-step
// level whose 60 sub-steps all run, with its countdown, blinking patient, moving
// helping hand and filler objects, 200 objects in all. One engine Step per iteration.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/TypeRegistration.h"
#include "level/GameManager.h"
#include "level/SubStep.h"
#include "persistence/General_Manager.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"
#include "platform/data/PlayerPrefs.h"
#include "platform/data/Template.h"
#include "platform/graphics/Camera.h"

namespace tc {
namespace {

using nlohmann::json;

// A sub-step that keeps working every frame and never reports.
class BenchSubStep : public SubStep {
public:
    float angle = 0;
    void OnFrame() override {
        angle += 1;
        transform().set_localEulerAngles({0, 0, angle});
    }
    static void Reflect(TypeBuilder<BenchSubStep>& t) { t.base<SubStep>(); }
};

const char* kGameplay = R"JSON({
  "name": "Gameplay",
  "children": [
    {"name": "Main Camera", "id": "cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "orthographicSize": 5}]},
    {"name": "CameraManager", "id": "camman",
     "components": [{"type": "Camera_Manager", "cam": "#cam", "defaultPos": [0, 0, -10], "defaultOrthoSize": 5, "time": 1}]},
    {"name": "Sound", "id": "sound", "components": [{"type": "SoundManager", "music_Source": "#music", "sfx_Source": "#sfx"}],
     "children": [
       {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "playOnAwake": false}]},
       {"name": "Sfx", "id": "sfx", "components": [{"type": "AudioSource", "playOnAwake": false}]}
     ]},
    {"name": "Tray", "id": "tray", "active": false, "transform": {"position": [0, -8]},
     "children": [
       {"name": "InTray", "id": "intray", "components": [{"type": "SpriteRenderer"}]},
       {"name": "Instrument", "id": "instrument", "transform": {"position": [0, -3]},
        "components": [{"type": "DragItemHandler", "startPos": [0, -3]}, {"type": "SpriteRenderer"},
                       {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}
     ]},
    {"name": "HandParent", "id": "handparent", "active": false,
     "children": [
       {"name": "Hand", "id": "hand", "active": false,
        "components": [{"type": "SpriteRenderer"},
                       {"type": "HelpingHand", "OperationObject": "#hand", "AnimSpeed": 5, "delay": 0.5,
                        "curveFade": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]},
                        "curveScale": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}]}
     ]},
    {"name": "Particles", "id": "particles", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
    {"name": "UI", "rect": {}, "components": [{"type": "Canvas"}],
     "children": [
       {"name": "HUD", "id": "hud", "rect": {}, "active": false,
        "children": [
          {"name": "Mins", "id": "mins", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "Secs", "id": "secs", "rect": {}, "components": [{"type": "Text"}]},
          {"name": "Progress", "id": "progress", "rect": {"sizeDelta": [600, 40]}, "components": [{"type": "Slider"}]},
          {"name": "Percent", "id": "percent", "rect": {}, "components": [{"type": "Text"}]}
        ]},
       {"name": "Pause", "id": "pause", "rect": {}, "active": false},
       {"name": "Complete", "id": "complete", "rect": {}, "active": false},
       {"name": "BackBtn", "id": "backbtn", "rect": {}, "active": false},
       {"name": "Loading", "id": "loading", "rect": {}, "active": false},
       {"name": "Fade", "id": "fade", "rect": {}, "active": false, "components": [{"type": "Image"}]}
     ]},
    {"name": "Controllers",
     "components": [
       {"type": "GameManager", "ui_manager": "#controllers", "camera_main": "#camman", "sound_manager": "#sound",
        "handParent": "#handparent", "Hand": "#hand", "trayObj": "#tray", "dragItemHandler": "#instrument",
        "InTrayObject": "#intray", "trayDefaultPos": [0, -8], "ProgressSLider": "#progress",
        "progressPercentageTxt": "#percent", "taskCompleteParticles": "#particles"},
       {"type": "GP_UI_Manager", "gamePlay_Canvas": "#hud", "loading_Canvas": "#loading", "pasue_Canvas": "#pause",
        "complete_Canvas": "#complete", "backBtn_Canvas": "#backbtn", "mins_txt": "#mins",
        "sec_txt": "#secs", "Fade_Img": "#fade"}
     ],
     "id": "controllers"}
  ]
}
)JSON";

constexpr int kSteps = 12, kSubStepsPerStep = 5, kObjects = 200;

json BenchLevel() {
    json children = json::array();
    children.push_back({{"name", "Patient"}, {"id", "patient"},
                        {"components", {{{"type", "Character_Manager"}, {"Eye_Img", "#patient"}, {"Face_Img", "#patient"},
                                         {"eyesSprites", {nullptr, nullptr}}, {"faceSprites", {nullptr, nullptr, nullptr, nullptr}}},
                                        {{"type", "SpriteRenderer"}}}}});
    json subs = json::array();
    for (int s = 1; s <= kSteps; ++s) {
        std::string id = "s" + std::to_string(s);
        json list = json::array();
        for (int k = 0; k < kSubStepsPerStep; ++k) {
            std::string sub = id + "_" + std::to_string(k);
            list.push_back("#" + sub);
            subs.push_back({{"name", sub}, {"id", sub}, {"active", false},
                            {"components", {{{"type", "BenchSubStep"}, {"_parent", "#" + id}}}}});
        }
        json step = {{"type", "Step"}, {"_input", "Drag"}, {"_subSteps", list}};
        if (s < kSteps) step["NextStep"] = "#s" + std::to_string(s + 1);
        children.push_back({{"name", id}, {"id", id}, {"active", false}, {"components", {step}}});
    }
    children.push_back({{"name", "SubSteps"}, {"children", subs}});
    json filler = json::array();
    int used = 1 + 1 + kSteps + 1 + kSteps * kSubStepsPerStep;  // root, patient, steps, group, sub-steps
    for (int i = used; i < kObjects; ++i)
        filler.push_back({{"name", "Prop" + std::to_string(i)}, {"transform", {{"position", {i % 5, i % 7}}}},
                          {"components", {{{"type", "SpriteRenderer"}}}}});
    children.push_back({{"name", "Props"}, {"children", filler}});
    return {{"name", "BenchLevel"},
            {"components", {{{"type", "Level_Manager"}, {"timeToComplete", 1e9}, {"task1", "#s1"},
                             {"characterManager", "#patient"}, {"totalTask", kSteps}}}},
            {"children", children}};
}

struct Setup {
    std::filesystem::path dir;
    Setup() {
        Log::SetEcho(false);
        Log::SetCapture(false);
        Trace::SetCapture(false);
        app::RegisterAllTypes();
        Registry::AddComponent<BenchSubStep>("BenchSubStep");
        std::string tmpl = (std::filesystem::temp_directory_path() / "tc-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        std::filesystem::create_directories(dir / "Levels");
        File::WriteAllText(dir / "Gameplay.json", kGameplay);
        File::WriteAllText(dir / "Services.json",
                           R"({"name": "Services", "components": [{"type": "General_Manager"}, {"type": "AdsController"}, {"type": "FBAManager"}]})");
        File::WriteAllText(dir / "Levels" / "1.json", BenchLevel().dump());
        AppData::SetDir(dir / "data");
        PlayerPrefs::Open(dir / "data" / "prefs.db");
        Assets::SetRoot(dir);
        Screen::Set(1080, 1920);
    }
    ~Setup() {
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_RunningLevelFrame(benchmark::State& st) {
    static Setup setup;
    Engine engine;
    Instantiate(Resources::Load("Services"));
    Instantiate(Resources::Load("Gameplay"));
    engine.StepFrames(2);  // the level starts before the first frame
    GameObject& level = GameManager::Instance->current_Level->gameObject();
    for (auto& sub : level.transform().Find("SubSteps")->gameObject().children()) sub->SetActive(true);
    engine.StepFrames(2);
    for (auto _ : st) engine.Step(1.0 / 60);
    st.counters["objects"] = kObjects;
    st.counters["substeps"] = kSteps * kSubStepsPerStep;
}
BENCHMARK(BM_RunningLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tc
