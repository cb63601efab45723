#include "backends/OpenPrefStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>
#include <variant>

#include "backends/SqlitePrefStore.h"
#include "engine/Log.h"
#include "engine/MemoryPrefStore.h"

namespace fw {
namespace {

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Renames `path` and its WAL companions to the first free `path.<tag>-<n>`. Returns the new name, or an
// empty string with `error` set when the main file cannot be moved.
std::string moveAside(const std::string& path, std::string& error, const char* tag = "corrupt") {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + "." + tag + "-" + std::to_string(n);
        if (!exists(aside) && !exists(aside + "-wal") && !exists(aside + "-shm")) break;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string from = path + suffix;
        // A stale WAL left beside a fresh file would be replayed into it, so it must go one way or another.
        if (exists(from) && std::rename(from.c_str(), (aside + suffix).c_str()) != 0) unlink(from.c_str());
    }
    return aside;
}

// A new save the disk had no room to create: play goes on in memory, and each safe point tries again to
// create the file, which then takes everything played so far in one group. (Only a save that did not
// exist: one that did holds progress that the run's fresh values must never overwrite.)
class PendingFileStore final : public PrefStore {
public:
    explicit PendingFileStore(std::string path) : path_(std::move(path)) {}

    void SetInt(const std::string& key, std::int32_t value) override { put(key, value); }
    void SetFloat(const std::string& key, float value) override { put(key, value); }
    void SetString(const std::string& key, const std::string& value) override { put(key, value); }
    std::int32_t GetInt(const std::string& key, std::int32_t d) const override {
        return now().GetInt(key, d);
    }
    float GetFloat(const std::string& key, float d) const override { return now().GetFloat(key, d); }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return now().GetString(key, d);
    }
    bool HasKey(const std::string& key) const override { return now().HasKey(key); }
    void BeginGroup() override {
        if (file_) file_->BeginGroup();
    }
    void EndGroup() override {
        if (file_) file_->EndGroup();
    }
    void Checkpoint() override {
        if (!file_) create();
        if (file_) file_->Checkpoint();
    }

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    const PrefStore& now() const { return file_ ? *file_ : static_cast<const PrefStore&>(memory_); }
    template <typename T>
    void put(const std::string& key, const T& value) {
        if (file_) return set(*file_, key, Value(value));
        set(memory_, key, Value(value));
        played_[key] = value;
    }
    static void set(PrefStore& store, const std::string& key, const Value& value) {
        if (auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        if (auto* t = std::get_if<std::string>(&value)) store.SetString(key, *t);
    }
    void create() {
        auto opened = SqlitePrefStore::Open(path_);
        if (!opened.store || !opened.warning.empty()) return;
        {
            PrefGroup all(*opened.store);
            for (const auto& [key, value] : played_) set(*opened.store, key, value);
        }
        Log::Error("prefs: " + path_ + " is created now that there is room; the " +
                   std::to_string(played_.size()) + " values played meanwhile are saved");
        file_ = std::move(opened.store);
        played_.clear();
    }

    std::string path_;
    MemoryPrefStore memory_;
    std::map<std::string, Value> played_;
    std::unique_ptr<PrefStore> file_;
};

std::unique_ptr<PrefStore> memoryFallback(const std::string& why) {
    Log::Error("prefs: " + why + "; settings and progress will not be saved this run");
    return MakeMemoryPrefStore();
}

// Why the opened store must give way to its backup; empty when it need not.
std::string worseThanBackup(const SqlitePrefStore::Identity& store, const SqlitePrefStore::Identity& backup) {
    // A store gets its id at its first safe point, so one without an id predates its own backup.
    if (store.id.empty()) return store.keys == 0 ? "came back empty" : "is older than its backup";
    if (store.id != backup.id) return "holds another save's data";
    if (store.generation < backup.generation) return "is older than its backup";
    return "";
}

// A backup that is not this save's own: the main file, read without its WAL, is another save than the
// backup, so the backup was brought in from elsewhere (when the main file agrees with the backup, it is
// the WAL that came from elsewhere). A main file that has never held its id cannot tell, and is judged
// as before.
bool foreignBackup(const std::string& path, const SqlitePrefStore::Identity& store,
                   const SqlitePrefStore::Identity& backup) {
    if (store.id.empty() || store.id == backup.id) return false;
    const auto main = SqlitePrefStore::ReadMainFile(path);
    return main && !main->id.empty() && main->id != backup.id;
}

}  // namespace

// The store kept. A save whose id lives only in its WAL (never closed since its first safe point) gets
// it into the main file, so that from now on a backup brought in from elsewhere can be told apart from a
// WAL brought in from elsewhere (foreignBackup).
std::unique_ptr<PrefStore> keep(std::unique_ptr<SqlitePrefStore> store, const std::string& path) {
    if (!store->identity().id.empty()) {
        const auto main = SqlitePrefStore::ReadMainFile(path);
        if (!main || main->id.empty()) store->CopyWalIntoMainFile();
    }
    return store;
}

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path) {
    // A file-size limit would otherwise kill the game at the write that crosses it; ignored, the write
    // fails with EFBIG and the store keeps the value in memory, as on a full disk.
    signal(SIGXFSZ, SIG_IGN);
    const std::string backupPath = SqlitePrefStore::BackupPath(path);
    std::string backupError;
    auto backup = SqlitePrefStore::ReadBackup(backupPath, backupError);
    const bool existed = exists(path);

    // Read before SQLite opens the file: opening replays what it can of the WAL and drops the rest.
    std::string walDamage;
    const bool walDamaged = SqlitePrefStore::WalDamaged(path, walDamage);
    const bool walThere = exists(path + "-wal");
    auto first = SqlitePrefStore::Open(path);
    if (first.store && !first.warning.empty()) {
        Log::Error("prefs: " + path + ": " + first.warning +
                   "; the save is kept as it is and the game plays on, keeping changes in memory and " +
                   "writing them once there is room");
    }
    if (first.store && backup && foreignBackup(path, first.store->identity(), *backup)) {
        std::string moveError;
        const std::string aside = moveAside(backupPath, moveError, "foreign");
        Log::Error("prefs: " + backupPath + " belongs to another save; " +
                   (aside.empty() ? "it cannot be moved aside (" + moveError + ")" : "moved it to " + aside) +
                   " and kept " + path + ", which is intact; the next scene change makes a new backup");
        backup.reset();
        backupError = "it belonged to another save";
    }
    std::string damage;
    if (first.store && backup) {
        damage = worseThanBackup(first.store->identity(), *backup);
        if (damage.empty() && walDamaged) {
            Log::Error("prefs: " + path + ": " + walDamage +
                       "; kept what it still holds, newer than its backup " +
                       "(the last moments of play before the game ended may be lost)");
        }
        if (damage.empty()) return keep(std::move(first.store), path);
        // Closing would checkpoint the damaged WAL into the file that is about to be kept as evidence.
        first.store.reset();
    } else if (first.store) {
        const SqlitePrefStore::Identity who = first.store->identity();
        if (walDamaged) {
            Log::Error("prefs: " + path + ": " + walDamage + "; kept what it still holds (" +
                       (backupError == "no backup" ? "there is no backup yet"
                                                   : "its backup is unusable: " + backupError) +
                       ", so recent play may be lost)");
        } else if (existed && who.keys == 0) {
            // The file was there but holds nothing: what it held lived in a WAL that is gone.
            Log::Error("prefs: " + path + " came back empty (" +
                       (walThere ? "its WAL holds nothing it can replay" : "its WAL is missing") +
                       ") and its backup cannot be used (" + backupError +
                       "): the progress it held is lost and the game starts afresh");
        }
        return keep(std::move(first.store), path);
    } else if (!existed && first.status == SqlitePrefStore::OpenStatus::Unavailable) {
        Log::Error("prefs: cannot create " + path + " (" + first.error +
                   "); the game plays on in memory and creates the save at a scene change once it can");
        return std::make_unique<PendingFileStore>(path);
    } else if (first.status != SqlitePrefStore::OpenStatus::Unusable || !exists(path)) {
        // Only a file that is itself bad is moved aside; a locked one probably belongs to another instance.
        return memoryFallback("cannot open " + path + " (" + first.error + ")");
    } else {
        damage = "is corrupt or unreadable (" + first.error + ")";
    }

    std::string moveError;
    const std::string aside = moveAside(path, moveError);
    if (aside.empty()) {
        return memoryFallback(path + " " + damage + " and cannot be moved aside (" + moveError + ")");
    }
    std::string restoreError;
    if (backup && SqlitePrefStore::Restore(backupPath, path, restoreError)) {
        auto restored = SqlitePrefStore::Open(path);
        if (restored.store) {
            Log::Error("prefs: " + path + " " + damage + "; moved it to " + aside +
                       " and restored the last backup (" + backupPath + "), from the last scene change");
            return std::move(restored.store);
        }
        restoreError = restored.error;
    }
    if (!backup) restoreError = backupError;
    if (exists(path)) unlink(path.c_str());
    Log::Error("prefs: " + path + " " + damage + "; moved it to " + aside + " and started a fresh store (" +
               "no usable backup: " + restoreError + ")");
    auto fresh = SqlitePrefStore::Open(path);
    if (fresh.store) return std::move(fresh.store);
    return memoryFallback("cannot create a fresh store at " + path + " (" + fresh.error + ")");
}

}  // namespace fw
