// One run, always the same: the solver plays a fixture level at a fixed frame time
// from a seed and a wall-clock start, and the trace it leaves is compared line by
// line with the stored one (tests/fixtures/app/Treatment.trace.jsonl). Run the test
// with TC_UPDATE_EXPECTED=1 to store a new trace after a change made on purpose,
// and read the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/Solver.h"
#include "level/LevelScene.h"
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/Trace.h"
#include "platform/core/WallClock.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

const fs::path kExpected = fs::path(TC_SOURCE_DIR) / "tests/fixtures/app/Treatment.trace.jsonl";

// Two runs taking turns a frame at a time, each on a thread of its own (whose
// current engine is its own); only the one whose turn it is runs.
class Turns {
public:
    void Wait(int me) {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [&] { return turn_ == me || done_[1 - me]; });
    }
    void Pass(int me) {
        {
            std::lock_guard lock(mu_);
            turn_ = 1 - me;
            ++passes_[me];
        }
        cv_.notify_all();
        Wait(me);
    }
    void Done(int me) {
        {
            std::lock_guard lock(mu_);
            done_[me] = true;
            turn_ = 1 - me;
        }
        cv_.notify_all();
    }
    int passes(int me) const { return passes_[me]; }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    int turn_ = 0;
    bool done_[2] = {};
    int passes_[2] = {};
};

class Determinism : public test::LevelScene {
protected:
    void SetUp() override {
        LevelScene::SetUp();
        UseLevel("app/Treatment.json", 1);
    }

    struct Played {
        std::vector<std::string> trace;  // machine-local paths replaced
        // The engine's generator and wall clock once the level is done: the fixture
        // draws few numbers, so a generator or clock shared with another engine
        // shows here first.
        std::string after;
    };

    // A fresh engine on this thread and its world (a data directory, the seed and
    // the clock), then the level played to its end. `afterFrame` runs after each
    // frame the solver steps.
    Played PlayOnce(const fs::path& dataDir, const std::function<void()>& afterFrame = {}) {
        auto own = std::make_unique<Engine>();  // this thread's current engine from here on
        fs::create_directories(dataDir);
        World(dataDir);  // its frames wait for workers: their results land where the host's speed does not choose
        Random::InitState(7);
        WallClock::UseSimulated(DateTime::Parse("2026-03-14T09:00:00+01:00"));
        OpenGameplay(0);
        app::Solver solver(*own, [&] {
            Frames(1);
            WallClock::Advance(kDt);
            if (afterFrame) afterFrame();
        });
        EXPECT_EQ(solver.SolveLevel(), app::Solver::Outcome::Completed);
        Run(1);  // the completion panel's own work
        Played played;
        std::vector<std::string>& lines = played.trace;
        for (const nlohmann::json& e : Trace::Captured()) {
            std::string line = e.dump();
            for (auto [from, to] : {std::pair{dataDir.string(), std::string("<data>")},
                                    std::pair{data_.path().string(), std::string("<tmp>")},
                                    std::pair{std::string(TC_SOURCE_DIR), std::string("<source>")}})
                for (size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
            lines.push_back(line);
        }
        played.after = DateTime::Now().ToString("o");
        for (int i = 0; i < 3; ++i) played.after += " " + std::to_string(Random::Range(0, 1000000));
        return played;
    }

    static std::vector<std::string> Stored() {
        std::vector<std::string> stored;
        std::ifstream in(kExpected);
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) stored.push_back(l);
        return stored;
    }
    static void ExpectStored(const std::vector<std::string>& lines, const char* run) {
        const std::vector<std::string> stored = Stored();
        ASSERT_FALSE(stored.empty()) << "no stored trace at " << kExpected << " (run with TC_UPDATE_EXPECTED=1)";
        for (size_t i = 0; i < std::max(lines.size(), stored.size()); ++i)
            ASSERT_EQ(i < lines.size() ? lines[i] : "(ended)", i < stored.size() ? stored[i] : "(ended)")
                << run << ": first difference at line " << i + 1 << " of " << kExpected;
    }
};

TEST_F(Determinism, ASeededRunOfAFixtureLevelLeavesTheStoredTrace) {
    const Played first = PlayOnce(data_ / "run1");
    ASSERT_GT(first.trace.size(), 10u);
    if (std::getenv("TC_UPDATE_EXPECTED")) {
        std::ofstream out(kExpected);
        for (auto& l : first.trace) out << l << "\n";
        GTEST_SKIP() << "stored " << first.trace.size() << " lines in " << kExpected;
    }
    ExpectStored(first.trace, "the first run");

    // A fresh engine is a fresh world: the same run again in this process, after the
    // first one's objects, services and saves, leaves the same trace.
    const Played second = PlayOnce(data_ / "run2");
    EXPECT_EQ(second.trace, first.trace);
    EXPECT_EQ(second.after, first.after);
}

// Two engines alive at once, their frames interleaved: what one draws from its
// generator, reads from its clock or writes to its trace never reaches the other,
// and a worker's result lands at the same frame of its own engine.
TEST_F(Determinism, TwoEnginesSideBySideEachLeaveTheStoredTrace) {
    const Played alone = PlayOnce(data_ / "alone");
    Turns turns;
    Played played[2];
    std::thread runs[2];
    for (int me : {0, 1})
        runs[me] = std::thread([&, me] {
            turns.Wait(me);
            try {
                played[me] = PlayOnce(data_ / ("side" + std::to_string(me)), [&] { turns.Pass(me); });
            } catch (const std::exception& e) {
                ADD_FAILURE() << "run " << me << ": " << e.what();
            }
            turns.Done(me);
        });
    for (auto& r : runs) r.join();
    EXPECT_GT(std::min(turns.passes(0), turns.passes(1)), 100) << "the runs did not take turns";
    for (int me : {0, 1}) {
        ExpectStored(played[me].trace, me == 0 ? "the first of two side by side" : "the second of two side by side");
        EXPECT_EQ(played[me].after, alone.after) << "run " << me << " side by side";
    }
}

}  // namespace
}  // namespace tc
