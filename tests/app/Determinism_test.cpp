// One run, always the same: the solver plays a fixture level at a fixed frame time
// from a seed and a wall-clock start, and the trace it leaves is compared line by
// line with the stored one (tests/fixtures/app/Treatment.trace.jsonl). Run the test
// with TC_UPDATE_EXPECTED=1 to store a new trace after a change made on purpose,
// and read the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Solver.h"
#include "level/LevelScene.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

const fs::path kExpected = fs::path(TC_SOURCE_DIR) / "tests/fixtures/app/Treatment.trace.jsonl";

class Determinism : public test::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();  // its frames wait for workers: their results land where the host's speed does not choose
        UseLevel("app/Treatment.json", 1);
    }

    // A fresh engine and data directory, the seed and the clock, then the level
    // played to its end; the trace with machine-local paths replaced.
    std::vector<std::string> PlayOnce(const fs::path& dataDir) {
        engine.reset();  // the last run's objects go while their engine is the current one
        engine = std::make_unique<Engine>();
        fs::create_directories(dataDir);
        World(dataDir);
        MainThread::WaitForWorkers(true);
        Random::InitState(7);
        WallClock::UseSimulated(DateTime::Parse("2026-03-14T09:00:00+01:00"));
        OpenGameplay(0);
        app::Solver solver(*engine, [this] {
            Frames(1);
            WallClock::Advance(kDt);
        });
        EXPECT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);
        Run(1);  // the completion panel's own work
        std::vector<std::string> lines;
        for (const nlohmann::json& e : Trace::Captured()) {
            std::string line = e.dump();
            for (auto [from, to] : {std::pair{dataDir.string(), std::string("<data>")},
                                    std::pair{data_.path().string(), std::string("<tmp>")},
                                    std::pair{std::string(TC_SOURCE_DIR), std::string("<source>")}})
                for (size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(Determinism, ASeededRunOfAFixtureLevelLeavesTheStoredTrace) {
    const std::vector<std::string> first = PlayOnce(data_ / "run1");
    ASSERT_GT(first.size(), 10u);
    if (std::getenv("TC_UPDATE_EXPECTED")) {
        std::ofstream out(kExpected);
        for (auto& l : first) out << l << "\n";
        GTEST_SKIP() << "stored " << first.size() << " lines in " << kExpected;
    }
    std::vector<std::string> stored;
    std::ifstream in(kExpected);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) stored.push_back(l);
    ASSERT_FALSE(stored.empty()) << "no stored trace at " << kExpected << " (run with TC_UPDATE_EXPECTED=1)";
    for (size_t i = 0; i < std::max(first.size(), stored.size()); ++i) {
        ASSERT_EQ(i < first.size() ? first[i] : "(ended)", i < stored.size() ? stored[i] : "(ended)")
            << "first difference at line " << i + 1 << " of " << kExpected;
    }

    // A fresh engine is a fresh world: the same run again in this process, after the
    // first one's objects, services and saves, leaves the same trace.
    EXPECT_EQ(PlayOnce(data_ / "run2"), first);
}

}  // namespace
}  // namespace tc
