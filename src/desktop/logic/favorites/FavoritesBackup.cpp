/*
 * Replaces the favourites database with a chosen copy, or writes a backup of it, so that a failure
 * still leaves a readable file in place. A restore proves the candidate, keeps the current file as
 * a safety copy, brings the candidate in through a proven temporary file, reads the result back,
 * and then drops or restores the safety copy.
 */
#include "logic/favorites/FavoritesBackup.h"

#include <QFile>

#include "logic/favorites/FavoritesFile.h"

QString RestoreSafetyCopyName(const QString& favoritesFile)
{
    return favoritesFile + QStringLiteral(".before-restore");
}

FavoritesRestore RestoreFavoritesFile(const QString& chosen, const QString& favoritesFile, QString* error)
{
    QString why;
    if (!IsFavoritesDatabase(chosen, &why)) {
        if (error)
            *error = why;
        return FavoritesRestore::CandidateNotWhole;
    }
    const QString safetyCopy = RestoreSafetyCopyName(favoritesFile);
    const bool hadFavorites = QFile::exists(favoritesFile);
    // Without a safety copy there is nothing to fall back on, so the restore stops before the
    // favourites file is touched.
    if (hadFavorites && !CopyFileReplacing(favoritesFile, safetyCopy, error))
        return FavoritesRestore::NotReplaced;
    if (!CopyProvenReplacing(chosen, favoritesFile, IsFavoritesDatabase, error)) {
        QFile::remove(safetyCopy);
        return FavoritesRestore::NotReplaced;
    }
    // The file now in place is opened and read once more before the old one is let go.
    if (!IsFavoritesDatabase(favoritesFile, &why)) {
        if (error)
            *error = QStringLiteral("the restored file does not read back: %1").arg(why);
        // With no earlier file, the restored file is removed; otherwise the safety copy is renamed
        // back, and if that fails its name is added to error so the favourites can still be found.
        if (!hadFavorites)
            QFile::remove(favoritesFile);
        else if (!RenameReplacing(safetyCopy, favoritesFile) && error)
            *error += QStringLiteral("\n%1").arg(safetyCopy);
        return FavoritesRestore::NotReplaced;
    }
    QFile::remove(safetyCopy);
    return FavoritesRestore::Restored;
}

bool BackupFavoritesFile(const QString& favoritesFile, const QString& target, QString* error)
{
    return CopyProvenReplacing(favoritesFile, target, IsFavoritesDatabase, error);
}
