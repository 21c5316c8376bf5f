#include "platform/data/PreferenceStore.h"

#include "platform/core/EngineLocal.h"

#include "platform/core/DateTime.h"
#include "platform/base/EngineError.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/data/AppData.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace tc {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Another instance of the app writing. Opening may wait a while, once; a write
// waits only briefly and is otherwise kept for later (Store::pending).
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kWriteBusyTimeoutMs = 100;

// Run once the file is known to be sound, so that a damaged one is moved aside as
// it was found.
const char* const kSetup[] = {
    "PRAGMA journal_mode=WAL",
    // FULL: a commit is on disk once sqlite3_step returns, also in WAL mode.
    "PRAGMA synchronous=FULL",
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK(kind IN (0, 1, 2)),"
    " value) WITHOUT ROWID",  // no declared type: the value keeps the storage class it was bound with
};

struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* clear = nullptr;
};

// A value as set, kept while the database is busy.
struct Value {
    Kind kind = kInt;
    int i = 0;
    float f = 0;
    std::string s;
};

struct Store {
    std::mutex mu;
    // Writes that found the database locked by another process, newest per key
    // (nullopt: a deletion); reads see them, the next write or Save() retries them.
    std::map<std::string, std::optional<Value>, std::less<>> pending;
    bool busyReported = false;
    std::chrono::steady_clock::time_point lastBusy;  // writes retry at most once a second
    sqlite3* db = nullptr;
    Statements st;
    std::filesystem::path file;  // the database asked for; the open one may be in memory
    bool inMemory = false;

    ~Store() { CloseDb(); }

    void CloseDb() {
        for (sqlite3_stmt* s : {st.get, st.put, st.has, st.del, st.clear}) sqlite3_finalize(s);
        st = {};
        sqlite3_close_v2(db);
        db = nullptr;
        inMemory = false;
    }
};

EngineLocal<Store> gStore;

// The running engine's store; a worker's engine's, held for as long as the worker runs.
Store& store() {
    if (Store* s = gStore.Get()) return *s;
    if (auto held = gStore.Shared()) {
        thread_local std::shared_ptr<Store> keep;
        keep = std::move(held);
        return *keep;
    }
    throw EngineError("PreferenceStore needs a running engine");
}

struct Failure {
    int rc = SQLITE_OK;
    std::string msg;
};

// Codes that say the file itself is unusable, as opposed to the disk being full,
// busy or failing for now. Only these make us move the file aside.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // during setup: a table of another shape under our name
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

Failure Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
    if (rc != SQLITE_OK) return {rc, sqlite3_errmsg(db)};
    return {};
}

Failure Setup(Store& s, const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return {rc, s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, kOpenBusyTimeoutMs);
    if (sqlite3_db_readonly(s.db, "main") == 1) return {SQLITE_READONLY, "the file is read-only"};

    // Catches damage in pages the statements would only reach later; the database
    // is a few pages, so this is cheap.
    sqlite3_stmt* check = nullptr;
    if (Failure f = Prepare(s.db, "PRAGMA quick_check", &check); f.rc != SQLITE_OK) return f;
    rc = sqlite3_step(check);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    Failure checked = rc == SQLITE_ROW ? Failure{} : Failure{rc, sqlite3_errmsg(s.db)};
    sqlite3_finalize(check);
    if (checked.rc != SQLITE_OK) return checked;
    if (verdict != "ok") return {SQLITE_CORRUPT, "integrity check: " + verdict};
    // A table of ours from elsewhere, or one of another shape under our name.
    sqlite3_stmt* shape = nullptr;
    if (Failure f = Prepare(s.db, "SELECT key, kind, value FROM prefs LIMIT 0", &shape);
        f.rc != SQLITE_OK && f.msg.rfind("no such table", 0) != 0)
        return f;
    sqlite3_finalize(shape);

    for (const char* sql : kSetup) {
        rc = sqlite3_exec(s.db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return {rc, sqlite3_errmsg(s.db)};
    }

    struct {
        const char* sql;
        sqlite3_stmt** out;
    } const statements[] = {
        {"SELECT kind, value FROM prefs WHERE key = ?1", &s.st.get},
        {"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
         " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
         &s.st.put},
        {"SELECT 1 FROM prefs WHERE key = ?1", &s.st.has},
        {"DELETE FROM prefs WHERE key = ?1", &s.st.del},
        {"DELETE FROM prefs", &s.st.clear},
    };
    for (auto& [sql, out] : statements)
        if (Failure f = Prepare(s.db, sql, out); f.rc != SQLITE_OK) return f;
    sqlite3_busy_timeout(s.db, kWriteBusyTimeoutMs);
    return {};
}

// Keeps the damaged file (and its write-ahead log) under a dated name for whoever
// wants to look at it; the shared-memory index is only a cache and goes.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    std::string stamp;
    try {
        stamp = WallClock::Now().ToString("yyyyMMdd-HHmmss");
    } catch (const std::exception&) {
        stamp = "unknown-time";
    }
    std::error_code ec;
    aside = file.string() + ".damaged-" + stamp;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n)
        aside = file.string() + ".damaged-" + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, ec);
    if (ec) return false;
    std::filesystem::rename(file.string() + "-wal", aside.string() + "-wal", ec);
    std::filesystem::remove(file.string() + "-shm", ec);
    return true;
}

void OpenInMemory(Store& s) {
    s.CloseDb();
    Failure f = Setup(s, ":memory:");
    if (f.rc != SQLITE_OK) {
        // Only memory exhaustion gets here; every call then returns its default.
        Log::Error("PreferenceStore: cannot create even an in-memory store: " + f.msg);
        s.CloseDb();
        return;
    }
    s.inMemory = true;
}

void OpenAt(Store& s, const std::filesystem::path& file) {
    s.CloseDb();
    s.file = file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A write-ahead log without its database belongs to nothing; replayed into a
    // fresh file it would bring back pages of the old one.
    if (!std::filesystem::exists(file, ec)) {
        std::filesystem::remove(file.string() + "-wal", ec);
        std::filesystem::remove(file.string() + "-shm", ec);
    }

    Failure f = Setup(s, file);
    if (f.rc == SQLITE_OK) return;
    s.CloseDb();
    if (IsDamage(f.rc) && std::filesystem::exists(file, ec)) {
        std::filesystem::path aside;
        if (MoveAside(file, aside)) {
            Log::Error("PreferenceStore: preference store '" + file.string() + "' is damaged (" + f.msg +
                       "); moved to '" + aside.string() + "', starting with no preferences");
            f = Setup(s, file);
            if (f.rc == SQLITE_OK) return;
            s.CloseDb();
        }
    }
    Log::Error("PreferenceStore: cannot open preference store '" + file.string() + "' (" + f.msg +
               "); preferences are kept in memory for this run only");
    OpenInMemory(s);
}

void EnsureOpen(Store& s) {
    if (s.db) return;
    std::filesystem::path file;
    try {
        file = AppData::Dir() / "prefs.db";
    } catch (const EngineError& e) {
        Log::Error(std::string("PreferenceStore: ") + e.what() + "; preferences are kept in memory for this run only");
        OpenInMemory(s);
        return;
    }
    OpenAt(s, file);
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs one statement to its end, reading rows with onRow. A database found damaged
// on the way is replaced and the statement tried once more. Returns SQLITE_DONE, or
// the failure's code: logged, except that a busy database is left to the caller.
int Run(std::string_view what, std::string_view key, sqlite3_stmt* Statements::*which,
        const std::function<void(sqlite3_stmt*)>& bind, const std::function<void(sqlite3_stmt*)>& onRow = {}) {
    Store& s = store();
    for (int attempt = 0;; ++attempt) {
        EnsureOpen(s);
        if (!s.db) return SQLITE_CANTOPEN;
        sqlite3_stmt* st = s.st.*which;
        int rc = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK || rc == SQLITE_RANGE) {  // RANGE: the statement takes no key
            if (bind) bind(st);
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                if (onRow) onRow(st);
        }
        std::string msg = sqlite3_errmsg(s.db);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (rc == SQLITE_DONE) return rc;
        if (attempt == 0 && !s.inMemory && IsDamage(rc) && (rc & 0xff) != SQLITE_ERROR) {
            Log::Error("PreferenceStore: preference store '" + s.file.string() + "' failed while running " +
                       std::string(what) + " (" + msg + ")");
            std::filesystem::path file = s.file;
            OpenAt(s, file);  // finds the damage again, moves the file aside
            continue;
        }
        if (!IsBusy(rc)) Log::Error("PreferenceStore: " + std::string(what) + " '" + std::string(key) + "' failed: " + msg);
        return rc;
    }
}

// Reads a key's row if it has the wanted kind; the reader sees the value column.
bool ReadKind(std::string_view what, std::string_view key, Kind want, const std::function<void(sqlite3_stmt*)>& read) {
    bool found = false;
    Run(what, key, &Statements::get, {}, [&](sqlite3_stmt* st) {
        if (sqlite3_column_int(st, 0) != want) return;
        found = true;
        read(st);
    });
    return found;
}

int WriteNow(std::string_view key, const std::optional<Value>& v) {
    if (!v) return Run("DeleteKey", key, &Statements::del, {});
    return Run("Set", key, &Statements::put, [&](sqlite3_stmt* st) {
        sqlite3_bind_int(st, 2, v->kind);
        switch (v->kind) {
            case kInt: sqlite3_bind_int(st, 3, v->i); break;
            // A float widens to double exactly, so it reads back bit for bit.
            case kFloat: sqlite3_bind_double(st, 3, v->f); break;
            case kString: sqlite3_bind_text64(st, 3, v->s.data(), v->s.size(), SQLITE_TRANSIENT, SQLITE_UTF8); break;
        }
    });
}

// In key order; stops at the first that still finds the database busy.
void RetryPending(Store& s) {
    while (!s.pending.empty()) {
        auto it = s.pending.begin();
        if (IsBusy(WriteNow(it->first, it->second))) {
            s.lastBusy = std::chrono::steady_clock::now();
            return;
        }
        s.pending.erase(it);  // written, or failed for good (logged)
    }
    if (s.busyReported) Log::Info("PreferenceStore: the preferences kept while the store was busy are written");
    s.busyReported = false;
}

// Before the store is closed: one last try, and what is still pending is said.
void FlushBeforeClose(Store& s) {
    if (s.pending.empty()) return;
    RetryPending(s);
    if (!s.pending.empty())
        Log::Error("PreferenceStore: " + std::to_string(s.pending.size()) +
                   " preference write(s) lost: the store stayed busy until it was closed");
    s.pending.clear();
    s.busyReported = false;
}

// A write waits only briefly for another process's lock; then the value is kept
// and written at the next write or save point, so nothing is lost and the game
// does not stall.
void Write(std::string_view key, std::optional<Value> v) {
    Store& s = store();
    if (!s.pending.empty() && std::chrono::steady_clock::now() - s.lastBusy >= std::chrono::seconds(1)) RetryPending(s);
    if (s.pending.empty()) {
        if (!IsBusy(WriteNow(key, v))) return;
        s.lastBusy = std::chrono::steady_clock::now();
        if (!s.busyReported)
            Log::Warning("PreferenceStore: the preference store is busy (another process holds it); '" + std::string(key) +
                         "' and later writes are kept in memory and written at the next save point");
        s.busyReported = true;
    }
    s.pending.insert_or_assign(std::string(key), std::move(v));
}

// The pending write of key, if any.
const std::optional<Value>* Pending(std::string_view key) {
    Store& s = store();
    auto it = s.pending.find(key);
    return it == s.pending.end() ? nullptr : &it->second;
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(store().mu);
    if (auto* p = Pending(key)) return *p && (*p)->kind == kInt ? (*p)->i : defaultValue;
    int result = defaultValue;
    ReadKind("GetInt", key, kInt, [&](sqlite3_stmt* st) {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (sqlite3_column_type(st, 1) == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            result = static_cast<int>(v);
    });
    return result;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(store().mu);
    if (auto* p = Pending(key)) return *p && (*p)->kind == kFloat ? (*p)->f : defaultValue;
    float result = defaultValue;
    ReadKind("GetFloat", key, kFloat, [&](sqlite3_stmt* st) {
        int type = sqlite3_column_type(st, 1);
        if (type == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(st, 1));
        // SQLite has no NaN: binding one stores NULL.
        if (type == SQLITE_NULL) result = std::numeric_limits<float>::quiet_NaN();
    });
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) {
    std::lock_guard lock(store().mu);
    if (auto* p = Pending(key)) return *p && (*p)->kind == kString ? (*p)->s : defaultValue;
    std::string result = std::move(defaultValue);
    ReadKind("GetString", key, kString, [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return;
        const unsigned char* text = sqlite3_column_text(st, 1);
        result.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(st, 1)));
    });
    return result;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(store().mu);
    Write(key, Value{.kind = kInt, .i = value, .f = 0, .s = {}});
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(store().mu);
    Write(key, Value{.kind = kFloat, .i = 0, .f = value, .s = {}});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(store().mu);
    Write(key, Value{.kind = kString, .s = std::string(value)});
}

bool PreferenceStore::HasKey(std::string_view key) {
    std::lock_guard lock(store().mu);
    if (auto* p = Pending(key)) return p->has_value();
    bool found = false;
    Run("HasKey", key, &Statements::has, {}, [&](sqlite3_stmt*) { found = true; });
    return found;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(store().mu);
    Write(key, std::nullopt);
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(store().mu);
    store().pending.clear();
    if (int rc = Run("DeleteAll", "", &Statements::clear, {}); IsBusy(rc))
        Log::Error("PreferenceStore: DeleteAll failed: the preference store is busy (another process holds it)");
}

void PreferenceStore::Save() {
    std::lock_guard lock(store().mu);
    RetryPending(store());
}

void PreferenceStore::Open(const std::filesystem::path& db) {
    Store& s = store();
    std::lock_guard lock(s.mu);
    FlushBeforeClose(s);
    OpenAt(s, db);
}

void PreferenceStore::Close() {
    Store& s = store();
    std::lock_guard lock(s.mu);
    FlushBeforeClose(s);
    s.CloseDb();
}

}  // namespace tc
