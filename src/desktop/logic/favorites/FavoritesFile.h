#pragma once
#include <QString>

// True when the file opens with the database password and holds table Fav; otherwise why says what is wrong.
// Opens its own short-lived connection, so the favourites connection stays as it is.
bool IsFavoritesDatabase(const QString& path, QString* why = nullptr);

// Copies source over target through a temporary file in the target's folder renamed into place, so the
// target is either the old file or the complete new one. False with the reason in error.
bool CopyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);
