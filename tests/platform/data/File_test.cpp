/*
 * Checks that files are replaced whole or not at all, that errors carry the path and the system's
 * reason, and that leftovers of dead writers are swept away. Most tests work in a fresh temporary
 * directory and list it afterwards, since a stray temporary file would show up there. The last
 * test forks a writer, kills it at random moments and compares what is on disk with progress
 * counters in shared memory. Its rounds build on each other: each child goes on from the number
 * the previous one had committed.
 */
#include "platform/data/File.h"

#include "platform/core/Engine.h"
#include "platform/base/EngineError.h"
#include "platform/core/Log.h"
#include "platform/data/AppData.h"
#include "platform/data/PreferenceStore.h"
#include "platform/data/TempDir.h"
#include "support/KilledChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

// Sorted because directory iteration has no fixed order. Names starting with a dot are included,
// so hidden temporary files are seen too.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The mask drops the file type bits and keeps the permission, set-id and sticky bits.
mode_t ModeOf(const fs::path& p) {
    struct stat st{};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// Both the path fragment and the system's wording must occur in the message. An exception of
// another type is not caught here and fails the test.
void ExpectErrorNaming(const std::function<void()>& op, const std::string& fragment, const std::string& osError) {
    try {
        op();
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(osError), std::string::npos) << e.what();
    }
}

class FileTest : public ::testing::Test {
protected:
    test::TempDir tmp;
};

TEST_F(FileTest, WriteThenReadGivesTheSameBytes) {
    std::string binary;
    // Every byte value occurs once, zero and line endings included, so any text translation or
    // stop at a zero byte would show.
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    const std::string texts[] = {"", "{\"levelsUnlocked\": 3}\n", binary, std::string(3 << 20, 'x') + "end",
                                 "short"};  // the last one replaces a much longer file
    const fs::path f = tmp / "SaveData.json";
    for (const auto& text : texts) {
        File::WriteAllText(f, text);
        EXPECT_EQ(File::ReadAllText(f), text);
        // After 3,145,731 bytes come only 5; the size would reveal a tail left over from the
        // longer text.
        EXPECT_EQ(fs::file_size(f), text.size());
    }
    EXPECT_EQ(Listing(tmp.path()), std::vector<std::string>{"SaveData.json"}) << "a temporary file was left behind";
}

TEST_F(FileTest, ReplacingKeepsThePermissionBits) {
    const fs::path f = tmp / "private.json";
    File::WriteAllText(f, "one");
    // The mode is narrowed after the first write, so the second one must carry it over and not
    // apply the default for new files.
    chmod(f.c_str(), 0600);
    File::WriteAllText(f, "two");
    EXPECT_EQ(ModeOf(f), 0600u);

    // umask can only be read by setting it, so it is changed and put back at once. With a mask of
    // 022 the new file gets 0644.
    const mode_t mask = umask(0022);
    umask(mask);
    File::WriteAllText(tmp / "fresh.json", "x");
    EXPECT_EQ(ModeOf(tmp / "fresh.json"), 0666u & ~mask);
}

// The file size limit makes the write fail half-way, as a full disk would.
TEST_F(FileTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    const fs::path f = tmp / "SaveData.json";
    File::WriteAllText(f, "old content");

    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with EFBIG, "File too large".
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    bool threw = false;
    std::string message;
    try {
        File::WriteAllText(f, std::string(100000, 'n'));
    } catch (const EngineError& e) {
        threw = true;
        message = e.what();
    }
    // The limit applies to the whole process, so it is lifted before any expectation can write
    // output.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_NE(message.find(f.string()), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(File::ReadAllText(f), "old content");
    EXPECT_EQ(Listing(tmp.path()), std::vector<std::string>{"SaveData.json"});
}

TEST_F(FileTest, ErrorsNameThePathAndTheOsError) {
    const fs::path missing = tmp / "nope.json";
    ExpectErrorNaming([&] { File::ReadAllText(missing); }, missing.string(), "No such file or directory");
    ExpectErrorNaming([&] { File::ReadAllText(tmp.path()); }, tmp.path().string(), "Is a directory");
    const fs::path noDir = tmp / "no-dir" / "a.json";
    ExpectErrorNaming([&] { File::WriteAllText(noDir, "x"); }, noDir.string(), "No such file or directory");
    fs::create_directory(tmp / "sub");
    ExpectErrorNaming([&] { File::WriteAllText(tmp / "sub", "x"); }, (tmp / "sub").string(), "Is a directory");
    ExpectErrorNaming([&] { File::Copy(missing, tmp / "b"); }, missing.string(), "No such file or directory");
    ExpectErrorNaming([&] { File::Copy(tmp / "sub", tmp / "b"); }, (tmp / "sub").string(), "Is a directory");
    ExpectErrorNaming([&] { File::Move(missing, tmp / "b"); }, missing.string(), "No such file or directory");
    // The directory is empty, so a call such as the C library's remove would delete it; Delete
    // must refuse it.
    ExpectErrorNaming([&] { File::Delete(tmp / "sub"); }, (tmp / "sub").string(), "Is a directory");
    EXPECT_TRUE(fs::is_directory(tmp / "sub"));
    EXPECT_FALSE(fs::exists(tmp / "b"));
}

TEST_F(FileTest, ExistsOnlyForFiles) {
    File::WriteAllText(tmp / "a", "x");
    fs::create_directory(tmp / "dir");
    fs::create_symlink(tmp / "a", tmp / "link");
    fs::create_symlink(tmp / "gone", tmp / "dangling");
    EXPECT_TRUE(File::Exists(tmp / "a"));
    EXPECT_TRUE(File::Exists(tmp / "link"));
    EXPECT_FALSE(File::Exists(tmp / "dangling"));
    EXPECT_FALSE(File::Exists(tmp / "dir"));
    EXPECT_FALSE(File::Exists(tmp / "missing"));
    // Looking below a regular file is an error to the system (ENOTDIR), but Exists must answer
    // false and not throw.
    EXPECT_FALSE(File::Exists(tmp / "a" / "below-a-file"));
}

TEST_F(FileTest, DeleteRemovesAndToleratesAMissingFile) {
    File::WriteAllText(tmp / "a", "x");
    File::Delete(tmp / "a");
    EXPECT_FALSE(File::Exists(tmp / "a"));
    EXPECT_NO_THROW(File::Delete(tmp / "a"));
}

TEST_F(FileTest, CopyReplacesTheTargetAndKeepsTheSource) {
    const std::string big(200000, 'c');
    File::WriteAllText(tmp / "from", big);
    File::WriteAllText(tmp / "to", "an earlier, different copy");
    File::Copy(tmp / "from", tmp / "to");
    EXPECT_EQ(File::ReadAllText(tmp / "to"), big);
    EXPECT_EQ(File::ReadAllText(tmp / "from"), big);
    // Emptying the target before reading the source would lose the content here, since both are
    // one file.
    File::Copy(tmp / "from", tmp / "from");  // onto itself: unchanged
    EXPECT_EQ(File::ReadAllText(tmp / "from"), big);
    EXPECT_EQ(Listing(tmp.path()), (std::vector<std::string>{"from", "to"}));
}

TEST_F(FileTest, MoveRenamesReplacingTheTarget) {
    File::WriteAllText(tmp / "from", "new");
    File::WriteAllText(tmp / "to", "old");
    File::Move(tmp / "from", tmp / "to");
    EXPECT_FALSE(File::Exists(tmp / "from"));
    EXPECT_EQ(File::ReadAllText(tmp / "to"), "new");
}

TEST_F(FileTest, MoveAcrossFileSystemsCopiesThenDeletes) {
    const fs::path shm = "/dev/shm";
    struct stat a{}, b{};
    // rename works only within one file system. The test needs two different device numbers to
    // reach the copying path, and is skipped otherwise.
    if (stat(shm.c_str(), &a) != 0 || stat(tmp.path().c_str(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    // The process id keeps test runs going on at the same time from sharing a name in this common
    // directory.
    const fs::path from = shm / ("tc-move-" + std::to_string(getpid()));
    File::WriteAllText(from, "travels");
    File::Move(from, tmp / "arrived");
    EXPECT_FALSE(File::Exists(from));
    EXPECT_EQ(File::ReadAllText(tmp / "arrived"), "travels");
}

// A kill mid-write leaves ".<name>.tmp.<pid>.<n>" behind; nothing else removes it.
TEST_F(FileTest, StaleTemporariesOfDeadWritersAreRemoved) {
    // A child that has exited and been waited for yields a process id that is no longer running.
    // Without the waitpid it would remain as a zombie, and its id would still count as existing.
    const pid_t dead = fork();
    // _exit skips the exit handlers and the flushing of output buffers that the child inherited
    // from the test.
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const pid_t alive = getppid();  // the test runner's parent outlives the test
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // old backdates the file by an hour; removed is the expected outcome. A file goes only if its
    // name fits the pattern, its writer is dead and it is older than this process.
    struct Case {
        std::string name;
        bool old, removed;
    };
    const Case cases[] = {
        {".SaveData.json.tmp." + std::to_string(dead) + ".0", true, true},
        {".settings.json.tmp." + std::to_string(dead) + ".17", true, true},
        {".SaveData.json.tmp." + std::to_string(dead) + ".1", false, false},   // written since this process began
        {".SaveData.json.tmp." + std::to_string(alive) + ".0", true, false},   // its writer still runs
        {".SaveData.json.tmp." + std::to_string(getpid()) + ".0", true, false},
        {"SaveData.json", true, false},
        {".SaveData.json.tmp.x.0", true, false},
        {"notes.tmp.12.txt", true, false},
    };
    for (const Case& c : cases) {
        File::WriteAllText(tmp / c.name, "x");
        if (c.old) fs::last_write_time(tmp / c.name, old);
    }
    // The result is the number of files removed, here the first two cases.
    EXPECT_EQ(File::RemoveStaleTemporaries(tmp.path()), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(tmp / c.name), !c.removed) << c.name;
}

// The data directory is swept when it is first resolved, before anything is written there.
TEST_F(FileTest, TheDataDirectoryIsSweptAtStart) {
    Engine engine;  // the data directory is its own
    const pid_t dead = fork();
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const fs::path left = tmp / (".SaveData.json.tmp." + std::to_string(dead) + ".3");
    File::WriteAllText(left, "half a save");
    // Without the earlier time the file would count as written during this process and be spared.
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(1));
    AppData::SetDir(tmp.path());
    EXPECT_EQ(AppData::Dir(), tmp.path());
    EXPECT_FALSE(fs::exists(left));
}

// A child process writes the save file and preferences in a loop and is killed at
// random moments; whatever it was doing, what it leaves must read back whole.
TEST(DataCrashTest, KilledWriterLeavesWholeFileAndUsablePreferences) {
    Engine engine;  // the store is its own
    test::TempDir tmp;
    const fs::path file = tmp / "SaveData.json";
    const fs::path db = tmp / "prefs.db";
    // Different sizes and bytes, so that any mix or cut is seen.
    const std::string textA = std::string(1 << 20, 'A') + "end of A";
    const std::string textB = std::string(700 << 10, 'B') + "end of B";

    // Lives in memory shared with the child, so the counts survive its kill. fileWrites keeps
    // growing over the rounds, while the other two are set again before each one.
    struct Progress {
        std::atomic<bool> ready;      // the child has opened the store and is writing
        std::atomic<int> fileWrites;  // completed WriteAllText calls
        std::atomic<int> prefsDone;   // last value whose SetString and SetInt returned
    };
    test::SharedBlock<Progress> progress;

    // The seed appears in any failure message, so the same series of delays can be used again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(1, 30);

    // The store is closed before the first fork and after each check, so no child inherits an open
    // one.
    PreferenceStore::Close();
    Log::ClearCaptured();
    int lastSeen = 0;
    test::KillLoopFigures figures;
    figures.rounds = test::KillRounds(20);
    for (int round = 0; round < figures.rounds; ++round) {
        // Starts from the value already committed: a child killed before it finishes a number then
        // leaves acked equal to n, not behind it.
        progress->prefsDone = lastSeen;
        progress->ready = false;
        // The delay counts from the first write, once the store is open.
        const int status = test::KillWhileWorking(
            [&] {
                PreferenceStore::Open(db);
                int i = PreferenceStore::GetInt("n", 0) + 1;
                progress->ready = true;
                // The loop has no end of its own; only the kill stops it. Odd numbers write textA
                // and even ones textB, so the size changes with each replacement.
                for (;; ++i) {
                    File::WriteAllText(file, i % 2 ? textA : textB);
                    progress->fileWrites.fetch_add(1);
                    // "s" is written before "n", and the shared count after both. A kill while i
                    // is 7 can leave s at 7 with n at 6, or n at 7 with prefsDone at 6, but s
                    // never behind n.
                    PreferenceStore::SetString("s", std::to_string(i));
                    PreferenceStore::SetInt("n", i);
                    progress->prefsDone = i;
                }
            },
            [&] { return progress->ready.load(); }, std::chrono::milliseconds(delayMs(rng)));
        ASSERT_TRUE(test::KilledBySigkill(status)) << "the writer ended on its own: " << status;

        if (progress->fileWrites > 0) {
            // Once any write has completed, a missing file is a loss too: it reads as "", which
            // matches neither text.
            const std::string text = File::Exists(file) ? File::ReadAllText(file) : "";
            const bool whole = text == textA || text == textB;
            EXPECT_TRUE(whole) << "round " << round << ": " << text.size() << " bytes";
            figures.unreadable += !whole;
        }

        PreferenceStore::Open(db);
        const int acked = progress->prefsDone;
        const int n = PreferenceStore::GetInt("n", 0);
        const std::string s = PreferenceStore::GetString("s", "0");
        PreferenceStore::Close();
        // A write may be committed without its return being seen, never the reverse.
        EXPECT_TRUE(n == acked || n == acked + 1) << "round " << round << ": n " << n << ", acked " << acked;
        // s may be one ahead when the kill fell between the two writes. The defaults 0 and "0"
        // satisfy this as well when nothing was committed.
        EXPECT_TRUE(s == std::to_string(n) || s == std::to_string(n + 1)) << "round " << round << ": s " << s << ", n " << n;
        figures.unreadable += !(s == std::to_string(n) || s == std::to_string(n + 1));
        EXPECT_GE(n, lastSeen) << "round " << round << ": a committed value was lost";
        figures.backwards += n < acked || n < lastSeen;
        // The value read back becomes the lower bound for the next round, so a later loss of
        // committed data is noticed.
        lastSeen = n;
    }
    // The children wrote after this process began, and the default age limit would spare their
    // files; passing the current time includes them.
    figures.temporaries = File::RemoveStaleTemporaries(tmp.path(), fs::file_time_type::clock::now());
    figures.Print("save file and preferences");
    // What stays is a file whose writer's process id now belongs to a live process
    // (ids are reused): the sweep cannot tell it from a running writer's.
    for (auto& e : fs::directory_iterator(tmp.path())) {
        const std::string name = e.path().filename().string();
        const auto mark = name.rfind(".tmp.");
        if (mark == std::string::npos) continue;
        // Skips the five characters of ".tmp."; stol then stops at the next dot, so
        // ".SaveData.json.tmp.4321.2" gives 4321.
        const pid_t writer = static_cast<pid_t>(std::stol(name.substr(mark + 5)));
        // Signal 0 is not delivered and only tests whether the process exists. EPERM also means
        // that it does, but belongs to another user.
        EXPECT_TRUE(kill(writer, 0) == 0 || errno == EPERM) << e.path();
    }
    EXPECT_EQ(figures.unreadable, 0);
    EXPECT_EQ(figures.backwards, 0);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "PreferenceStore")) << "the store was found damaged";
    // Without progress the checks above would have proved nothing.
    EXPECT_GT(progress->fileWrites.load(), 0);
    EXPECT_GT(lastSeen, 0);
}

}  // namespace
}  // namespace tc
