#pragma once
#include <QString>

// Backup and restore of the favourites database file. The favourites connection must be closed while either
// runs, so the file is not in use.

enum class FavoritesRestore {
    Restored,
    CandidateNotWhole,  // the chosen file is no whole favourites database; nothing was touched
    NotReplaced,        // writing failed; the current favourites are as they were
};

// Replaces the favourites file with the chosen database. The chosen file is proven whole first; the current
// file is kept as a safety copy beside it until the restored file has been opened and read back, and put back
// when that fails. error says why when the result is not Restored.
[[nodiscard]] FavoritesRestore RestoreFavoritesFile(const QString& chosen, const QString& favoritesFile,
                                                    QString* error);

// Writes a copy of the favourites file to target, replacing target only with a copy that reads back whole.
// False with the reason in error; an older file at target then stays as it was.
[[nodiscard]] bool BackupFavoritesFile(const QString& favoritesFile, const QString& target, QString* error);

// The name of the safety copy kept while a restore runs; left behind only when the program was stopped in the
// middle, so the user's favourites can still be found there.
QString RestoreSafetyCopyName(const QString& favoritesFile);
