#include "support/SmallDisk.h"

#include <QFile>
#include <QProcess>

namespace testing {
namespace {

// Runs a mount tool; "" when it ran and succeeded, else what went wrong.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(10000))
        return QStringLiteral("%1 did not run: %2").arg(program, process.errorString());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(program, QString::fromLocal8Bit(process.readAll()).trimmed());
    return {};
}

}  // namespace

SmallDisk::SmallDisk(int kilobytes)
{
    if (!folder_.isValid()) {
        whyNot_ = QStringLiteral("no temporary folder to mount on");
        return;
    }
    const QString error =
        Run(QStringLiteral("mount"),
            {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
             QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), folder_.path()});
    if (!error.isEmpty()) {
        whyNot_ = QStringLiteral("a small tmpfs cannot be mounted here (needs root): %1").arg(error);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (!mounted_)
        return;
    // A file a failed test still holds open keeps the mount busy: it is then detached now and goes once the
    // file is closed.
    if (!Run(QStringLiteral("umount"), {folder_.path()}).isEmpty())
        Run(QStringLiteral("umount"), {QStringLiteral("-l"), folder_.path()});
}

bool SmallDisk::fill()
{
    QFile filler(filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    // Big pieces first, then single bytes for the last partial page.
    for (const qint64 piece : {qint64(4096), qint64(1)}) {
        const QByteArray bytes(piece, 'f');
        while (filler.write(bytes) == piece) {
        }
    }
    filler.close();
    QFile probe(filePath(QStringLiteral("probe")));
    const bool full = probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) != 1;
    probe.close();
    probe.remove();
    return full;
}

}  // namespace testing
