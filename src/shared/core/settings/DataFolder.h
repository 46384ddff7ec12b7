#pragma once
#include <QString>

// Where the program keeps what it writes. A portable folder (a copied build/app, a folder on a USB stick)
// keeps everything next to the executable. An installed copy's folder belongs to the package manager and
// is not the user's to write, so each user gets a folder of their own, filled once from the shipped data.

// Shipped in the program folder of an installed copy: its data always lives in the user's folder, even for
// an administrator who could write into the program folder (that folder is the package manager's).
inline constexpr char InstalledMarkerName[] = "per-user-data";

// The user's own data folder with a trailing "/": "nimbo-desktop/" under the system's folder for
// application data ($XDG_DATA_HOME, else ~/.local/share, on Linux; the local application data on Windows).
QString UserDataFolder();

// The data folder for a program living in programFolder: programFolder itself when it is writable and not
// marked as installed, else userDataFolder. Both programs decide the same way, so they share config.ini.
QString ChooseDataFolder(const QString& programFolder, bool programFolderWritable,
                         const QString& userDataFolder);

// Why the user's data folder must not be used, or "" when it may: a folder that is a symbolic link, or that
// belongs to another user, could hand the program's files (its settings, the favourites, what the updater
// runs) to someone else, so it is refused as ssh refuses such a folder. A folder that does not exist yet is
// fine: it is made for the user.
QString UserDataFolderRefusal(const QString& dataFolder);

// Creates dataFolder (for its owner alone, as is its toolimgs/) and copies into it what a user starts with:
// config.ini, Search.db, Favorites.db (the shipped, empty one) and, when toolimgs/ is new, the shipped tool
// pictures. A file the user already has is never touched, and a file the program folder does not ship is left
// out, so this is cheap to call at every start and completes a folder another start left half filled. Each
// file arrives whole or not at all. App.db stays behind: it is only read, from the program folder, so a new
// package brings its entries to every user. False with a message naming the file or folder when something
// could not be made.
bool FillDataFolder(const QString& programFolder, const QString& dataFolder, QString& error);
