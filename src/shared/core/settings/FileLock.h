#pragma once
#include <QString>

#include <cstdint>

// An exclusive lock on a side file, held for the lifetime of the object. It excludes other processes and
// other threads of this process alike, and the system drops it when its holder dies, so no lock goes stale.
class FileLock final {
public:
    // How long a writer waits for a holder before giving up; a holder that hangs longer costs one failed
    // write instead of a frozen program.
    static constexpr int DefaultWaitMs = 5000;

    explicit FileLock(const QString& lockFilePath, int waitMs = DefaultWaitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the lock file could not be opened (folder missing or not writable) or another holder kept it
    // for the whole wait.
    bool isLocked() const { return locked_; }

private:
    std::intptr_t handle_ = -1;
    bool locked_ = false;
};
