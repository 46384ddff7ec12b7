#pragma once
#include <QString>

class QFileDevice;

// What "nobody but this user" means for files on this system; one source per system, chosen in CMake.
// OwnerOnlyPosix.cpp works with the owner permissions. OwnerOnlyWindows.cpp leaves both answers to the access
// control a folder inherits (a per-user installation lives in the user's profile), which Qt does not manage.

// Restricts an existing folder so that only its owner may list, add, rename or remove entries; false when
// that is impossible (the folder belongs to someone else, or its file system keeps no owner permissions).
[[nodiscard]] bool RestrictFolderToOwner(const QString& folder);

// Whether nobody but the owner may write to the open file.
[[nodiscard]] bool OnlyOwnerMayWrite(const QFileDevice& file);
