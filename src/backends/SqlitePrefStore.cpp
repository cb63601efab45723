#include "backends/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include "backends/SqliteQueries.h"
#include "engine/Log.h"
#include "engine/Portable.h"

namespace fw {
using namespace sqlite_queries;
namespace {

// Stored next to each value so a read with the wrong type can return the caller's default.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

// Long enough to ride out another instance's commit or checkpoint, short enough not to freeze a frame
// for long if the file stays locked.
constexpr int kBusyTimeoutMs = 250;

// The value column has no declared type, so SQLite stores exactly what is bound: integers for ints and
// float bit patterns (exact round-trip, NaN payloads and -0 included), text for strings.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// The store's id and generation, copied into every backup with the rest of the file.
constexpr const char* kMetaSchema =
    "CREATE TABLE IF NOT EXISTS fw_meta(name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";

struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() { sqlite3_reset(stmt); }
};

int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC is safe: every statement is reset before the bound string can go away.
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

SqlitePrefStore::OpenStatus classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        // A read or write the disk refused says nothing about what the file holds.
        case SQLITE_IOERR:
            return SqlitePrefStore::OpenStatus::Unavailable;
        default:
            return SqlitePrefStore::OpenStatus::Unusable;
    }
}

}  // namespace

namespace {

// Whether a file of the store is within a write of the process's file-size limit.
bool nearSizeLimit(const std::string& path, rlim_t limit) {
    for (const std::string& file : {path, path + "-wal"}) {
        struct stat st {};
        if (stat(file.c_str(), &st) == 0 && static_cast<rlim_t>(st.st_size) + 65536 >= limit) return true;
    }
    return false;
}

// What a failed call says, with the cause a player can act on when it is the disk or a file-size limit.
std::string describe(sqlite3* db, int rc, const std::string& path) {
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int err = db ? sqlite3_system_errno(db) : 0;
    const bool full = (rc & 0xff) == SQLITE_FULL;
    const bool io = (rc & 0xff) == SQLITE_IOERR;
    rlimit limit{};
    if ((full || io || err == EFBIG) && getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
        limit.rlim_cur != RLIM_INFINITY && (err == EFBIG || nearSizeLimit(path, limit.rlim_cur)))
        return "the file-size limit (" + std::to_string(limit.rlim_cur) + " bytes) is reached: " + msg;
    if (err == ENOSPC || full) return "the disk is full: " + msg;
    if (io) {
        const std::string dir = path.substr(0, path.find_last_of('/') + 1);
        struct statvfs fs {};
        if (statvfs(dir.empty() ? "." : dir.c_str(), &fs) == 0 &&
            static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64 * 1024)
            return "the disk is full: " + msg;
    }
    return msg;
}

bool inTransaction(sqlite3* db) { return sqlite3_get_autocommit(db) == 0; }

bool diskTrouble(int rc) { return (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL; }

}  // namespace

SqlitePrefStore::OpenResult SqlitePrefStore::Open(const std::string& path, Sync sync) {
    int rc = SQLITE_OK;
    OpenResult result = OpenOnce(path, sync, false, rc);
    // A full disk fails the first read, which has to grow the WAL's index file; kept in memory (which the
    // save lock allows: nobody else opens the file), the index needs no room, and the save reads whole.
    if (!result.store && diskTrouble(rc)) {
        int again = SQLITE_OK;
        OpenResult inMemory = OpenOnce(path, sync, true, again);
        if (inMemory.store) {
            inMemory.warning = result.error;
            return inMemory;
        }
    }
    return result;
}

SqlitePrefStore::OpenResult SqlitePrefStore::OpenOnce(const std::string& path, Sync sync, bool exclusive,
                                                      int& rc) {
    OpenResult result;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string answer;

    rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (rc == SQLITE_OK && exclusive) rc = queryText(db, "PRAGMA locking_mode=EXCLUSIVE", answer);
    // The first statements read the header, so a file that is not a database fails here.
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA journal_mode=WAL", answer);
    if (rc == SQLITE_OK && answer != "wal") Log::Debug("prefs: " + path + " runs in journal mode " + answer);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db,
                          sync == Sync::PowerLoss ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL",
                          nullptr, nullptr, nullptr);
    }
    // A prefs file is a few pages, so a full structural check (truncation included) costs next to nothing.
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA quick_check", answer);
    if (rc == SQLITE_OK && answer != "ok") {
        result.status = OpenStatus::Unusable;
        result.error = "integrity check: " + answer;
    }
    if (rc == SQLITE_OK && result.error.empty()) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && result.error.empty())
        rc = sqlite3_exec(db, kMetaSchema, nullptr, nullptr, nullptr);
    // Preparing also validates an existing table's columns: a foreign `prefs` table fails here.
    if (rc == SQLITE_OK && result.error.empty()) {
        rc = sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
    }
    if (rc == SQLITE_OK && result.error.empty()) {
        rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
    }

    if (rc == SQLITE_OK && result.error.empty()) {
        result.store.reset(new SqlitePrefStore(path, db, select, upsert));
        return result;
    }
    if (rc != SQLITE_OK) {
        result.status = classify(rc);
        result.error = describe(db, rc, path);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    // Closing would otherwise checkpoint into (and then delete) the WAL of a file about to be moved aside.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return result;
}

namespace {

std::string newId() {
    std::random_device rd;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
    return buf;
}

}  // namespace

SqlitePrefStore::Identity SqlitePrefStore::identity() const { return readIdentity(db_); }

bool SqlitePrefStore::CopyWalIntoMainFile() {
    return sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK;
}
void SqlitePrefStore::Checkpoint() {
    // A safe point inside a group would split it; one with values the file has not taken would back up
    // less than the game shows (and a disk without room for them has none for a backup either).
    if (groupDepth_ > 0 || !flushUnsaved()) return;
    Identity who = identity();
    std::string sql = "INSERT OR REPLACE INTO fw_meta(name, value) VALUES('generation', " +
                      std::to_string(who.generation + 1) + ")";
    if (who.id.empty())
        sql += "; INSERT OR REPLACE INTO fw_meta(name, value) VALUES('id', '" + newId() + "')";
    int rc = sqlite3_exec(db_, ("BEGIN IMMEDIATE; " + sql + "; COMMIT").c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Read before the ROLLBACK, which replaces the message with its own.
        const std::string why = describe(db_, rc, path_);
        if (inTransaction(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("prefs: cannot mark a safe point in " + path_ + " (" + why + ")");
        return;
    }
    // Written beside the old backup and checked before it takes its place, so a kill mid-copy or a bad
    // copy leaves the last good backup.
    const std::string backup = BackupPath(path_);
    const std::string fresh = backup + ".new";
    // A copy cut short (by a kill, a full disk) may leave its WAL companions too.
    const auto removeFresh = [&fresh] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) unlink((fresh + suffix).c_str());
    };
    removeFresh();
    sqlite3* dst = nullptr;
    rc = sqlite3_open_v2(fresh.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = copyDatabase(db_, dst);
    std::string answer;
    if (rc == SQLITE_OK) rc = queryText(dst, "PRAGMA quick_check", answer);
    const std::string why = rc != SQLITE_OK  ? describe(dst, rc, fresh)
                            : answer != "ok" ? "integrity check: " + answer
                                             : "";
    sqlite3_close_v2(dst);
    if (why.empty() && std::rename(fresh.c_str(), backup.c_str()) == 0) return;
    removeFresh();
    Log::Error("prefs: cannot back up " + path_ + " to " + backup + " (" +
               (why.empty() ? "rename failed" : why) + "); the previous backup is kept");
}

SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert)
    : path_(std::move(path)), db_(db), select_(select), upsert_(upsert) {}

SqlitePrefStore::~SqlitePrefStore() {
    while (groupDepth_ > 0) EndGroup();
    flushUnsaved();
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    // The last connection to close checkpoints the WAL into the main file and removes it.
    sqlite3_close_v2(db_);
}

bool SqlitePrefStore::upsert(const std::string& key, const Value& value) {
    ResetOnExit reset{upsert_};
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, value.type);
    if (rc == SQLITE_OK)
        rc = value.type == kTypeString ? bindText(upsert_, 3, value.text)
                                       : sqlite3_bind_int64(upsert_, 3, value.number);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    return rc == SQLITE_DONE;
}

void SqlitePrefStore::reportFailure(const std::string& what) {
    if (failing_) return;
    failing_ = true;
    Log::Error("prefs: " + what + " " + path_ + " failed (" + describe(db_, sqlite3_errcode(db_), path_) +
               "); the game plays on with it in memory and writes it again until it lands");
}

bool SqlitePrefStore::flushUnsaved() {
    if (unsaved_.empty()) return true;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it) ok = upsert(it->first, it->second);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        reportFailure("writing again to");
        if (inTransaction(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (failing_)
        Log::Error("prefs: " + path_ + " takes writes again; the " + std::to_string(unsaved_.size()) +
                   " values kept in memory are saved");
    unsaved_.clear();
    failing_ = false;
    return true;
}

void SqlitePrefStore::put(const std::string& key, Value value) {
    if (groupDepth_ > 0) {
        group_.emplace_back(key, value);
        if (groupOnDisk_ && upsert(key, value)) return;
        if (groupOnDisk_) {
            // The group cannot land whole now: it waits in memory, all of it, for the next try.
            reportFailure("writing '" + key + "' to");
            groupOnDisk_ = false;
            if (inTransaction(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            for (auto& [k, v] : group_) unsaved_[k] = v;
        }
        unsaved_[key] = std::move(value);
        return;
    }
    if (!unsaved_.empty()) {
        // Written after what waits, and with it, so the file never holds a later write without an earlier.
        unsaved_[key] = std::move(value);
        flushUnsaved();
        return;
    }
    if (upsert(key, value)) return;
    reportFailure("writing '" + key + "' to");
    unsaved_[key] = std::move(value);
}

void SqlitePrefStore::BeginGroup() {
    if (groupDepth_++ > 0) return;
    group_.clear();
    groupOnDisk_ =
        flushUnsaved() && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!groupOnDisk_ && unsaved_.empty()) reportFailure("starting a group of writes to");
}

void SqlitePrefStore::EndGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    if (groupOnDisk_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reportFailure("writing a group of " + std::to_string(group_.size()) + " values to");
        if (inTransaction(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& [k, v] : group_) unsaved_[k] = v;
    } else if (!groupOnDisk_) {
        flushUnsaved();
    }
    groupOnDisk_ = false;
    group_.clear();
}

bool SqlitePrefStore::find(const std::string& key) const {
    int rc = bindText(select_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("prefs: reading '" + key + "' from " + path_ + " failed (" + sqlite3_errmsg(db_) + ")");
    }
    return false;
}

void SqlitePrefStore::SetInt(const std::string& key, std::int32_t value) { put(key, {kTypeInt, value, {}}); }

void SqlitePrefStore::SetFloat(const std::string& key, float value) {
    put(key, {kTypeFloat, fw::BitCast<std::uint32_t>(value), {}});
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    put(key, {kTypeString, 0, value});
}

const SqlitePrefStore::Value* SqlitePrefStore::unsaved(const std::string& key, int type,
                                                       bool& shadowed) const {
    auto it = unsaved_.find(key);
    shadowed = it != unsaved_.end();
    return shadowed && it->second.type == type ? &it->second : nullptr;
}

// Reads check the stored type and the value's storage class, so a row written by something else
// returns the default rather than garbage.
std::int32_t SqlitePrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    bool shadowed = false;
    if (const Value* v = unsaved(key, kTypeInt, shadowed)) return static_cast<std::int32_t>(v->number);
    if (shadowed) return defaultValue;
    ResetOnExit reset{select_};
    if (!find(key) || sqlite3_column_int(select_, 0) != kTypeInt ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const std::int64_t v = sqlite3_column_int64(select_, 1);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        return defaultValue;
    }
    return static_cast<std::int32_t>(v);
}

float SqlitePrefStore::GetFloat(const std::string& key, float defaultValue) const {
    bool shadowed = false;
    if (const Value* v = unsaved(key, kTypeFloat, shadowed))
        return fw::BitCast<float>(static_cast<std::uint32_t>(v->number));
    if (shadowed) return defaultValue;
    ResetOnExit reset{select_};
    if (!find(key) || sqlite3_column_int(select_, 0) != kTypeFloat ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const std::int64_t bits = sqlite3_column_int64(select_, 1);
    if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return defaultValue;
    return fw::BitCast<float>(static_cast<std::uint32_t>(bits));
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    bool shadowed = false;
    if (const Value* v = unsaved(key, kTypeString, shadowed)) return v->text;
    if (shadowed) return defaultValue;
    ResetOnExit reset{select_};
    if (!find(key) || sqlite3_column_int(select_, 0) != kTypeString ||
        sqlite3_column_type(select_, 1) != SQLITE_TEXT) {
        return defaultValue;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
    const int size = sqlite3_column_bytes(select_, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool SqlitePrefStore::HasKey(const std::string& key) const {
    if (unsaved_.count(key)) return true;
    ResetOnExit reset{select_};
    return find(key);
}

}  // namespace fw
