// End-to-end runs of the binary on input from outside that used to change what a
// run did: bytes that are not UTF-8 in the data path and the save file, and
// command-line values that cannot be used.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include "platform/base/Json.h"
#include <string>

#include "platform/data/TempDir.h"

namespace tc {
namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args, const fs::path& err) {
    const std::string cmd = std::string(TC_BINARY) + " --headless --assets " + TC_SOURCE_DIR + "/assets " + args + " 2>'" +
                            err.string() + "' >/dev/null";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A save file with a 0xFF byte in a data directory whose name has one too: the
// file is kept aside, the run goes on, and a traced run logs the same lines.
TEST(BadInputTest, BytesThatAreNotUtf8RunTheSameWithAndWithoutATrace) {
    test::TempDir dir;
    for (bool traced : {false, true}) {
        SCOPED_TRACE(traced ? "traced" : "untraced");
        const fs::path data = dir / (traced ? "traced-\xFF" : "plain-\xFF");
        fs::create_directories(data);
        std::ofstream(data / "SaveData.json") << "{\"levelsUnlocked\": 3, \"DR_LastClaimTime\": \"\xFF\"}";
        const fs::path trace = dir / "trace.jsonl";
        const int code = RunGame("--seconds 2 --data-dir '" + data.string() + "'" + (traced ? " --trace '" + trace.string() + "'" : ""),
                             dir / "err.txt");
        EXPECT_EQ(code, 0) << Read(dir / "err.txt");
        const std::string log = Read(data / "tiny-clinic.log");
        EXPECT_NE(log.find("kept as " + (data / "SaveData.json").string().substr(0, data.string().size() - 1) + "\xEF\xBF\xBD"),
                  std::string::npos)
            << log;
        if (traced) {
            std::ifstream t(trace);
            int kept = 0, lines = 0;
            for (std::string line; std::getline(t, line); ++lines) {
                nlohmann::json e;
                ASSERT_NO_THROW(e = nlohmann::json::parse(line)) << line;
                kept += e.value("ev", "") == "log" && e.value("msg", "").find("kept as") != std::string::npos;
            }
            EXPECT_EQ(kept, 1);
            EXPECT_GT(lines, 1);
        }
    }
}

TEST(BadInputTest, ValuesThatCannotBeUsedExitWithAUsageError) {
    test::TempDir dir;
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--trace /dev/full", "--trace '/dev/full' cannot be written"},
        {"--trace " + (dir / "missing" / "t.jsonl").string(), "cannot be written"},
        {"--data-dir ''", "--data-dir: the directory name is empty"},
        {"--script " + dir.path().string(), "a directory, not a script file"},
        {"--fixed-dt 1e-300", "--fixed-dt needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunGame(c.args, dir / "err.txt"), 64);
        EXPECT_NE(Read(dir / "err.txt").find(c.says), std::string::npos) << Read(dir / "err.txt");
    }
}

}  // namespace
}  // namespace tc
