#pragma once
#include <QDateTime>
#include <QString>

// When the file came into being: its birth time where the file system records one (statx on Linux, the
// creation time on Windows), else its last modification. Invalid for a path that matches no file.
QDateTime FileBirthTimeOrModified(const QString& path);

// A date-time as a UTC file time (100-ns units since 1601-01-01).
quint64 DateTimeToFileTime(const QDateTime& time);
