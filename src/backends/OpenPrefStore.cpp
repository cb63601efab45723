#include "backends/OpenPrefStore.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Renames `path` and its WAL companions to the first free `path.corrupt-<n>`. Returns the new name, or an
// empty string with `error` set when the main file cannot be moved.
std::string moveAside(const std::string& path, std::string& error) {
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".corrupt-" + std::to_string(n);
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

}  // namespace

std::unique_ptr<PrefStore> OpenPrefStore(const std::string& path) {
    auto first = SqlitePrefStore::Open(path);
    if (first.store) return std::move(first.store);
    // Only a file that is itself bad is moved aside; a locked one probably belongs to another instance.
    if (first.status != SqlitePrefStore::OpenStatus::Unusable || !exists(path)) {
        return memoryFallback("cannot open " + path + " (" + first.error + ")");
    }

    std::string moveError;
    const std::string aside = moveAside(path, moveError);
    if (aside.empty()) {
        return memoryFallback(path + " is corrupt or unreadable (" + first.error +
                              ") and cannot be moved aside (" + moveError + ")");
    }
    Log::Error("prefs: " + path + " is corrupt or unreadable (" + first.error + "); moved it to " + aside +
               " and started a fresh store");
    auto fresh = SqlitePrefStore::Open(path);
    if (fresh.store) return std::move(fresh.store);
    return memoryFallback("cannot create a fresh store at " + path + " (" + fresh.error + ")");
}

}  // namespace fw
