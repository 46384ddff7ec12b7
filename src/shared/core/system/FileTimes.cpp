/*
 * Converts file times to local date-times and formats them; GetFileCreateTimeText sends a file's
 * birth time through the file-time form and back before formatting.
 */
#include "core/system/FileTimes.h"

#include "core/system/FileBirthTime.h"

namespace {
// 100-ns intervals between 1601-01-01 and 1970-01-01 (UTC).
constexpr quint64 FileTimeEpochOffset = 116444736000000000ULL;
constexpr quint64 FileTimeTicksPerMs = 10000ULL;
}  // namespace

QDateTime FileTimeToLocalDateTime(quint64 fileTime)
{
    // Split on the epoch so the unsigned subtraction never wraps: times before 1970 give a
    // negative millisecond count, and ticks below a millisecond are dropped.
    const qint64 msSinceEpoch =
        fileTime >= FileTimeEpochOffset
            ? static_cast<qint64>((fileTime - FileTimeEpochOffset) / FileTimeTicksPerMs)
            : -static_cast<qint64>((FileTimeEpochOffset - fileTime) / FileTimeTicksPerMs);
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toLocalTime();
}

QString FormatTimestamp(const QDateTime& local)
{
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString GetFileCreateTimeText(const QString& path)
{
    const QDateTime created = FileBirthTimeOrModified(path);
    if (!created.isValid())
        return QString();
    return FormatTimestamp(FileTimeToLocalDateTime(DateTimeToFileTime(created)));
}
