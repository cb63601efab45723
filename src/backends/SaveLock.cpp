/*
 * Tries for the lock without waiting; the returned object owns the descriptor, and closing it in
 * the destructor releases the lock.
 */
#include "backends/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fw {

std::unique_ptr<SaveLock> SaveLock::Take(const std::string& dataDir, std::string& error) {
    const std::string path = dataDir + "/prefs.lock";
    // Without O_CLOEXEC a program started by the game could inherit the descriptor and keep the
    // lock after the game ends.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "in use" : "cannot lock " + path + " (" + std::strerror(errno) + ")";
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

SaveLock::~SaveLock() { close(fd_); }

}  // namespace fw
