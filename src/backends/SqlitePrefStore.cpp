#include "backends/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include "engine/Log.h"

namespace fw {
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

// Runs a statement that yields at most one interesting text row (a pragma's answer) and returns it.
int queryText(sqlite3* db, const char* sql, std::string& firstRow) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    bool first = true;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && first) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            firstRow = text ? text : "";
            first = false;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqlitePrefStore::OpenStatus classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return SqlitePrefStore::OpenStatus::Unavailable;
        default:
            return SqlitePrefStore::OpenStatus::Unusable;
    }
}

}  // namespace

SqlitePrefStore::OpenResult SqlitePrefStore::Open(const std::string& path, Sync sync) {
    OpenResult result;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string answer;

    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, kBusyTimeoutMs);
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
        result.error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    // Closing would otherwise checkpoint into (and then delete) the WAL of a file about to be moved aside.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return result;
}

namespace {

SqlitePrefStore::Identity readIdentity(sqlite3* db) {
    SqlitePrefStore::Identity who;
    std::string text;
    if (queryText(db, "SELECT value FROM fw_meta WHERE name = 'id'", text) == SQLITE_OK) who.id = text;
    text.clear();
    if (queryText(db, "SELECT value FROM fw_meta WHERE name = 'generation'", text) == SQLITE_OK &&
        !text.empty())
        who.generation = std::atoll(text.c_str());
    text.clear();
    if (queryText(db, "SELECT count(*) FROM prefs", text) == SQLITE_OK) who.keys = std::atoll(text.c_str());
    return who;
}

std::string newId() {
    std::random_device rd;
    char buf[17];
    std::snprintf(buf, sizeof buf, "%08x%08x", rd(), rd());
    return buf;
}

// Copies every page of `from` into `to` and leaves `to` a plain single file (no WAL beside it).
int copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* b = sqlite3_backup_init(to, "main", from, "main");
    if (!b) return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(b, -1);
    const int finish = sqlite3_backup_finish(b);
    if (rc == SQLITE_DONE) rc = finish;
    std::string mode;
    if (rc == SQLITE_OK) rc = queryText(to, "PRAGMA journal_mode=DELETE", mode);
    return rc;
}

}  // namespace

SqlitePrefStore::Identity SqlitePrefStore::identity() const { return readIdentity(db_); }

std::optional<SqlitePrefStore::Identity> SqlitePrefStore::ReadBackup(const std::string& backupPath,
                                                                     std::string& error) {
    struct stat st;
    if (stat(backupPath.c_str(), &st) != 0) {
        error = "no backup";
        return std::nullopt;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(backupPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string answer;
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA quick_check", answer);
    std::optional<Identity> who;
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    } else if (answer != "ok") {
        error = "integrity check: " + answer;
    } else {
        who = readIdentity(db);
        if (who->id.empty()) {
            error = "backup without an id";
            who.reset();
        }
    }
    sqlite3_close_v2(db);
    return who;
}

bool SqlitePrefStore::Restore(const std::string& from, const std::string& to, std::string& error) {
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    int rc = sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = copyDatabase(src, dst);
    if (rc != SQLITE_OK) error = dst ? sqlite3_errmsg(dst) : src ? sqlite3_errmsg(src) : sqlite3_errstr(rc);
    sqlite3_close_v2(src);
    sqlite3_close_v2(dst);
    return rc == SQLITE_OK;
}

namespace {

std::uint32_t Be32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// SQLite's WAL checksum: pairs of 32-bit words in the byte order the magic number names.
void WalChecksum(bool bigEndian, const unsigned char* p, std::size_t n, std::uint32_t& s0,
                 std::uint32_t& s1) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t x0, x1;
        if (bigEndian) {
            x0 = Be32(p + i);
            x1 = Be32(p + i + 4);
        } else {
            std::memcpy(&x0, p + i, 4);
            std::memcpy(&x1, p + i + 4, 4);
        }
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

}  // namespace

bool SqlitePrefStore::WalDamaged(const std::string& path, std::string& why) {
    std::FILE* f = std::fopen((path + "-wal").c_str(), "rb");
    if (!f) return false;
    std::string wal;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) wal.append(buf, n);
    std::fclose(f);
    if (wal.size() < 32) return false;  // never written, or reset to nothing
    const auto* p = reinterpret_cast<const unsigned char*>(wal.data());
    const std::uint32_t magic = Be32(p);
    const std::uint32_t pageSize = Be32(p + 8);
    std::uint32_t s0 = 0, s1 = 0;
    if ((magic & 0xfffffffe) != 0x377f0682) {
        why = "its WAL header is damaged";
        return true;
    }
    const bool big = magic & 1;
    WalChecksum(big, p, 24, s0, s1);
    if (s0 != Be32(p + 24) || s1 != Be32(p + 28) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0) {
        why = "its WAL header is damaged";
        return true;
    }
    const std::size_t frame = 24 + pageSize;
    bool broken = false;
    for (std::size_t at = 32; at + frame <= wal.size(); at += frame) {
        const unsigned char* h = p + at;
        const bool ours = std::memcmp(h + 8, p + 16, 8) == 0;  // salts of this WAL generation
        if (broken) {
            if (ours) {
                why = "frames in the middle of its WAL are damaged";
                return true;
            }
            continue;
        }
        if (!ours) break;  // the frames of an earlier generation: the log ends here
        WalChecksum(big, h, 8, s0, s1);
        WalChecksum(big, h + 24, pageSize, s0, s1);
        if (s0 != Be32(h + 16) || s1 != Be32(h + 20)) broken = true;
    }
    return false;
}

void SqlitePrefStore::Checkpoint() {
    Identity who = identity();
    std::string sql = "INSERT OR REPLACE INTO fw_meta(name, value) VALUES('generation', " +
                      std::to_string(who.generation + 1) + ")";
    if (who.id.empty())
        sql += "; INSERT OR REPLACE INTO fw_meta(name, value) VALUES('id', '" + newId() + "')";
    int rc = sqlite3_exec(db_, ("BEGIN IMMEDIATE; " + sql + "; COMMIT").c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Log::Error("prefs: cannot mark a safe point in " + path_ + " (" + sqlite3_errmsg(db_) + ")");
        return;
    }
    // Written beside the old backup and checked before it takes its place, so a kill mid-copy or a bad
    // copy leaves the last good backup.
    const std::string backup = BackupPath(path_);
    const std::string fresh = backup + ".new";
    unlink(fresh.c_str());
    sqlite3* dst = nullptr;
    rc = sqlite3_open_v2(fresh.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = copyDatabase(db_, dst);
    std::string answer;
    if (rc == SQLITE_OK) rc = queryText(dst, "PRAGMA quick_check", answer);
    const std::string why = rc != SQLITE_OK  ? (dst ? sqlite3_errmsg(dst) : sqlite3_errstr(rc))
                            : answer != "ok" ? "integrity check: " + answer
                                             : "";
    sqlite3_close_v2(dst);
    if (why.empty() && std::rename(fresh.c_str(), backup.c_str()) == 0) return;
    unlink(fresh.c_str());
    Log::Error("prefs: cannot back up " + path_ + " to " + backup + " (" +
               (why.empty() ? "rename failed" : why) + "); the previous backup is kept");
}

SqlitePrefStore::SqlitePrefStore(std::string path, sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert)
    : path_(std::move(path)), db_(db), select_(select), upsert_(upsert) {}

SqlitePrefStore::~SqlitePrefStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    // The last connection to close checkpoints the WAL into the main file and removes it.
    sqlite3_close_v2(db_);
}

template <typename BindValue>
bool SqlitePrefStore::write(const std::string& key, int type, BindValue bindValue) {
    ResetOnExit reset{upsert_};
    int rc = bindText(upsert_, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, type);
    if (rc == SQLITE_OK) rc = bindValue(upsert_);
    if (rc == SQLITE_OK) rc = sqlite3_step(upsert_);
    if (rc == SQLITE_DONE) return true;
    Log::Error("prefs: writing '" + key + "' to " + path_ + " failed (" + sqlite3_errmsg(db_) +
               "); the value is kept in memory for this run only");
    return false;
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

void SqlitePrefStore::SetInt(const std::string& key, std::int32_t value) {
    bool ok = write(key, kTypeInt, [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
    if (!ok || overlay_.HasKey(key)) overlay_.SetInt(key, value);
}

void SqlitePrefStore::SetFloat(const std::string& key, float value) {
    const std::int64_t bits = std::bit_cast<std::uint32_t>(value);
    bool ok = write(key, kTypeFloat, [&](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, bits); });
    if (!ok || overlay_.HasKey(key)) overlay_.SetFloat(key, value);
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
    bool ok = write(key, kTypeString, [&](sqlite3_stmt* s) { return bindText(s, 3, value); });
    if (!ok || overlay_.HasKey(key)) overlay_.SetString(key, value);
}

// Reads check the stored type and the value's storage class, so a row written by something else
// returns the default rather than garbage.
std::int32_t SqlitePrefStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    if (overlay_.HasKey(key)) return overlay_.GetInt(key, defaultValue);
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
    if (overlay_.HasKey(key)) return overlay_.GetFloat(key, defaultValue);
    ResetOnExit reset{select_};
    if (!find(key) || sqlite3_column_int(select_, 0) != kTypeFloat ||
        sqlite3_column_type(select_, 1) != SQLITE_INTEGER) {
        return defaultValue;
    }
    const std::int64_t bits = sqlite3_column_int64(select_, 1);
    if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return defaultValue;
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
}

std::string SqlitePrefStore::GetString(const std::string& key, const std::string& defaultValue) const {
    if (overlay_.HasKey(key)) return overlay_.GetString(key, defaultValue);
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
    if (overlay_.HasKey(key)) return true;
    ResetOnExit reset{select_};
    return find(key);
}

}  // namespace fw
