/*
 * Picks the folder for saved data from the environment, then the user database, then the working
 * directory, and creates it.
 */
#include "engine/PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace fw {

std::string DefaultDataDir() {
    std::string base;
    // The XDG base-directory rules say relative values are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An empty HOME counts as unset.
        if (!home || !home[0]) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        base = std::string(home && home[0] ? home : ".") + "/.local/share";
    }
    const std::string dir = base + "/fangwood";
    std::error_code ec;
    // This overload reports failure through `ec` instead of throwing; the path is returned even
    // then.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("prefs: cannot create data folder " + dir + " (" + ec.message() + ")");
    return dir;
}

}  // namespace fw
