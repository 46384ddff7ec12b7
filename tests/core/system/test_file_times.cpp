/*
 * Checks the file time helpers: converting a tick count to local time, the fixed "yyyy-MM-dd
 * HH:mm:ss" text, the creation-time text of a file, and EnsureFolder. Expected values are computed
 * with Qt itself, so the checks hold in whatever time zone the tests run. EnsureFolder creates one
 * missing level, does nothing when the folder exists, and creates nothing when two levels are
 * missing.
 */
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/system/FileTimes.h"
#include "core/system/Folders.h"

namespace {
// Computed independently of the code under test: 100-ns ticks since 1601 for a UTC instant.
quint64 FileTimeOf(const QDateTime& utc)
{
    const QDateTime start(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    // Milliseconds times 10000 gives 100-ns ticks. For example, an instant 1 s after the start is
    // 1000 ms, which is 10,000,000 ticks.
    return static_cast<quint64>(start.msecsTo(utc)) * 10000ULL;
}
}  // namespace

class TestFileTimes final : public QObject {
    Q_OBJECT

private slots:
    void convertsFileTimeToLocal_data();
    void convertsFileTimeToLocal();
    void formatsZeroPadded24Hour();
    void fileCreateTimeText();
    void fileCreateTimeTextOfMissingFile();
    void ensureFolderCreatesOneLevel();
};

void TestFileTimes::convertsFileTimeToLocal_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::newRow("2009-03-05 07:08:09") << QDateTime(QDate(2009, 3, 5), QTime(7, 8, 9), Qt::LocalTime);
    QTest::newRow("afternoon") << QDateTime(QDate(2012, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
    // A time before 1970 checks that the conversion also handles dates before the Unix epoch.
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 7, 20), QTime(20, 17, 40), Qt::LocalTime);
}

void TestFileTimes::convertsFileTimeToLocal()
{
    QFETCH(QDateTime, local);
    // Converts the local time to UTC ticks and back, so the result must match the original date
    // and time exactly.
    const QDateTime converted = FileTimeToLocalDateTime(FileTimeOf(local.toUTC()));
    QCOMPARE(converted.timeSpec(), Qt::LocalTime);
    QCOMPARE(converted.date(), local.date());
    QCOMPARE(converted.time(), local.time());
    QCOMPARE(FormatTimestamp(converted), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void TestFileTimes::formatsZeroPadded24Hour()
{
    QCOMPARE(FormatTimestamp(QDateTime(QDate(2009, 3, 5), QTime(7, 8, 9))),
             QStringLiteral("2009-03-05 07:08:09"));
    QCOMPARE(FormatTimestamp(QDateTime(QDate(2010, 11, 25), QTime(15, 4, 0))),
             QStringLiteral("2010-11-25 15:04:00"));
}

void TestFileTimes::fileCreateTimeText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("网站.url"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[InternetShortcut]\r\n");
    const QDateTime set(QDate(2009, 3, 5), QTime(7, 8, 9), Qt::LocalTime);
    QVERIFY(file.setFileTime(set, QFileDevice::FileModificationTime));
    file.close();

    // The text must have the fixed format even when the birth time is unknown.
    const QString text = GetFileCreateTimeText(path);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                .match(text)
                .hasMatch());
    // The birth time cannot be set; where the file system records none, the modification time stands in.
    const QDateTime born = QFileInfo(path).birthTime();
    // Where the file system records a birth time, that time is expected; otherwise the set
    // modification time is.
    const QDateTime expected = born.isValid() ? born : set;
    QCOMPARE(text, expected.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!born.isValid())
        QCOMPARE(text, QStringLiteral("2009-03-05 07:08:09"));
}

void TestFileTimes::fileCreateTimeTextOfMissingFile()
{
    QTemporaryDir dir;
    // A file that does not exist gives empty text.
    QCOMPARE(GetFileCreateTimeText(dir.filePath(QStringLiteral("none"))), QString());
}

void TestFileTimes::ensureFolderCreatesOneLevel()
{
    QTemporaryDir dir;
    const QString update = dir.filePath(QStringLiteral("Update"));
    EnsureFolder(update);
    QVERIFY(QFileInfo(update).isDir());
    EnsureFolder(update);  // already there: nothing happens
    QVERIFY(QFileInfo(update).isDir());
    const QString deep = dir.filePath(QStringLiteral("a/b"));
    EnsureFolder(deep);
    // With two levels missing, nothing is created.
    QVERIFY(!QFileInfo::exists(deep));
}

QTEST_GUILESS_MAIN(TestFileTimes)
#include "test_file_times.moc"
