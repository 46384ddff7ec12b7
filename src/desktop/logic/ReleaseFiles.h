#pragma once
#include <QByteArray>
#include <QString>

// The update folder holds files that are run later. Whatever lands there has been checked first, and nobody
// but the user running this program may change it between its check and its start.

// Restricts the folder to its owner (no one else may list, add, rename or remove entries). False when that
// is impossible, for instance because the folder belongs to someone else.
[[nodiscard]] bool MakeFolderPrivate(const QString& folder);

// Replaces the file at path with data, whole or not at all; the new file can be read and written by its owner
// only and is never executable: only ApproveProgram makes a file runnable.
[[nodiscard]] bool StoreReleaseFile(const QString& path, const QByteArray& data);

// Streams relativePath from the portal, else the mirror, into the file at path, which is replaced (as by
// StoreReleaseFile) only by exactly size bytes whose SHA-256 digest is sha256Hex. An answer longer than size
// is given up as it arrives, so no answer costs more than a small buffer of memory. False, with the file as
// it was, otherwise.
[[nodiscard]] bool DownloadReleaseFile(const QString& relativePath, qint64 size, const QByteArray& sha256Hex,
                                       const QString& path);

// Reads the file at path and, when its bytes have the SHA-256 digest sha256Hex, makes that same file
// executable by its owner. False, with the file removed, when the bytes differ; false when the file is
// missing or its folder is not private.
[[nodiscard]] bool ApproveProgram(const QString& path, const QByteArray& sha256Hex);
