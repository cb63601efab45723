/*
 * Opens the data folder and keeps a non-blocking exclusive flock on that descriptor until the
 * returned object is destroyed.
 */
#include "backends/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fw {

std::unique_ptr<SaveLock> SaveLock::Take(const std::string& dataDir, std::string& error) {
    const int fd = open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + dataDir + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // With LOCK_NB a second game fails at once instead of waiting. The message is built before
    // close, which may change errno.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error =
            errno == EWOULDBLOCK ? "in use" : "cannot lock " + dataDir + " (" + std::strerror(errno) + ")";
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() { close(fd_); }

}  // namespace fw
