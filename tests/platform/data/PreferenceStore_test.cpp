/*
 * Drives the preference store through its static calls against a real SQLite file and checks both
 * what the calls return and what the file holds. The fixture opens a store on a temp file before
 * each test body, and the store stays open until a test closes it or opens another. Two helpers
 * look at the same file over connections of their own, so they see only what has been committed.
 * The damage tests spoil the file and expect it to be renamed beside a new store, while the lock
 * test holds a transaction on a second connection. Captured log lines are shared state, so the
 * tests clear them just before the step whose messages they check.
 */
#include "platform/data/PreferenceStore.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/WallClock.h"
#include "platform/data/AppData.h"
#include "platform/data/File.h"
#include "platform/data/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace tc {
namespace {

namespace fs = std::filesystem;

// Rows as the database holds them: key, kind, storage class of the value.
std::vector<std::string> Rows(const fs::path& db) {
    sqlite3* h = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // typeof shows how SQLite stored the value, so an int saved under newUser reads "newUser 0
        // integer". The kinds are 0 for int, 1 for float and 2 for text. ORDER BY fixes the order,
        // which the vector comparisons rely on.
        sqlite3_exec(
            h, "SELECT key || ' ' || kind || ' ' || typeof(value) FROM prefs ORDER BY key",
            [](void* out, int, char** cols, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(cols[0]);
                // Any other return value would make sqlite3_exec stop after this row.
                return 0;
            },
            &rows, nullptr);
    }
    // Runs even when the open failed, since SQLite can hand back a handle that still needs
    // closing. Closing a null handle does nothing.
    sqlite3_close(h);
    return rows;
}

// Runs one statement on a separate connection and returns the first column of its last row,
// because each row overwrites the one before. A null column or no row gives an empty string. The
// open flags leave out CREATE, so asking about a missing file does not make one.
std::string Pragma(const fs::path& db, const char* sql) {
    sqlite3* h = nullptr;
    std::string value;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(
        h, sql,
        [](void* out, int, char** cols, char**) {
            *static_cast<std::string*>(out) = cols[0] ? cols[0] : "";
            return 0;
        },
        &value, nullptr);
    sqlite3_close(h);
    return value;
}

// GoogleTest builds a new fixture object for each test, so no stored value passes from one test to
// the next.
class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();  // the store, the data directory and the clock are its own
        AppData::SetDir(tmp / "appdata");
        Log::SetEcho(false);  // the damage cases log errors on purpose
        Log::ClearCaptured();
        PreferenceStore::Open(db);
    }
    // The engine goes here, before the members are destroyed, so the store it owns is gone before
    // tmp is.
    void TearDown() override { engine_.reset(); }
    std::unique_ptr<Engine> engine_;
    test::TempDir tmp;
    // Must stay below tmp: members are initialised in the order they are declared, and this one is
    // built from it.
    fs::path db = tmp / "prefs.db";
};

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(PreferenceStore::GetInt("nope"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("nope", -1), -1);
    EXPECT_EQ(PreferenceStore::GetFloat("nope"), 0.0f);
    EXPECT_EQ(PreferenceStore::GetFloat("nope", 0.75f), 0.75f);
    EXPECT_EQ(PreferenceStore::GetString("nope"), "");
    EXPECT_EQ(PreferenceStore::GetString("nope", "fallback"), "fallback");
    EXPECT_FALSE(PreferenceStore::HasKey("nope"));
}

TEST_F(PreferenceStoreTest, ValuesComeBackExactly) {
    // The default 42 is not in the list, so a read that fails cannot pass for a stored value.
    for (int v : {0, 1, -1, INT_MIN, INT_MAX}) {
        PreferenceStore::SetInt("i", v);
        EXPECT_EQ(PreferenceStore::GetInt("i", 42), v);
    }
    // These are values that a trip through text or a careless conversion would change: 1e-45f is
    // the smallest float above zero, and -0.0f compares equal to 0.0f, which is why the sign bit
    // is checked separately.
    for (float v : {0.1f, 0.0f, -0.0f, 1e-45f, FLT_MAX, -FLT_MIN, std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
        PreferenceStore::SetFloat("f", v);
        const float got = PreferenceStore::GetFloat("f", 42);
        EXPECT_EQ(got, v);
        EXPECT_EQ(std::signbit(got), std::signbit(v)) << v;
    }
    // NaN is unequal to itself, so it cannot join the loop above. SQLite also turns a bound NaN
    // into NULL, so the store has to recognise that on reading; the default of 1 shows that the
    // result is not just the fallback.
    PreferenceStore::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(PreferenceStore::GetFloat("f", 1)));

    // The explicit length 10 counts the NUL inside the text (3 + 1 + 6); without it the string
    // would end at "nul".
    const std::string texts[] = {"", "h\xC3\xA9llo \xE2\x9C\x93", std::string("nul\0inside", 10),
                                 "'); DROP TABLE prefs; --", std::string(100000, 'z')};
    for (const auto& v : texts) {
        PreferenceStore::SetString("s", v);
        EXPECT_EQ(PreferenceStore::GetString("s", "default"), v);
    }
    // Keys are bound, not spliced into the statement.
    for (std::string_view key : {"", "it's", "a\"b", "k\xC3\xA9y", "x' OR '1'='1"}) {
        // The value repeats the key, so a read that landed on another key's row would show.
        PreferenceStore::SetString(key, "value of " + std::string(key));
        EXPECT_EQ(PreferenceStore::GetString(key), "value of " + std::string(key));
    }
    // No key "x" was written. Spliced into a statement, the last key above would match each row.
    EXPECT_FALSE(PreferenceStore::HasKey("x"));
}

TEST_F(PreferenceStoreTest, AnotherKindReadsAsTheDefault) {
    PreferenceStore::SetInt("k", 5);
    // The kinds are compared, not converted: the stored 5 does not come back as 5.0 or "5", yet
    // the key still counts as present.
    EXPECT_EQ(PreferenceStore::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PreferenceStore::GetString("k", "d"), "d");
    EXPECT_TRUE(PreferenceStore::HasKey("k"));

    PreferenceStore::SetString("k", "7");  // a write with another kind replaces the key
    // The text "7" is not parsed as a number either.
    EXPECT_EQ(PreferenceStore::GetInt("k", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("k"), "7");

    PreferenceStore::SetFloat("k", 2.0f);
    EXPECT_EQ(PreferenceStore::GetInt("k", -1), -1);
    EXPECT_EQ(PreferenceStore::GetString("k", "d"), "d");
    EXPECT_EQ(PreferenceStore::GetFloat("k"), 2.0f);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    PreferenceStore::SetInt("a", 1);
    PreferenceStore::SetFloat("b", 2);
    PreferenceStore::SetString("c", "3");
    PreferenceStore::DeleteKey("a");
    // Deleting an absent key must do no harm to the others; b is checked below.
    PreferenceStore::DeleteKey("never-there");
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(PreferenceStore::GetInt("a", 9), 9);
    EXPECT_TRUE(PreferenceStore::HasKey("b"));
    PreferenceStore::DeleteAll();
    EXPECT_FALSE(PreferenceStore::HasKey("b"));
    EXPECT_FALSE(PreferenceStore::HasKey("c"));
    PreferenceStore::SetInt("a", 4);  // still usable afterwards
    EXPECT_EQ(PreferenceStore::GetInt("a"), 4);
}

TEST_F(PreferenceStoreTest, PersistsAcrossCloseAndOpenOneRowPerKey) {
    PreferenceStore::SetInt("newUser", 1);
    PreferenceStore::SetFloat("MusicVolume", 0.35f);
    PreferenceStore::SetString("nextDay3", "02");
    // A second write to the same key must replace its row, so the list below has three rows for
    // four writes.
    PreferenceStore::SetInt("newUser", 2);
    PreferenceStore::Save();
    // Another connection sees the rows before we close: each write is committed.
    EXPECT_EQ(Rows(db), (std::vector<std::string>{"MusicVolume 1 real", "newUser 0 integer", "nextDay3 2 text"}));
    PreferenceStore::Close();

    PreferenceStore::Open(db);
    EXPECT_EQ(PreferenceStore::GetInt("newUser"), 2);
    EXPECT_EQ(PreferenceStore::GetFloat("MusicVolume"), 0.35f);
    EXPECT_EQ(PreferenceStore::GetString("nextDay3"), "02");
    // WAL mode is recorded in the database file, so a separate connection can read it back.
    EXPECT_EQ(Pragma(db, "PRAGMA journal_mode"), "wal");
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "PreferenceStore"));
}

TEST_F(PreferenceStoreTest, OpensTheDataDirectoryStoreWhenNoneIsOpen) {
    PreferenceStore::Close();
    // With no store open, this write itself opens prefs.db in the data directory that SetUp chose.
    PreferenceStore::SetInt("lazy", 3);
    EXPECT_TRUE(File::Exists(tmp / "appdata" / "prefs.db"));
    PreferenceStore::Close();
    PreferenceStore::Open(tmp / "appdata" / "prefs.db");
    EXPECT_EQ(PreferenceStore::GetInt("lazy"), 3);
    // Opening a second path while one is open switches stores, and the value written to the first
    // must not show up here.
    PreferenceStore::Open(db);
    EXPECT_FALSE(PreferenceStore::HasKey("lazy"));
}

// Each maker spoils the store at db in its own way.
struct Damage {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. The void
    // return type is needed by ASSERT_GT, which returns from the lambda when it fails.
    void (*spoil)(const fs::path& db);
};

// Writes 60 values of 250 characters, 15000 bytes in all, so the file outgrows the three 4096-byte
// pages that the page damage needs. Closing matters: when the last connection closes, SQLite moves
// the WAL into the main file, which the makers then read as plain bytes.
void WriteValidStore(const fs::path& db) {
    PreferenceStore::Open(db);
    for (int i = 0; i < 60; ++i) PreferenceStore::SetString("key" + std::to_string(i), std::string(250, 'v'));
    PreferenceStore::Close();
}

const Damage kDamages[] = {
    {"text that is not a database", [](const fs::path& db) { File::WriteAllText(db, std::string(5000, '#')); }},
    {"a zeroed table page",
     [](const fs::path& db) {
         WriteValidStore(db);
         std::string bytes = File::ReadAllText(db);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Clears bytes 4096 to 12287, the second and third pages. The first page keeps its header
         // and schema, so the file still looks like a database at first sight.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\0');
         File::WriteAllText(db, bytes);
     }},
    {"a cut-off file",
     [](const fs::path& db) {
         WriteValidStore(db);
         // A SQLite header is 100 bytes long, so 50 bytes do not even hold a full one.
         File::WriteAllText(db, File::ReadAllText(db).substr(0, 50));
     }},
    {"a table of another shape",
     [](const fs::path& db) {
         sqlite3* h = nullptr;
         sqlite3_open(db.c_str(), &h);
         // The file itself is sound, but its prefs table has no key, kind or value column.
         sqlite3_exec(h, "CREATE TABLE prefs(x INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(h);
     }},
};

TEST_F(PreferenceStoreTest, DamagedStoreIsMovedAsideAndReplaced) {
    // Makes the name of the moved file predictable: this time gives the suffix 20261223-045031,
    // with the half second dropped and the hour taken as written, not shifted to UTC.
    WallClock::UseSimulated(DateTime::Parse("2026-12-23T04:50:31.5+01:00"));
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.name);
        PreferenceStore::Close();
        // Also removes the file moved aside in the previous pass, which would otherwise hold the
        // name this pass expects.
        for (const auto& e : fs::directory_iterator(tmp.path())) fs::remove_all(e.path());
        d.spoil(db);
        // Read before Open, to be compared with the moved file byte for byte.
        const std::string spoiled = File::ReadAllText(db);
        Log::ClearCaptured();

        PreferenceStore::Open(db);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, db.string())) << "no error logged";
        EXPECT_FALSE(PreferenceStore::HasKey("key1"));
        // Written, closed and reopened below, which shows that the replacement is a file on disk
        // and not a store in memory.
        PreferenceStore::SetInt("fresh", 1);
        PreferenceStore::Close();

        const fs::path aside = tmp / "prefs.db.damaged-20261223-045031";
        ASSERT_TRUE(File::Exists(aside));
        EXPECT_TRUE(File::ReadAllText(aside) == spoiled) << "the damaged file was changed before it was moved";
        PreferenceStore::Open(db);
        EXPECT_EQ(PreferenceStore::GetInt("fresh"), 1) << "the fresh store did not persist";
    }
    // A second damage in the same second keeps the first one's file.
    PreferenceStore::Close();
    // The last pass left its moved file in place and the clock gives the same second, so this one
    // needs the suffix -2.
    File::WriteAllText(db, "junk again");
    PreferenceStore::Open(db);
    EXPECT_TRUE(File::Exists(tmp / "prefs.db.damaged-20261223-045031-2"));
    EXPECT_EQ(File::ReadAllText(tmp / "prefs.db.damaged-20261223-045031-2"), "junk again");
}

TEST_F(PreferenceStoreTest, UnopenableStoreFallsBackToMemory) {
    PreferenceStore::Close();
    fs::create_directory(tmp / "blocked.db");  // a directory where the file should be
    Log::ClearCaptured();
    PreferenceStore::Open(tmp / "blocked.db");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "in memory"));
    PreferenceStore::SetInt("volatile", 5);
    EXPECT_EQ(PreferenceStore::GetInt("volatile"), 5);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "said once, not at every call";
    EXPECT_TRUE(fs::is_directory(tmp / "blocked.db"));  // nothing was moved

    // A regular file where a directory is needed, so the path below it cannot be created.
    File::WriteAllText(tmp / "a-file", "");
    Log::ClearCaptured();
    PreferenceStore::Open(tmp / "a-file" / "prefs.db");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "in memory"));
    PreferenceStore::SetString("volatile", "yes");
    EXPECT_EQ(PreferenceStore::GetString("volatile"), "yes");
}

// Another connection points the table at a page that does not exist, as a disk
// fault under a running game would; the next call finds the damage.
TEST_F(PreferenceStoreTest, DamageFoundWhileRunningIsMovedAsideAndTheCallRetried) {
    WallClock::UseSimulated(DateTime::Parse("2026-12-23T04:50:31+01:00"));
    PreferenceStore::SetInt("before", 1);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    // SQLite connections compare this counter with the one they remember. Raising it by one, say
    // from 1 to 2, makes the store's open connection read the schema again and meet the bad page
    // number; otherwise it could go on with the one it has cached.
    const int cookie = std::stoi(Pragma(db, "PRAGMA schema_version"));
    // SQLite refuses an UPDATE of its schema table unless writable_schema is on.
    const std::string spoil = "PRAGMA writable_schema=ON;"
                              "UPDATE sqlite_schema SET rootpage = 9999 WHERE name = 'prefs';"
                              "PRAGMA schema_version=" + std::to_string(cookie + 1) + ";";
    ASSERT_EQ(sqlite3_exec(h, spoil.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);

    Log::ClearCaptured();
    // This write is the call that meets the damage. Its value must be there afterwards without the
    // caller repeating it, while "before" stays behind in the moved file.
    PreferenceStore::SetInt("after", 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "damaged"));
    EXPECT_TRUE(File::Exists(tmp / "prefs.db.damaged-20261223-045031"));
    EXPECT_EQ(PreferenceStore::GetInt("after"), 2);
    PreferenceStore::Close();
    PreferenceStore::Open(db);
    EXPECT_EQ(PreferenceStore::GetInt("after"), 2);
    EXPECT_FALSE(PreferenceStore::HasKey("before"));
}

// Another process holding the database used to block each write 5 s and then lose
// it. Now the write waits briefly, is read back at once and lands at the next save.
TEST_F(PreferenceStoreTest, ALockedStoreLosesNoValueAndDoesNotStall) {
    PreferenceStore::SetInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // In WAL mode this keeps other writers out but lets readers in, so Rows can still look at the
    // file while the lock is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const auto start = std::chrono::steady_clock::now();
    PreferenceStore::SetInt("MusicMute", 1);
    PreferenceStore::SetFloat("MusicVolume", 0.25f);
    PreferenceStore::SetString("Abbrivation", "TCD");
    PreferenceStore::SetInt("MusicMute", 0);  // the newest value of a key wins
    // A delete has to be kept back like a write: the key is gone for callers at once, though its
    // row is still in the file until a later save.
    PreferenceStore::DeleteKey("before");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(PreferenceStore::GetInt("MusicMute", -1), 0);
    EXPECT_EQ(PreferenceStore::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetString("Abbrivation"), "TCD");
    EXPECT_FALSE(PreferenceStore::HasKey("before"));
    EXPECT_EQ(PreferenceStore::GetFloat("MusicMute", -1), -1) << "a kept value has its kind";
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "busy"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);

    PreferenceStore::Save();  // still locked: kept
    // The failed save changed nothing in the file and must not drop the values that are waiting.
    EXPECT_EQ(Rows(db), std::vector<std::string>{"before 0 integer"});
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, this save writes all that was kept: three rows, MusicMute with its last
    // value, and the delete of "before".
    PreferenceStore::Save();
    EXPECT_EQ(Rows(db), (std::vector<std::string>{"Abbrivation 2 text", "MusicMute 0 integer", "MusicVolume 1 real"}));
    PreferenceStore::Close();
    PreferenceStore::Open(db);
    EXPECT_EQ(PreferenceStore::GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0);
}

TEST_F(PreferenceStoreTest, CallsFromSeveralThreadsAreSerialised) {
    std::vector<std::thread> threads;
    // Each thread gets its own t by value and writes 25 keys of its own, 100 in all, so a lost
    // write shows up below as -1.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, world = engine_->world()] {
            Engine::JoinWorld(world);  // threads of the engine's world, as its workers are
            for (int i = 0; i < 25; ++i) PreferenceStore::SetInt("t" + std::to_string(t) + "-" + std::to_string(i), i);
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(PreferenceStore::GetInt("t" + std::to_string(t) + "-" + std::to_string(i), -1), i);
}

}  // namespace
}  // namespace tc
