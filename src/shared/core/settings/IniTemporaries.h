#pragma once
#include <QString>

// A write of a profile file stores the whole new text in a temporary "<file name>.XXXXXX" (six ASCII letters)
// next to the file and renames it over the file. A writer killed in between leaves its temporary behind, one
// more each time, in the application folder.

// How old a temporary must be before it counts as left behind.
inline constexpr int StaleIniTemporaryAgeSeconds = 10;

// Removes the temporaries that killed writes of iniFilePath left next to it, and returns how many it removed.
// Only regular files named exactly like our temporaries of that file are candidates, and they are removed
// only while this process holds the file's writers' lock (no writer of ours is in the middle of a write then)
// and only when they are older than StaleIniTemporaryAgeSeconds. A lock busy right now leaves everything for
// the next start. Nothing is created or locked when there is nothing to remove.
int RemoveStaleIniTemporaries(const QString& iniFilePath);

// The same for the profile files the programs write in the application folder: config.ini and Search.db.
// Both programs call it at start.
void RemoveStaleSettingsTemporaries(const QString& appFolder);
