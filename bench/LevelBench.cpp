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
#include "level/Level_Manager.h"
#include "level/SubStep.h"
#include "persistence/General_Manager.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Trace.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"
#include "platform/data/PreferenceStore.h"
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

// The gameplay scene of the level tests, beside this file's folder.
std::filesystem::path FixtureDir() {
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "level";
}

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
        std::filesystem::copy(FixtureDir(), dir, std::filesystem::copy_options::recursive);
        File::WriteAllText(dir / "Levels" / "1.json", BenchLevel().dump());
        AppData::SetDir(dir / "data");
        PreferenceStore::Open(dir / "data" / "prefs.db");
        Assets::SetRoot(dir);
        Screen::Set(1080, 1920);
    }
    ~Setup() {
        PreferenceStore::Close();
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
    if (!GameManager::Instance || GameManager::Instance->IsGamePlayHalted) {
        st.SkipWithError("the level did not start");
        return;
    }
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
