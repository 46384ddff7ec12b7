#pragma once
#include <QString>

// True when this process may create files in folder. A read-only mount, a folder of another user and a
// folder that does not exist count as not writable. Nothing is created to find out.
bool IsFolderWritable(const QString& folder);

// True when path (a file or folder, not followed when it is a link) belongs to the user this process runs as.
// Where the system keeps no owner in the usual way (Windows), access lists decide and this is true.
bool IsOwnedByUser(const QString& path);

// From now on, files and folders this process makes are its user's alone (0600 and 0700 on POSIX systems),
// for a program whose data lives in the user's own folder. Where access lists decide (Windows), the folder's
// inherited list already does this, and nothing changes.
void KeepNewFilesPrivate();
