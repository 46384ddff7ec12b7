#include "core/system/FileBirthTime.h"

#include <QFileInfo>

QDateTime FileBirthTimeOrModified(const QString& path)
{
    // QFileInfo asks statx for the birth time on Linux and GetFileTime on Windows; file systems that do
    // not record one give an invalid time, and then the modification time is the best we have.
    const QFileInfo info(path);
    if (!info.exists())
        return QDateTime();
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

quint64 DateTimeToFileTime(const QDateTime& time)
{
    constexpr qint64 epochOffset = 116444736000000000LL;
    return static_cast<quint64>(time.toMSecsSinceEpoch() * 10000LL + epochOffset);
}
