#pragma once
#include <QString>

// The application folder for data, always with a trailing "/": config.ini, Favorites.db, Search.db, toolimgs/
// and Update/ are addressed relative to it. It is the program folder when that is writable (a portable copy),
// else the user's own folder, filled from the shipped data on first use (core/settings/DataFolder.h).
QString GetAppPath();

// Why the user's data folder must not be used (see UserDataFolderRefusal), or "" when it may. Both programs
// ask before they touch anything in it, and end with this message when it is not "".
QString DataFolderRefusal();

// The program folder, always with a trailing "/": the folder of the running executable, holding both
// programs, lib/, skin/ and the read-only App.db.
QString GetProgramPath();

// Tests point both folders at a temporary copy; an empty text returns to the executable's folder.
void SetAppPathOverride(const QString& folder);
