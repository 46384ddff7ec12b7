#pragma once
#include <QDateTime>
#include <QString>

// A UTC file time (100-ns units since 1601-01-01) as a local date-time.
QDateTime FileTimeToLocalDateTime(quint64 fileTime);
// "yyyy-mm-dd hh:mm:ss", local time, 24-hour clock.
QString FormatTimestamp(const QDateTime& local);
// The file's birth time where the file system records it, else its modification time, as FormatTimestamp;
// "" for a path that matches no file.
QString GetFileCreateTimeText(const QString& path);
