// PrefStore backed by one SQLite file in WAL mode. Each Set outside a group is its own committed
// transaction; a group (PrefGroup) is one. A write that fails (a full disk, a file-size limit, a lock)
// stays readable in memory and is written again, with everything written since, at each later write and
// safe point until it lands; a group that fails is kept and retried whole, never in part.
//
// Backup: each Checkpoint (a safe point, such as a scene load) raises the store's generation and copies
// the whole file with SQLite's online backup to `path` + ".backup", checked before it replaces the old
// one. The store and its backup carry the same random id, so OpenPrefStore can tell a store that came
// back empty, older than its backup or from another save (a WAL cut or replayed from elsewhere).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fw {

class SqlitePrefStore final : public PrefStore {
public:
    enum class Sync {
        // synchronous=NORMAL: a returned write is in the WAL through write(2), so it survives the process
        // being killed; after power loss the file stays consistent but the latest writes may roll back.
        ProcessKill,
        // synchronous=FULL: the WAL is fsynced on every commit, so writes also survive power loss.
        PowerLoss,
    };

    enum class OpenStatus {
        Ok,
        Unavailable,  // locked, read-only, disk or memory full: says nothing about the file, so leave it
        Unusable,     // corrupt, not a database, unreadable, or a foreign schema
    };

    struct OpenResult {
        std::unique_ptr<SqlitePrefStore> store;  // set only when status is Ok
        OpenStatus status = OpenStatus::Ok;
        std::string error;
        // With a store: it opened only by keeping its WAL's index in memory, as the disk has no room for
        // the index file; says why. Writes fail until there is room again.
        std::string warning;
    };

    // Opens or creates the store and checks it; never logs, so the caller can report one line.
    // OpenPrefStore picks ProcessKill: a crash or kill must lose nothing, while an fsync per write
    // (0.1 ms here, tens of ms on a busy disk) would stall frames, and power loss can then cost only the
    // last few writes, never the file.
    static OpenResult Open(const std::string& path, Sync sync = Sync::ProcessKill);

    // Who a store file is: its id (empty until its first checkpoint), generation and number of keys.
    struct Identity {
        std::string id;
        std::int64_t generation = 0;
        std::int64_t keys = 0;
    };
    Identity identity() const;
    // Copies what the WAL holds into the main file (a passive checkpoint), so the main file alone tells
    // which save it is; false when SQLite could not.
    bool CopyWalIntoMainFile();
    // The identity of a sound backup file; nullopt with `error` set when it is missing or fails its check.
    static std::optional<Identity> ReadBackup(const std::string& backupPath, std::string& error);
    // The identity the main file at `path` holds by itself, without its WAL; nullopt when unreadable.
    static std::optional<Identity> ReadMainFile(const std::string& path);
    // Copies the backup file at `from` to a new store at `to` (which must not exist); false with `error`.
    static bool Restore(const std::string& from, const std::string& to, std::string& error);
    static std::string BackupPath(const std::string& path) { return path + ".backup"; }
    // Whether the WAL beside `path` was damaged rather than cut by a kill: a header that fails its
    // checksum, or a broken frame with frames of the same generation after it (a kill only ever leaves
    // the last frame torn). SQLite would silently drop what follows; `why` says what was found.
    static bool WalDamaged(const std::string& path, std::string& why);

    void Checkpoint() override;
    void BeginGroup() override;
    void EndGroup() override;

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void SetInt(const std::string& key, std::int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    bool HasKey(const std::string& key) const override;

private:
    struct Value {
        int type = 0;
        std::int64_t number = 0;
        std::string text;
    };

    SqlitePrefStore(std::string path, sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert);
    // `exclusive` keeps the WAL's index in this process's memory rather than in the -shm file.
    static OpenResult OpenOnce(const std::string& path, Sync sync, bool exclusive, int& rc);

    void put(const std::string& key, Value value);
    // Binds and steps the upsert; false on failure.
    bool upsert(const std::string& key, const Value& value);
    // Writes every unsaved value in one transaction; true when none is left.
    bool flushUnsaved();
    void reportFailure(const std::string& what);
    // The unsaved value of `key` of `type`: nullptr when none; `shadowed` when one of another type.
    const Value* unsaved(const std::string& key, int type, bool& shadowed) const;
    // Steps the select for `key`; returns false when the key is absent or on a read error.
    bool find(const std::string& key) const;

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* select_;
    sqlite3_stmt* upsert_;
    // Values not yet in the file, newest last written; a key found here shadows the file.
    std::map<std::string, Value> unsaved_;
    int groupDepth_ = 0;
    bool groupOnDisk_ = false;  // the open group's transaction holds every write of the group so far
    std::vector<std::pair<std::string, Value>> group_;  // the open group's writes
    bool failing_ = false;                              // a failure was reported and nothing has landed since
};

}  // namespace fw
