#pragma once
// The guard file and the wake socket in plain C library calls, shared by the program's entry (which runs
// before any Qt library is loaded) and by InstanceGuard and the wakes of Platform.h.
#include <cstddef>

namespace platform::entry {

// AcquireGuardFile's answer when another process holds the guard.
constexpr int GuardTaken = -2;

// The per-user runtime folder, as RuntimeFolder() of Platform.h: $XDG_RUNTIME_DIR when it names a folder by
// an absolute path, else a private /tmp/nimbo-<uid>. False when there is none.
bool RuntimeFolderPath(char* out, std::size_t size);

// Takes the flock() on the guard file at path, waiting at most waitMs: the descriptor that now holds it,
// GuardTaken, or -1 when no guard can be had at all (the caller then runs without one).
int AcquireGuardFile(const char* path, int waitMs);

// One byte to the wake socket at path, without waiting. False only when nobody listens there.
bool SendWakeTo(const char* path);

// Binds the wake socket at path, taking over a leftover of a copy that is gone; the descriptor or -1.
int BindWakeSocket(const char* path);

}  // namespace platform::entry
