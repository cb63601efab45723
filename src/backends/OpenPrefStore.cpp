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
#include <system_error>

#include "backends/SqlitePrefStore.h"
#include "engine/Log.h"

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
        if (damage.empty()) return std::move(first.store);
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
        return std::move(first.store);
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
