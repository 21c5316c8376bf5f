// End-to-end: the binary run headless with a script, read through its exit code,
// standard error and trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// Runs the built binary as a child process through the shell and judges it by what it leaves
// behind. RunScript writes a script into the test's own directory, runs it headless and gathers
// exit code, standard error and parsed trace into a RunResult. Tests that need other arguments
// build their command themselves but use the same directory. Trace lines stay in file order, so
// several tests compare positions in the trace to prove that one event came before another.
struct RunResult {
    int exitCode = -1;
    std::string err;
    std::vector<nlohmann::json> trace;
    // Returns copies in trace order; a line without an "ev" field counts as having an empty one
    // and so matches no named event.
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        std::vector<nlohmann::json> r;
        for (auto& e : trace)
            if (e.value("ev", "") == ev) r.push_back(e);
        return r;
    }
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart when several test processes run at
        // once.
        dir = fs::temp_directory_path() / ("tc-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left, so each test starts with an
        // empty data directory and no saved progress. A missing directory is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult RunScript(const std::string& script, const std::string& extra = "") {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the binary reads it.
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(TC_BINARY) + " --headless --assets " + TC_SOURCE_DIR + "/assets --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --trace " +
                          (dir / "trace.jsonl").string() + " --seconds 120 " + extra + " 2>" + (dir / "err.txt").string();
        RunResult r;
        int status = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512. Without a normal exit the result is -1, which no real exit code (0 to 255) equals.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(dir / "err.txt");
        r.err.assign(std::istreambuf_iterator<char>(e), {});
        std::ifstream t(dir / "trace.jsonl");
        // A run that wrote no trace gives an empty list here, while a malformed line makes parse
        // throw and fails the test.
        for (std::string line; std::getline(t, line);)
            if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
        return r;
    }
    fs::path dir;
};

TEST_F(EndToEnd, ABadLineStopsTheRunNamingItsLine) {
    struct Case {
        const char* script;
        const char* says;
    };
    for (const Case& c : {Case{"wait 0.1\nfly away\n", "script.txt:2: unknown command 'fly'"},
                          Case{"# comment\n\ncall NoSuchType.Foo\n", "script.txt:3: no component type 'NoSuchType'"},
                          Case{"tap @/Nowhere/At/All\n", "script.txt:1: no active object at '/Nowhere/At/All'"},
                          Case{"get Camera.noSuchField\n", "script.txt:1: 'Camera' has no field 'noSuchField'"},
                          Case{"wait soon\n", "script.txt:1: wait must be a number"},
                          Case{"shot menu\n", "script.txt:1: shot needs --screenshot-dir"},
                          Case{"wait 1e9\n", "script.txt:1: wait 1e9 is out of range (0 to 86400)"},
                          Case{"tap @/A @/B\n", "script.txt:1: usage: tap @path"},
                          Case{"call General_Manager.GetBarValue 3000000000\n",
                               "script.txt:1: the argument 3000000000 is out of range for an int"},
                          Case{"get General_Manager.playTimeRewardCollected[abc]\n", "script.txt:1: bad index [abc]"},
                          Case{"get General_Manager.playTimeRewardCollected[9]\n", "script.txt:1: no element [9]"},
                          Case{"get General_Manager.SaveData.totalCoins.x\n",
                               "script.txt:1: 'General_Manager.SaveData.totalCoins' is a number, not a record"},
                          Case{"release\n", "script.txt:1: release: the pointer is not down"},
                          Case{"memory full\n", "script.txt:1: memory takes low"},
                          Case{"solve 0\n", "script.txt:1: steps 0 is out of range (1 to 1000)"},
                          Case{"solve 1.5\n", "script.txt:1: steps must be a whole number, got '1.5'"}}) {
        // Each case starts the binary afresh but in the same directory, over the script, trace and
        // error text of the case before.
        RunResult r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(EndToEnd, GetWritesTheValueAndWaitRunsItsFrames) {
    RunResult r = RunScript("wait 0.5\nget Camera.orthographicSize\n", "--fixed-dt 0.05");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto values = r.Events("value");
    // Stops the test here if the count is wrong, as the lines below index the first element.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]["of"], "Camera.orthographicSize");
    EXPECT_TRUE(values[0]["value"].is_number());
    EXPECT_EQ(values[0]["f"], 11);  // the frame about to run after ten of 0.05 s
    auto scenes = r.Events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["index"], 0);
}

// The first level of the shipped content, from the menu: started as its button's
// designer event would, finished by the solver, saved on the focus loss.
// The platform's low-memory notice, as a phone sends it: logged at the frame it comes.
TEST_F(EndToEnd, MemoryLowSendsThePlatformsNotice) {
    RunResult r = RunScript("wait 1\nmemory low\nwait 0.5\n", "--offline");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int notices = 0;
    for (auto& e : r.Events("log"))
        if (e["msg"] == "memory: the platform is low on memory") {
            ++notices;
            EXPECT_EQ(e["f"], 61);  // the frame about to run after 60
        }
    // The frame check above runs only for a matching log line, so without this count a run that
    // logged no notice would pass; it also rejects a second notice.
    EXPECT_EQ(notices, 1);
}

// From launch through the menu and the level selection into level 1, its timer running.
constexpr const char* kIntoLevelOne =
        "wait 8\n"
        "call MenuUI_Manager.Goto_LevelSelection\n"
        "wait 1\n"
        "call LevelSelection_Manager.LoadLevel 0\n"
        "wait 5\n";

TEST_F(EndToEnd, SolveFinishesAStartedLevelAndFocusLossSaves) {
    // LoadLevel counts from 0 and the analytics names from 1, so the level loaded with 0 shows up
    // below as Ent_S_1 and Ent_C_1.
    RunResult r = RunScript(std::string(kIntoLevelOne) +
        "solve\n"
        "get General_Manager.SaveData.levelsUnlocked\n"
        "focus lost\n"
        "wait 0.1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Positions in the trace, -1 while not found. The start keeps its first match and the
    // completion its last.
    long long started = -1, completed = -1, lost = -1, saved = -1;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        const auto& e = r.trace[i];
        const std::string ev = e.value("ev", "");
        if (ev == "analytics" && e["name"] == "Ent_S_1" && started < 0) started = static_cast<long long>(i);
        if (ev == "analytics" && e["name"] == "Ent_C_1") completed = static_cast<long long>(i);
        if (ev == "value") lost = static_cast<long long>(i);  // the line just before the focus loss
        // Only the first save after the value line counts; saves made earlier, while the level was
        // played, would prove nothing about the focus loss.
        if (ev == "save" && lost >= 0 && saved < 0) saved = static_cast<long long>(i);
    }
    EXPECT_GE(started, 0);
    EXPECT_GT(completed, started);
    // An assertion rather than an expectation, because lost indexes the trace below: passing it
    // means lost is at least 0.
    ASSERT_GT(lost, completed);
    EXPECT_GT(saved, lost);
    EXPECT_TRUE(r.trace[static_cast<size_t>(saved)]["ok"].get<bool>());
    EXPECT_EQ(r.trace[static_cast<size_t>(lost)]["value"], 2);  // the next level is open
}

// A picture mid-way through a level: solve with a number of steps stops once they are done,
// the level still in progress; a plain solve then finishes it.
TEST_F(EndToEnd, SolveWithAStepCountStopsMidLevel) {
    RunResult r = RunScript(std::string(kIntoLevelOne) +
        "solve 2\n"
        "get GameManager.totalTasksCompleted\n"
        "get GameManager.IsGamePlayHalted\n"
        "solve\n"
        "get GameManager.totalTasksCompleted\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<nlohmann::json> values;
    long long completedAt = -1, lastGet = -1;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        const auto& e = r.trace[i];
        if (e.value("ev", "") == "value") {
            values.push_back(e["value"]);
            // The third value is the task count read after the plain solve, so a completion before
            // it shows that solve returned only once the level was done.
            if (values.size() == 3) lastGet = static_cast<long long>(i);
        }
        if (e.value("ev", "") == "analytics" && e["name"] == "Ent_C_1") completedAt = static_cast<long long>(i);
    }
    ASSERT_EQ(values.size(), 3u);
    // Two steps give two completed tasks with play not halted; the plain solve then brings the
    // count to all four.
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], false) << "the level goes on";
    EXPECT_EQ(values[2], 4);
    EXPECT_GT(completedAt, 0);
    EXPECT_LT(completedAt, lastGet);
}

// A finger's rules on the shipped menu: a button under an open panel is covered.
TEST_F(EndToEnd, ATapUnderAnOpenPanelFailsWithExitCodeTwo) {
    RunResult r = RunScript("wait 8\ntap @/MenuUI/MainMenu/SettingsBtn\nwait 1\ntap @/MenuUI/MainMenu/Play\n");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("script.txt:4: tap /MenuUI/MainMenu/Play: covered by /MenuUI/Settings"), std::string::npos) << r.err;
}

TEST_F(EndToEnd, WithBothTheScriptRunsFirstThenAutoplay) {
    RunResult r = RunScript("wait 2\nget General_Manager.SaveData.levelsUnlocked\n", "--autoplay");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    long long value = -1, started = -1;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        if (r.trace[i].value("ev", "") == "value") value = static_cast<long long>(i);
        // The script starts no level itself, so the first Ent_S_1 can only come from the autoplay.
        if (r.trace[i].value("ev", "") == "analytics" && r.trace[i]["name"] == "Ent_S_1" && started < 0) started = static_cast<long long>(i);
    }
    // Needed before the comparison: with value still at -1, any start at all would count as later.
    ASSERT_GE(value, 0);
    EXPECT_GT(started, value);
}

TEST_F(EndToEnd, SolveWithoutALevelStopsWithExitCodeThree) {
    RunResult r = RunScript("wait 1\nsolve\nwait 1\n", "--fixed-dt 0.1");
    // The line is well formed, so it is not refused with 2; a solve that cannot go on has an exit
    // code of its own.
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("solve: no level in progress"), std::string::npos) << r.err;
}

TEST_F(EndToEnd, CommandLineErrorsAreUsageErrors) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c : {Case{"--window 540", "--window: expected WIDTHxHEIGHT"}, Case{"--fixed-dt 0", "--fixed-dt needs a positive"},
                          Case{"--seed 2.5", "--seed needs a whole number"}, Case{"--no-such-option", "--no-such-option"},
                          Case{"--seconds", "--seconds"}, Case{"--reaction -1", "--reaction needs a number of seconds"},
                          Case{"--drag-speed 0", "--drag-speed needs a positive number"}}) {
        // No script, assets or --headless are given, since the arguments alone must end the run.
        // The shell takes the redirections out, so the bare "--seconds" case reaches the binary
        // with no value after it. The blank before "2>" matters: joined to "2.5" it would make the
        // argument 2.52 and redirect standard output instead.
        std::string cmd = std::string(TC_BINARY) + " " + c.args + " 2>" + (dir / "err.txt").string() + " >/dev/null";
        int status = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 64) << c.args;
        std::ifstream e(dir / "err.txt");
        std::string err(std::istreambuf_iterator<char>(e), {});
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// SDL falls back to a driver that shows nothing; the player is told instead.
TEST_F(EndToEnd, WindowWithoutADisplaySaysSoAndNamesTheHeadlessRun) {
    // A regression would run on unseen: the timeout turns it into a failure.
    std::string cmd = "timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy " + std::string(TC_BINARY) +
                      " --assets " + TC_SOURCE_DIR + "/assets --data-dir " + (dir / "data").string() + " 2>" +
                      (dir / "err.txt").string() + " >/dev/null";
    int status = std::system(cmd.c_str());
    // timeout itself exits with 124 when it has to end the program, so a run that went on unseen
    // cannot pass for the expected 1.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    std::ifstream e(dir / "err.txt");
    std::string err(std::istreambuf_iterator<char>(e), {});
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

// Every shipped level, from the menu, in order, at a person's pace (the defaults: a
// 0.6 s reaction, drags at 1500 reference px/s): each started and completed once,
// with at least a quarter of its countdown left.
TEST_F(EndToEnd, AutoplayFinishesEveryShippedLevel) {
    std::string cmd = std::string(TC_BINARY) + " --headless --autoplay --seconds 1500 --assets " + TC_SOURCE_DIR +
                      "/assets --data-dir " + (dir / "data").string() + " --trace " + (dir / "trace.jsonl").string() +
                      " 2>" + (dir / "err.txt").string();
    // RunScript does not fit here: it passes a script and a limit of 120 seconds, far too short
    // for all levels.
    int status = std::system(cmd.c_str());
    std::ifstream e(dir / "err.txt");
    std::string err(std::istreambuf_iterator<char>(e), {});
    ASSERT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << err;
    std::vector<std::string> seen;
    int timed = 0;
    std::ifstream t(dir / "trace.jsonl");
    for (std::string line; std::getline(t, line);) {
        auto ev = nlohmann::json::parse(line);
        // rfind with position 0 tests for a prefix. Every Ent_ event is collected, whatever its
        // ending, so an unexpected one breaks the final comparison.
        if (ev.value("ev", "") == "analytics" && ev["name"].get<std::string>().rfind("Ent_", 0) == 0)
            seen.push_back(ev["name"]);
        EXPECT_NE(ev.value("level", ""), "error") << line;
        int level = 0;
        double used = 0, limit = 0;
        // sscanf returns how many values it filled, and 3 means the line is the solver's closing
        // note. With 40 s used of 60 s, the check is 40 against 45.
        if (ev.value("ev", "") == "log" &&
            std::sscanf(ev.value("msg", "").c_str(), "solve: level %d done in %lf s of its %lf s", &level, &used, &limit) == 3) {
            ++timed;
            EXPECT_LE(used, 0.75 * limit) << "level " << level << " took " << used << " s of its " << limit << " s";
        }
    }
    std::vector<std::string> want;
    // Every entry of the directory counts as one level, so a file there that is no level would
    // raise the number expected.
    const int levels = static_cast<int>(std::distance(fs::directory_iterator(fs::path(TC_SOURCE_DIR) / "assets/Levels"), {}));
    for (int i = 1; i <= levels; ++i) {
        // Start and completion alternate, so two levels want Ent_S_1, Ent_C_1, Ent_S_2, Ent_C_2; a
        // repeated, skipped or reordered level makes the lists differ.
        want.push_back("Ent_S_" + std::to_string(i));
        want.push_back("Ent_C_" + std::to_string(i));
    }
    // With an empty directory both lists could be empty and compare equal, so at least one level
    // is required.
    EXPECT_GE(levels, 1);
    EXPECT_EQ(seen, want);
    // Proves the time check ran once per level; if the note's wording changed, sscanf would match
    // nothing and the limit would go unchecked.
    EXPECT_EQ(timed, levels);
}

}  // namespace
