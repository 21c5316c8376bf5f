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

struct RunResult {
    int exitCode = -1;
    std::string err;
    std::vector<nlohmann::json> trace;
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
        dir = fs::temp_directory_path() / ("tc-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult RunScript(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "script.txt") << script;
        std::string cmd = std::string(TC_BINARY) + " --headless --assets " + TC_SOURCE_DIR + "/assets --data-dir " +
                          (dir / "data").string() + " --script " + (dir / "script.txt").string() + " --trace " +
                          (dir / "trace.jsonl").string() + " --seconds 120 " + extra + " 2>" + (dir / "err.txt").string();
        RunResult r;
        int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream e(dir / "err.txt");
        r.err.assign(std::istreambuf_iterator<char>(e), {});
        std::ifstream t(dir / "trace.jsonl");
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
                          Case{"shot menu\n", "script.txt:1: shot needs --screenshot-dir"}}) {
        RunResult r = RunScript(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(EndToEnd, GetWritesTheValueAndWaitRunsItsFrames) {
    RunResult r = RunScript("wait 0.5\nget Camera.orthographicSize\n", "--fixed-dt 0.05");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto values = r.Events("value");
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0]["of"], "Camera.orthographicSize");
    EXPECT_TRUE(values[0]["value"].is_number());
    EXPECT_EQ(values[0]["f"], 11);  // the frame about to run after ten of 0.05 s
    auto scenes = r.Events("scene");
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes[0]["index"], 0);
}

}  // namespace
