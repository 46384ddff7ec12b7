#pragma once
#include <QString>
#include <functional>

// True when the file is a whole favourites database: it opens with the database password, the engine's
// integrity check answers ok, table Fav has the columns the program works with, and every row of it reads.
// Otherwise why says what is wrong. Opens its own short-lived connection, so the favourites connection stays
// as it is. Opening alone is no proof: a copy with a damaged or missing page still opens.
bool IsFavoritesDatabase(const QString& path, QString* why = nullptr);

// Copies source over target through a temporary file in the target's folder renamed into place, so the
// target is either the old file or the complete new one (core/system/WholeFile.h). False with the reason in
// error.
bool CopyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Renames source over target in one step, replacing target when it exists (QFile::rename never replaces).
// Both must lie on one file system. False with the reason in error.
bool RenameReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Proof that a file is what it should be; false with the reason in why.
using FileProof = std::function<bool(const QString& path, QString* why)>;

// Copies source to a temporary file beside target, proves that copy, and only then renames it over target.
// On any failure target is left exactly as it was and the temporary file is gone.
bool CopyProvenReplacing(const QString& source, const QString& target, const FileProof& prove,
                         QString* error = nullptr);
