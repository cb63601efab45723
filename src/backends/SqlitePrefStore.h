// PrefStore backed by one SQLite file in WAL mode. Each Set is its own committed transaction.
//
// Backup: each Checkpoint (a safe point, such as a scene load) raises the store's generation and copies
// the whole file with SQLite's online backup to `path` + ".backup", checked before it replaces the old
// one. The store and its backup carry the same random id, so OpenPrefStore can tell a store that came
// back empty, older than its backup or from another save (a WAL cut or replayed from elsewhere).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/MemoryPrefStore.h"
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
    // The identity of a sound backup file; nullopt with `error` set when it is missing or fails its check.
    static std::optional<Identity> ReadBackup(const std::string& backupPath, std::string& error);
    // Copies the backup file at `from` to a new store at `to` (which must not exist); false with `error`.
    static bool Restore(const std::string& from, const std::string& to, std::string& error);
    static std::string BackupPath(const std::string& path) { return path + ".backup"; }
    // Whether the WAL beside `path` was damaged rather than cut by a kill: a header that fails its
    // checksum, or a broken frame with frames of the same generation after it (a kill only ever leaves
    // the last frame torn). SQLite would silently drop what follows; `why` says what was found.
    static bool WalDamaged(const std::string& path, std::string& why);

    void Checkpoint() override;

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
    SqlitePrefStore(std::string path, sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert);

    // Binds and steps the upsert; `bindValue` binds parameter 3. False (after logging) on failure.
    template <typename BindValue>
    bool write(const std::string& key, int type, BindValue bindValue);
    // Steps the select for `key`; returns false when the key is absent or on a read error.
    bool find(const std::string& key) const;

    std::string path_;
    sqlite3* db_;
    sqlite3_stmt* select_;
    sqlite3_stmt* upsert_;
    // Values whose write failed stay readable for the rest of the run; a key found here shadows the file.
    MemoryPrefStore overlay_;
};

}  // namespace fw
