#include "engine/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/WebLink.h"

extern char** environ;

namespace fw {

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebLink(url)) {
        Log::Debug("link not opened: only http and https links are");
        return false;
    }
    return Launch(url);
}

bool NullUrlOpener::Launch(const std::string&) {
    Log::Debug("link not opened: no opener on this platform");
    return false;
}

bool SpawnUrlOpener::Launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser build opens links with its own opener.
    Log::Error("cannot start " + program_ + " for " + url + ": no processes here");
    return false;
#else
    std::string program = program_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Error("cannot start " + program_ + ": " + std::strerror(rc));
        return false;
    }
    // Reaped off the main thread: the opener may take its time, and the game must not wait for it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

bool RecordingUrlOpener::Launch(const std::string& url) {
    opened.push_back(url);
    return true;
}

UrlOpener& Urls() { return InstalledOr<NullUrlOpener>(&Services::urlOpener); }

}  // namespace fw
