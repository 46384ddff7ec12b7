// Helper of the concurrency test, run as separate processes the way DesktopNimbo and Webkiosk share
// config.ini.
//   ini_writer write <file> <prefix> <count>  - stores [Tools] <prefix><i>=v<i> for i = 0 .. count-1, in
//   order ini_writer watch <file> <prefixes> <count> - reads the file over and over until every writer's keys
//   are
//                                               present; fails on any read that shows a broken or shrunken
//                                               file
//   ini_writer hold <file> <ms>                - takes the writers' lock of the file, prints "held" and keeps
//                                               it for ms milliseconds, as a writer that hangs does
#include "core/settings/Conversion.h"
#include "core/settings/FileLock.h"
#include "core/settings/IniFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return 1;
}

int Write(const QString& file, const QString& prefix, int count)
{
    try {
        for (int i = 0; i < count; ++i)
            WriteIniValue(QStringLiteral("Tools"), prefix + QString::number(i), QStringLiteral("v%1").arg(i),
                          file);
    } catch (const NimboError& error) {
        return Fail(error.message());
    }
    return 0;
}

// Each writer stores its keys in order and no write may be lost, so at any moment the keys of one writer
// present in the file are exactly 0 .. n-1, and n never goes down.
int Watch(const QString& file, const QString& prefixes, int count)
{
    static const QRegularExpression keyLine(QStringLiteral("^([a-z])(\\d+)=v(\\d+)$"));
    QHash<QChar, int> seen;
    bool existed = false;
    int reads = 0;
    const QDeadlineTimer deadline(60000);
    for (;;) {
        if (deadline.hasExpired())
            return Fail(QStringLiteral("timed out after %1 reads").arg(reads));
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            if (existed)
                return Fail(QStringLiteral("the file vanished"));
            continue;
        }
        existed = true;
        ++reads;
        const QByteArray text = in.readAll();
        if (!text.startsWith("[Tools]\r\n") || !text.endsWith("\r\n"))
            return Fail(QStringLiteral("broken file: ") + QString::fromLatin1(text.left(200)));
        QHash<QChar, QList<int>> indexes;
        QList<QByteArray> lines = text.sliced(9).split('\n');
        lines.removeLast();  // after the final line break
        for (const QByteArray& raw : lines) {
            const QString line = QString::fromLatin1(raw.endsWith('\r') ? raw.chopped(1) : raw);
            const auto match = keyLine.match(line);
            if (raw.isEmpty() || !raw.endsWith('\r') || !match.hasMatch() ||
                match.captured(2) != match.captured(3))
                return Fail(QStringLiteral("broken line: ") + line);
            indexes[match.captured(1)[0]].append(match.captured(2).toInt());
        }
        bool complete = true;
        for (const QChar prefix : prefixes) {
            const QList<int>& present = indexes.value(prefix);
            for (int i = 0; i < present.size(); ++i) {
                if (present[i] != i)
                    return Fail(QStringLiteral("%1: key %2 lost or out of order").arg(prefix).arg(i));
            }
            if (present.size() < seen.value(prefix))
                return Fail(QStringLiteral("%1: keys went from %2 to %3")
                                .arg(prefix)
                                .arg(seen.value(prefix))
                                .arg(present.size()));
            seen[prefix] = int(present.size());
            // The value routine agrees with the raw bytes.
            if (!present.isEmpty()) {
                const QString last = QString::number(present.size() - 1);
                if (ReadIniValue(QStringLiteral("TOOLS"), prefix + last, file) != u'v' + last)
                    return Fail(QStringLiteral("%1%2 unreadable").arg(prefix).arg(last));
            }
            complete = complete && present.size() == count;
        }
        if (complete) {
            std::printf("%d reads\n", reads);
            return 0;
        }
    }
}

int Hold(const QString& file, int ms)
{
    const FileLock lock(file + QStringLiteral(".lock"), 0);
    if (!lock.isLocked())
        return Fail(QStringLiteral("lock not taken"));
    std::printf("held\n");
    std::fflush(stdout);
    QThread::msleep(static_cast<unsigned long>(ms));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("write"))
        return Write(args[2], args[3], args[4].toInt());
    if (args.size() == 5 && args[1] == QLatin1String("watch"))
        return Watch(args[2], args[3], args[4].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("hold"))
        return Hold(args[2], args[3].toInt());
    return Fail(
        QStringLiteral("usage: ini_writer write|watch <file> <prefix(es)> <count> | hold <file> <ms>"));
}
