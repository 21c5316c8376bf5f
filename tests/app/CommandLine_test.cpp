/*
 * Feeds single options to the command-line parser and checks that unusable values are refused with
 * a message naming the option. Paths are tried against real files, directories and a FIFO in a
 * temporary directory, so the parser's checks meet the file system itself. Accepted values can
 * leave something behind: the screenshot directory exists after parsing.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/data/TempDir.h"

namespace tc::app {
namespace {

// The program name goes in before the pointers are taken, because inserting moves the strings and
// would leave earlier pointers stale. The pointers refer to this function's own copy of the
// arguments, which lasts until the parser returns.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "tiny-clinic");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

// Each used to pass silently: no trace, the home data directory, a run of nothing.
TEST(CommandLineTest, ValuesThatCannotBeUsedAreUsageErrorsNamingThem) {
    test::TempDir dir;
    File::WriteAllText(dir / "script.txt", "wait 1\n");
    // A regular file used as a parent directory, so creating "shots" under it must fail.
    File::WriteAllText(dir / "a-file", "");
    // Opening a FIFO with no process at the other end normally blocks, so a parser that simply
    // opened it would hang the test.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::string missing = (dir / "no-such-dir" / "trace.jsonl").string();
    const std::string underFile = (dir / "a-file" / "shots").string();
    struct Case {
        std::vector<std::string> args;
        std::string says;  // empty: accepted
    };
    // Opening /dev/full succeeds and only writing to it fails, so that row needs more than an open
    // check. For the frame time, 0.0001 is the accepted lower bound, while 1e-300 is positive but
    // far below it.
    const Case cases[] = {
        {{"--trace", missing}, "--trace '" + missing + "' cannot be written"},
        {{"--trace", "/dev/full"}, "--trace '/dev/full' cannot be written: No space left on device"},
        {{"--trace", (dir / "fifo").string()}, "--trace '" + (dir / "fifo").string() + "' cannot be written"},
        {{"--trace", dir.path().string()}, "--trace '" + dir.path().string() + "' cannot be written"},
        {{"--trace", (dir / "trace.jsonl").string()}, ""},
        {{"--screenshot-dir", underFile}, "--screenshot-dir '" + underFile + "' cannot be written"},
        {{"--screenshot-dir", (dir / "shots").string()}, ""},
        {{"--data-dir", ""}, "--data-dir: the directory name is empty"},
        {{"--data-dir", (dir / "data").string()}, ""},
        {{"--script", dir.path().string()}, "--script '" + dir.path().string() + "': a directory, not a script file"},
        {{"--script", (dir / "fifo").string()}, "--script '" + (dir / "fifo").string() + "': not a regular file"},
        {{"--script", (dir / "none.txt").string()}, "--script '" + (dir / "none.txt").string() + "': No such file"},
        {{"--script", (dir / "script.txt").string()}, ""},
        {{"--fixed-dt", "1e-300"}, "--fixed-dt needs a positive number of seconds, from 0.0001 to 1"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs"},
        {{"--fixed-dt", "5"}, "--fixed-dt needs"},
        {{"--fixed-dt", "0.0001"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string error;
        auto o = Parse(c.args, error);
        EXPECT_EQ(o.has_value(), c.says.empty()) << error;
        if (!c.says.empty()) {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots")) << "the directory the run would make";
}

}  // namespace
}  // namespace tc::app
