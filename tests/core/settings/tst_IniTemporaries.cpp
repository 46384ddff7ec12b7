/*
 * Tests the clean-up of leftover temporary files next to settings files.
 * RemoveStaleSettingsTemporaries is given a folder, and RemoveStaleIniTemporaries is given one
 * file and returns how many it removed. CreateFile makes files with a back-dated modification
 * time, which lets the rows place a file on either side of StaleIniTemporaryAgeSeconds. Per the
 * rows, a file is removed only if its name is the settings file's name, a dot and six ASCII
 * letters, it is a regular file, it is old enough, and no writer holds that file's lock. The
 * settings file itself must stay byte for byte.
 */
#include "core/settings/FileLock.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniTemporaries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The contents of config.ini, checked as unchanged after each clean-up.
const QByteArray settings = "[Tools]\r\nItemCount=1\r\n";

// Returns false on any open, short-write or flush failure; an age of zero leaves the time as it
// is.
bool CreateFile(const QString& path, const QByteArray& bytes, int ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // Flushed first: data written after the time is set would set it to now again.
    return ageSeconds == 0 || file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                               QFileDevice::FileModificationTime);
}

}  // namespace

class TestIniTemporaries final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void removesOnlyStaleTemporaries_data();
    void removesOnlyStaleTemporaries();
    void keepsTemporariesWhileAWriterHoldsTheLock();
    void nothingToRemoveTouchesNothing();
    void writesLeaveNothingToRemove();

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestIniTemporaries::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestIniTemporaries::removesOnlyStaleTemporaries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");  // a folder of that name instead of a file
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");

    // One hour back, well past the age the cut-off rows test around.
    const int stale = 3600;
    QTest::newRow("stale temporary of config.ini") << "config.ini.QdWxeR" << false << stale << true;
    QTest::newRow("stale temporary of Search.db") << "Search.db.POWzbE" << false << stale << true;
    QTest::newRow("all upper case") << "config.ini.ABCDEF" << false << stale << true;
    // Margins of two and three seconds keep these rows stable while the clock moves between
    // creating the file and checking it.
    QTest::newRow("just past the age")
        << "config.ini.QdWxeR" << false << StaleIniTemporaryAgeSeconds + 2 << true;
    QTest::newRow("not yet old enough")
        << "config.ini.QdWxeR" << false << StaleIniTemporaryAgeSeconds - 3 << false;
    QTest::newRow("fresh temporary") << "config.ini.QdWxeR" << false << 0 << false;
    // The rows from here on keep files whose suffix is not exactly six ASCII letters, whose base
    // name differs even in case, or which are folders.
    QTest::newRow("the lock file") << "config.ini.lock" << false << stale << false;
    QTest::newRow("a backup") << "config.ini.bak" << false << stale << false;
    QTest::newRow("a backup named with six letters") << "config.ini.backup" << false << stale << false;
    QTest::newRow("seven letters") << "config.ini.QdWxeRt" << false << stale << false;
    QTest::newRow("five letters") << "config.ini.QdWxe" << false << stale << false;
    QTest::newRow("a digit") << "config.ini.QdW1eR" << false << stale << false;
    QTest::newRow("non-ASCII letter") << QString::fromUtf8("config.ini.QdWxeÄ") << false << stale << false;
    QTest::newRow("another file's temporary") << "other.ini.ABCDEF" << false << stale << false;
    QTest::newRow("longer name") << "myconfig.ini.QdWxeR" << false << stale << false;
    QTest::newRow("name in other case") << "Config.ini.QdWxeR" << false << stale << false;
    QTest::newRow("another extension") << "config.ini.QdWxeR.tmp" << false << stale << false;
    QTest::newRow("a folder") << "config.ini.QdWxeR" << true << stale << false;
}

void TestIniTemporaries::removesOnlyStaleTemporaries()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    const QString config = dir_->filePath(QStringLiteral("config.ini"));
    // The settings file is old too, and it must never be taken for a temporary.
    QVERIFY(CreateFile(config, settings, 3600));
    const QString path = dir_->filePath(name);
    if (folder)
        QVERIFY(QDir(dir_->path()).mkdir(name));
    else
        QVERIFY(CreateFile(path, "[Tools]\r\nItem", ageSeconds));

    RemoveStaleSettingsTemporaries(dir_->path());

    QCOMPARE(QFileInfo::exists(path), !removed);
    QFile file(config);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), settings);
}

// A writer in the middle of a write holds the lock; its temporary is in use, however old its time stamp.
void TestIniTemporaries::keepsTemporariesWhileAWriterHoldsTheLock()
{
    const QString config = dir_->filePath(QStringLiteral("config.ini"));
    const QString temporary = config + QStringLiteral(".QdWxeR");
    QVERIFY(CreateFile(temporary, "[Tools]\r\n", 3600));
    {
        // A wait of 0 takes the lock without waiting; it is held until the block ends.
        const FileLock writer(IniLockPath(config), 0);
        QVERIFY(writer.isLocked());
        // While the lock is held, the one-hour-old temporary counts as in use, so nothing is
        // removed.
        QCOMPARE(RemoveStaleIniTemporaries(config), 0);
        QVERIFY(QFileInfo::exists(temporary));
    }
    // With the lock released, the same file is stale and is removed.
    QCOMPARE(RemoveStaleIniTemporaries(config), 1);
    QVERIFY(!QFileInfo::exists(temporary));
}

// A start with nothing to clean creates no lock file, so a folder the user cannot write stays untouched.
void TestIniTemporaries::nothingToRemoveTouchesNothing()
{
    // A backup is not a candidate, so the folder has nothing to clean and must gain no lock file.
    QVERIFY(CreateFile(dir_->filePath(QStringLiteral("config.ini.bak")), settings, 3600));
    RemoveStaleSettingsTemporaries(dir_->path());
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("config.ini.bak")});
}

// Writes that finish leave nothing behind for the clean-up to take, and the clean-up keeps the file.
void TestIniTemporaries::writesLeaveNothingToRemove()
{
    const QString config = dir_->filePath(QStringLiteral("config.ini"));
    for (int i = 0; i < 5; ++i)
        WriteIniValue(QStringLiteral("Tools"), QStringLiteral("ItemCount"), QString::number(i), config);
    // Five completed writes leave no temporary behind, so the count is zero and the last value
    // still reads back.
    QCOMPARE(RemoveStaleIniTemporaries(config), 0);
    QCOMPARE(ReadIniValue(QStringLiteral("Tools"), QStringLiteral("ItemCount"), config), QStringLiteral("4"));
}

QTEST_GUILESS_MAIN(TestIniTemporaries)
#include "tst_IniTemporaries.moc"
