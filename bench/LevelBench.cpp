// Frame cost of the shipped game, logic only (headless, nothing drawn), each
// reached as a player reaches it: launch, menu, level selection, the level's
// button. One engine frame per iteration, CPU time.
//
// - BM_ShippedLevelFrame/N: level N+1 of the shipped data, frames inside its
//   countdown (nobody plays: what a level costs while the player thinks).
// - BM_IdleMenuFrame: the menu with nothing touched.
// - BM_StressLevelFrame: a 12-step level of 200 objects whose 60 sub-steps all run
//   every frame, on the shipped gameplay scene (its cameras, canvases, tray, hand).
// - BM_LevelRestartMemory: resident memory over 200 restarts of level 1 through
//   the pause panel's restart, in one process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "AllocationCount.h"
#include "ShippedGame.h"
#include "app/TypeRegistration.h"
#include "level/GameManager.h"
#include "level/Level_Manager.h"
#include "level/SubStep.h"
#include "persistence/General_Manager.h"
#include "platform/core/Engine.h"
#include "platform/data/File.h"
#include "platform/core/Reflection.h"

namespace tc {
namespace {

using nlohmann::json;

// The shipped levels are Levels/1.json .. Levels/N.json: counted, so a level added
// to the data is measured too and the stress level takes the next free number.
int ShippedLevels() {
    static const int n = [] {
        int k = 0;
        while (std::filesystem::exists(bench::ShippedAssets() / "Levels" / (std::to_string(k + 1) + ".json"))) ++k;
        return k;
    }();
    return n;
}
constexpr int kFrames = 1200;  // 20 s of a level's countdown per repetition

void BM_ShippedLevelFrame(benchmark::State& st) {
    bench::ShippedGame game;
    const int level = static_cast<int>(st.range(0));
    if (!game.StartLevel(level)) {
        st.SkipWithError("the level did not start");
        return;
    }
    const auto allocations = bench::Allocations();
    for (auto _ : st) game.Frame();
    st.counters["allocs_per_frame"] = bench::PerIteration(st, allocations);
    if (!game.LevelInPlay()) st.SkipWithError("the level stopped during the measurement");
    st.counters["objects"] = static_cast<double>(game.engine.FindObjectsOfType<Transform>(true).size());
}
BENCHMARK(BM_ShippedLevelFrame)->DenseRange(0, ShippedLevels() - 1)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_IdleMenuFrame(benchmark::State& st) {
    bench::ShippedGame game;
    if (!game.ToMenu()) {
        st.SkipWithError("the menu did not open");
        return;
    }
    game.Frames(120);  // its opening tweens end
    const auto allocations = bench::Allocations();
    for (auto _ : st) game.Frame();
    st.counters["allocs_per_frame"] = bench::PerIteration(st, allocations);
    st.counters["objects"] = static_cast<double>(game.engine.FindObjectsOfType<Transform>(true).size());
}
BENCHMARK(BM_IdleMenuFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);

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


// The shipped data with one more level, the stress level, after the last.
struct StressAssets {
    std::filesystem::path dir;
    StressAssets() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tc-bench-assets-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        auto shipped = bench::ShippedAssets();
        for (auto& e : std::filesystem::directory_iterator(shipped))
            if (e.path().filename() != "Levels") std::filesystem::create_directory_symlink(e.path(), dir / e.path().filename());
        std::filesystem::create_directory(dir / "Levels");
        for (auto& e : std::filesystem::directory_iterator(shipped / "Levels"))
            std::filesystem::create_symlink(e.path(), dir / "Levels" / e.path().filename());
        File::WriteAllText(dir / "Levels" / (std::to_string(ShippedLevels() + 1) + ".json"), BenchLevel().dump());
        // Its base must be known first, also when this benchmark runs alone.
        app::RegisterAllTypes();
        Registry::AddComponent<BenchSubStep>("BenchSubStep");
    }
    ~StressAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_StressLevelFrame(benchmark::State& st) {
    static StressAssets assets;
    bench::ShippedGame game(assets.dir);
    if (!game.ToMenu()) {
        st.SkipWithError("the menu did not open");
        return;
    }
    General_Manager::Instance->currentLevelNo = ShippedLevels();
    game.engine.LoadSceneNow(game.engine.BuildIndexOf("Gameplay"));
    if (!game.FramesUntil([&] { return game.LevelInPlay() != nullptr; }, 60)) {
        st.SkipWithError("the level did not start");
        return;
    }
    GameObject& level = GameManager::Instance->current_Level->gameObject();
    Transform* subSteps = level.transform().Find("SubSteps");
    if (level.name() != "BenchLevel" || !subSteps) {
        st.SkipWithError("the stress level was not the one loaded");
        return;
    }
    for (auto& sub : subSteps->gameObject().children()) sub->SetActive(true);
    game.Frames(2);
    const auto allocations = bench::Allocations();
    for (auto _ : st) game.Frame();
    st.counters["allocs_per_frame"] = bench::PerIteration(st, allocations);
    st.counters["objects"] = kObjects;
    st.counters["substeps"] = kSteps * kSubStepsPerStep;
}
BENCHMARK(BM_StressLevelFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_LevelRestartMemory(benchmark::State& st) {
    for (auto _ : st) {
        bench::ShippedGame game;
        if (!game.StartLevel(0)) {
            st.SkipWithError("the level did not start");
            return;
        }
        constexpr int kWarmUp = 20, kRestarts = 200;
        long warm = 0;
        for (int i = 0; i < kRestarts; ++i) {
            if (!game.RestartLevel()) {
                st.SkipWithError("a restart did not bring the level back");
                return;
            }
            if (i + 1 == kWarmUp) warm = bench::ResidentKb();
        }
        long end = bench::ResidentKb();
        st.counters["rss_after_warmup_kb"] = static_cast<double>(warm);
        st.counters["rss_growth_kb"] = static_cast<double>(end - warm);
        st.counters["restarts"] = kRestarts;
    }
}
BENCHMARK(BM_LevelRestartMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tc
