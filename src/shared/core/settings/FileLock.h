#pragma once
#include <QString>

#include <cstdint>

// An exclusive lock on a side file, held for the lifetime of the object. It excludes other processes and
// other threads of this process alike, and the system drops it when its holder dies, so no lock goes stale.
class FileLock final {
public:
    explicit FileLock(const QString& lockFilePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened or locked (folder missing or not writable).
    bool isLocked() const { return locked_; }

private:
    std::intptr_t handle_ = -1;
    bool locked_ = false;
};
