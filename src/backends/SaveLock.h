// One running game per save: an exclusive flock on the data folder itself, held for the run. Nothing in
// the folder can be deleted to free it (a lock file could be, and a second game would take a new one),
// and the kernel drops it when the process ends, however it ends, so a crash never leaves the save locked.
#pragma once

#include <memory>
#include <string>

namespace fw {

class SaveLock {
public:
    // The lock, or null with `error` set: "in use" when another process holds it, else why it failed.
    static std::unique_ptr<SaveLock> Take(const std::string& dataDir, std::string& error);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace fw
