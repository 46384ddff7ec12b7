// Use counts of the quick launcher: decay, the file they live in, and what happens to a damaged file.
#include "logic/quick/UseCounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/SmallDisk.h"

namespace {

constexpr qint64 kDay = 86400;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestQuickUse : public QObject {
    Q_OBJECT

private slots:
    void decay_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<double>("expected");
        QTest::newRow("just run") << qint64(0) << 1.0;
        QTest::newRow("one half-life") << qint64(14 * kDay) << 0.5;
        QTest::newRow("two half-lives") << qint64(28 * kDay) << 0.25;
        QTest::newRow("clock set back") << qint64(-5 * kDay) << 1.0;
    }

    void decay()
    {
        QFETCH(qint64, age);
        QFETCH(double, expected);
        QTemporaryDir dir;
        quick::UseCounts uses(dir.filePath(QStringLiteral("QuickUse.dat")));
        const qint64 start = 1'700'000'000;
        uses.recordRun(QStringLiteral("fav:1"), start);
        QVERIFY(qAbs(uses.weight(QStringLiteral("fav:1"), start + age) - expected) < 1e-9);
        QCOMPARE(uses.weight(QStringLiteral("fav:2"), start), 0.0);
    }

    // Each run adds one to what is left of the earlier ones.
    void runsAddToTheDecayedCount()
    {
        QTemporaryDir dir;
        quick::UseCounts uses(dir.filePath(QStringLiteral("QuickUse.dat")));
        const qint64 start = 1'700'000'000;
        uses.recordRun(QStringLiteral("tool:记事本"), start);
        uses.recordRun(QStringLiteral("tool:记事本"), start + 14 * kDay);
        QVERIFY(qAbs(uses.weight(QStringLiteral("tool:记事本"), start + 14 * kDay) - 1.5) < 1e-9);
        // Two old runs lose to one fresh one.
        uses.recordRun(QStringLiteral("tool:old"), start - 60 * kDay);
        uses.recordRun(QStringLiteral("tool:old"), start - 60 * kDay);
        uses.recordRun(QStringLiteral("tool:new"), start);
        QVERIFY(uses.weight(QStringLiteral("tool:new"), start) >
                uses.weight(QStringLiteral("tool:old"), start));
    }

    void savedAndReadBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("QuickUse.dat"));
        quick::UseCounts uses(path);
        uses.recordRun(QStringLiteral("fav:12"), 1000);
        uses.recordRun(QStringLiteral("tool:记事本\tx"), 2000);
        QString error;
        QVERIFY2(uses.save(&error), qPrintable(error));
        const QByteArray bytes = ReadAll(path);
        // GBK with CR LF, one line per entry; a tab in a key cannot split its line.
        QVERIFY(bytes.contains("\t1000\tfav:12\r\n"));
        QVERIFY(bytes.contains(QByteArray("\t2000\ttool:") + QByteArray::fromHex("bcc7cac2b1be") + " x\r\n"));
        quick::UseCounts again(path);
        again.load();
        QVERIFY(again.problems().isEmpty());
        QCOMPARE(again.size(), 2);
        QCOMPARE(again.weight(QStringLiteral("tool:记事本 x"), 2000), 1.0);
    }

    void missingFileIsEmpty()
    {
        QTemporaryDir dir;
        quick::UseCounts uses(dir.filePath(QStringLiteral("QuickUse.dat")));
        uses.load();
        QCOMPARE(uses.size(), 0);
        QVERIFY(uses.problems().isEmpty());
    }

    // A damaged line is reported and written back as it was; the readable ones still count.
    void damagedLinesAreKeptAndReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("QuickUse.dat"));
        QVERIFY(WriteAll(path,
                         "2\t100\tfav:1\r\nnot a line\r\n-1\t5\tfav:2\r\nnan\t5\tfav:3\r\n3\t100\tfav:4\n"));
        quick::UseCounts uses(path);
        uses.load();
        QCOMPARE(uses.size(), 2);
        QCOMPARE(uses.problems().size(), 3);
        QVERIFY(uses.problems().first().contains(QStringLiteral("line 2")));
        QCOMPARE(uses.weight(QStringLiteral("fav:4"), 100), 3.0);
        QVERIFY(uses.save());
        const QByteArray saved = ReadAll(path);
        QVERIFY(saved.contains("not a line\r\n"));
        QVERIFY(saved.contains("-1\t5\tfav:2\r\n"));
        QVERIFY(saved.contains("nan\t5\tfav:3\r\n"));
    }

    // A file that cannot be replaced is left alone and the caller hears why.
    void failedSaveLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing-folder/QuickUse.dat"));
        quick::UseCounts uses(path);
        uses.recordRun(QStringLiteral("fav:1"), 1);
        QString error;
        QVERIFY(!uses.save(&error));
        QVERIFY2(error.startsWith(QStringLiteral("Unable to write to ")) && error.contains(path),
                 qPrintable(error));
    }

    // A full disk keeps the counts there were and says so, instead of saving an empty file.
    void fullDiskKeepsTheOldCounts()
    {
        NIMBO_SMALL_DISK(disk);
        const QString path = disk.filePath(QStringLiteral("QuickUse.dat"));
        QByteArray old;
        for (int i = 0; i < 300; ++i)
            old += "2\t100\tfav:" + QByteArray::number(i) + "\r\n";
        QVERIFY(WriteAll(path, old));
        quick::UseCounts uses(path);
        uses.load();
        uses.recordRun(QStringLiteral("fav:new"), 200);
        QVERIFY(disk.fill());

        QString error;
        QVERIFY(!uses.save(&error));
        QCOMPARE(error, QStringLiteral("磁盘空间不足，未能保存 ") + QDir::toNativeSeparators(path));
        QCOMPARE(ReadAll(path), old);
    }
};

QTEST_GUILESS_MAIN(TestQuickUse)
#include "tst_quick_use.moc"
