/*
 * Checks the autostart entry the platform layer writes under XDG_CONFIG_HOME. init points that
 * variable at a fresh temporary folder and cleanup puts the saved value back, so every entry lands
 * in autostart/Nimbo桌面.desktop inside the test's own folder. The tests drive SetAutoRun,
 * RemoveAutoRun and the platform's WriteAutostartCommand and ReadAutostartCommand. They then read
 * the file's bytes, or compare its inode and nanosecond modification time, to tell whether it was
 * rewritten. Failures are expected as NimboError with exact messages, one of them on a small disk
 * that the test fills.
 */
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/Conversion.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"
#include "support/SmallDisk.h"

namespace {

// Identifies one version of a file by inode and modification time in nanoseconds; the default {0,
// 0} stands for a file that could not be read.
struct Stamp {
    qint64 inode = 0;
    qint64 mtimeNs = 0;
    bool operator==(const Stamp& o) const { return inode == o.inode && mtimeNs == o.mtimeNs; }
};

// Joins seconds and nanoseconds into one count, e.g. tv_sec 10 and tv_nsec 5 give 10000000005.
Stamp StampOf(const QString& path)
{
    struct stat st {};
    // A missing file yields {0, 0}, so two missing files compare equal; callers check the inode is
    // non-zero before relying on a match.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {static_cast<qint64>(st.st_ino),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Sets the file's modification time an hour back, so a rewrite shows in it however soon it comes.
bool AgeFile(const QString& path)
{
    QFile file(path);
    // The file is opened only to get a handle, because setFileTime works on an open file;
    // read-only is enough and leaves the content untouched.
    return file.open(QIODevice::ReadOnly) &&
           file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestAutostart final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setAutoRunWritesOnce();
    void movedExecutableIsRewritten();
    void entryFormat();
    void commandRoundTrip_data();
    void commandRoundTrip();
    void handEditedEntryIsReplaced();
    void removeAutoRun();
    void unwritableFolderRaises();
    void fullDiskKeepsTheEntryAndRaises();

private:
    // Must match the folder init sets as XDG_CONFIG_HOME, because the tests read and write the
    // entry here directly.
    QString entryPath() const { return dir_->path() + QStringLiteral("/autostart/Nimbo桌面.desktop"); }
    // Held by pointer so that each init replaces the previous folder with a new, empty one.
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray savedConfigHome_;
};

void TestAutostart::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Saved before the override so that cleanup can put it back after every test.
    savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->path()));
}

void TestAutostart::cleanup()
{
    qputenv("XDG_CONFIG_HOME", savedConfigHome_);
}

void TestAutostart::setAutoRunWritesOnce()
{
    // The fresh folder has no entry yet, so the command reads as empty.
    QCOMPARE(platform::ReadAutostartCommand(), QString());
    SetAutoRun();
    QCOMPARE(platform::ReadAutostartCommand(), QCoreApplication::applicationFilePath());
    // A rewrite would show in the modification time and, being atomic, in the inode.
    QVERIFY(AgeFile(entryPath()));
    // The entry was aged first, so any rewrite would move its time forward even within the file
    // system's time resolution.
    const Stamp first = StampOf(entryPath());
    QVERIFY(first.inode != 0);
    SetAutoRun();
    // Both fields still match, so the second SetAutoRun left the existing file alone.
    QVERIFY(StampOf(entryPath()) == first);
}

void TestAutostart::movedExecutableIsRewritten()
{
    // As registered by the same program from its old folder.
    platform::WriteAutostartCommand(QStringLiteral("/old/place/DesktopNimbo"));
    QVERIFY(AgeFile(entryPath()));
    const Stamp old = StampOf(entryPath());
    SetAutoRun();
    QCOMPARE(platform::ReadAutostartCommand(), QCoreApplication::applicationFilePath());
    // The stored path differs from this program's, so the entry must have been rewritten.
    QVERIFY(!(StampOf(entryPath()) == old));
}

void TestAutostart::entryFormat()
{
    platform::WriteAutostartCommand(QStringLiteral("/opt/nimbo/DesktopNimbo"));
    const QString text = QString::fromUtf8(ReadAll(entryPath()));
    QVERIFY2(text.startsWith(QLatin1String("[Desktop Entry]\n")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("\nType=Application\n")));
    QVERIFY(text.contains(QStringLiteral("\nName=Nimbo桌面\n")));
    QVERIFY(text.contains(QLatin1String("\nExec=/opt/nimbo/DesktopNimbo\n")));  // unquoted: nothing to quote

    // A blank in the path makes the Exec value quoted.
    platform::WriteAutostartCommand(QStringLiteral("/home/u/my apps/DesktopNimbo"));
    QVERIFY(QString::fromUtf8(ReadAll(entryPath()))
                .contains(QLatin1String("\nExec=\"/home/u/my apps/DesktopNimbo\"\n")));
}

void TestAutostart::commandRoundTrip_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("plain") << "/opt/nimbo/DesktopNimbo";
    QTest::newRow("blank") << "/home/u/Nimbo 桌面/DesktopNimbo";
    QTest::newRow("percent") << "/home/u/100%/DesktopNimbo";
    // Each row holds characters that the Exec value has to quote or escape for the read-back to
    // give the same path.
    QTest::newRow("quote dollar backtick") << "/tmp/a\"b$c`d/DesktopNimbo";
    QTest::newRow("backslash") << "/tmp/back\\slash/DesktopNimbo";
    QTest::newRow("apostrophe and semicolon") << "/tmp/it's;here/DesktopNimbo";
}

void TestAutostart::commandRoundTrip()
{
    QFETCH(QString, program);
    platform::WriteAutostartCommand(program);
    // Whatever WriteAutostartCommand encodes, ReadAutostartCommand must decode to the exact input.
    QCOMPARE(platform::ReadAutostartCommand(), program);
}

void TestAutostart::handEditedEntryIsReplaced()
{
    // An entry with arguments never equals the bare path, so SetAutoRun puts the plain command back.
    QVERIFY(QDir().mkpath(dir_->path() + QStringLiteral("/autostart")));
    QFile file(entryPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Exec holds this program's path followed by an argument, so the stored command differs from
    // the bare path.
    file.write(("[Desktop Entry]\nType=Application\nExec=" + QCoreApplication::applicationFilePath() +
                " --minimized\n")
                   .toUtf8());
    file.close();
    SetAutoRun();
    QCOMPARE(platform::ReadAutostartCommand(), QCoreApplication::applicationFilePath());
}

void TestAutostart::removeAutoRun()
{
    RemoveAutoRun();  // nothing registered: no error
    SetAutoRun();
    QVERIFY(QFile::exists(entryPath()));
    RemoveAutoRun();
    QVERIFY(!QFile::exists(entryPath()));
    QCOMPARE(platform::ReadAutostartCommand(), QString());
}

void TestAutostart::unwritableFolderRaises()
{
    // The autostart folder's place is taken by a file: the entry cannot be written.
    QFile blocker(dir_->path() + QStringLiteral("/autostart"));
    // A plain file named autostart blocks the folder from being created.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        SetAutoRun();
        QFAIL("no error raised");
    } catch (const NimboError& error) {
        // The exact wording is checked, including the entry's display name.
        QCOMPARE(error.message(), QStringLiteral("Failed to set data for 'Nimbo桌面'"));
    }
}

void TestAutostart::fullDiskKeepsTheEntryAndRaises()
{
    // The executable moved, so its entry is rewritten; the disk that holds the entry is full.
    NIMBO_SMALL_DISK(disk);
    // Overrides init's folder for this test only; cleanup still restores the value saved before
    // init.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(disk.path()));
    const QString entry = disk.filePath(QStringLiteral("autostart/Nimbo桌面.desktop"));
    platform::WriteAutostartCommand(QStringLiteral("/old/place/DesktopNimbo"));
    const QByteArray old = ReadAll(entry);
    // The entry exists before the disk is filled, so the failing SetAutoRun has content it could
    // damage.
    QVERIFY(!old.isEmpty());
    QVERIFY(disk.fill());

    try {
        SetAutoRun();
        QFAIL("the write passed for done");
    } catch (const NimboError& error) {
        // The message names the entry path with native separators.
        QCOMPARE(error.message(),
                 QStringLiteral("磁盘空间不足，未能保存 ") + QDir::toNativeSeparators(entry));
    }
    // The failed rewrite must leave the earlier bytes in place, so the old command still reads
    // back.
    QCOMPARE(ReadAll(entry), old);
    QCOMPARE(platform::ReadAutostartCommand(), QStringLiteral("/old/place/DesktopNimbo"));
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "test_autostart.moc"
