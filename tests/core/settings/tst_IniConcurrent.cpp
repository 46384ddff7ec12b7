#include "core/settings/Conversion.h"
#include "core/settings/FileLock.h"
#include "core/settings/IniFile.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

class TestIniConcurrent final : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsLoseNothing();
    void threadsOfOneProgramLoseNothing();
    void writerOutwaitsAShortHolder();
    void writerGivesUpOnAHungHolder();

private:
    // Another program holding the writers' lock of file for ms milliseconds; null when it did not get it.
    static std::unique_ptr<QProcess> startHolder(const QString& file, int ms);
};

std::unique_ptr<QProcess> TestIniConcurrent::startHolder(const QString& file, int ms)
{
    auto holder = std::make_unique<QProcess>();
    holder->start(QStringLiteral(NIMBO_INI_WRITER), {QStringLiteral("hold"), file, QString::number(ms)});
    if (!holder->waitForReadyRead(10000) || !holder->readLine().startsWith("held"))
        return nullptr;
    return holder;
}

// Two writer processes store different keys of one section at the same time while a third process keeps
// reading: every key is there at the end, and no read ever sees a broken file.
void TestIniConcurrent::twoProgramsLoseNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    const QString count = QStringLiteral("300");

    QProcess watcher;
    watcher.start(QStringLiteral(NIMBO_INI_WRITER),
                  {QStringLiteral("watch"), file, QStringLiteral("ab"), count});
    QVERIFY(watcher.waitForStarted());
    std::array<QProcess, 2> writers;
    const std::array<QString, 2> prefixes = {QStringLiteral("a"), QStringLiteral("b")};
    for (size_t i = 0; i < writers.size(); ++i) {
        writers[i].start(QStringLiteral(NIMBO_INI_WRITER),
                         {QStringLiteral("write"), file, prefixes[i], count});
        QVERIFY(writers[i].waitForStarted());
    }
    for (QProcess& writer : writers) {
        QVERIFY(writer.waitForFinished(90000));
        QVERIFY2(writer.exitCode() == 0, writer.readAllStandardError().constData());
    }
    QVERIFY(watcher.waitForFinished(90000));
    QVERIFY2(watcher.exitCode() == 0, watcher.readAllStandardError().constData());
    qInfo("watcher: %s", watcher.readAllStandardOutput().trimmed().constData());

    for (int i = 0; i < count.toInt(); ++i) {
        for (const QString& prefix : prefixes)
            QCOMPARE(ReadIniValue(QStringLiteral("Tools"), prefix + QString::number(i), file),
                     u'v' + QString::number(i));
    }
}

// The update thread and the window thread of one program share the file the same way.
void TestIniConcurrent::threadsOfOneProgramLoseNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    constexpr int count = 200;
    std::atomic<int> failures{0};
    const auto writeKeys = [&file, &failures](const QString& section) {
        try {
            for (int i = 0; i < count; ++i)
                WriteIniValue(section, QStringLiteral("k%1").arg(i), QString::number(i), file);
        } catch (const NimboError&) {
            ++failures;
        }
    };
    std::thread first(writeKeys, QStringLiteral("First"));
    std::thread second(writeKeys, QStringLiteral("Second"));
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(ReadIniValue(QStringLiteral("First"), QStringLiteral("k%1").arg(i), file),
                 QString::number(i));
        QCOMPARE(ReadIniValue(QStringLiteral("Second"), QStringLiteral("k%1").arg(i), file),
                 QString::number(i));
    }
}

// A writer busy for a moment only delays the next write; nothing is lost.
void TestIniConcurrent::writerOutwaitsAShortHolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    auto holder = startHolder(file, 400);
    QVERIFY(holder);
    QElapsedTimer clock;
    clock.start();
    WriteIniValue(QStringLiteral("App"), QStringLiteral("Top"), QStringLiteral("45"), file);
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ReadIniValue(QStringLiteral("App"), QStringLiteral("Top"), file), QStringLiteral("45"));
    QVERIFY(holder->waitForFinished(5000));
}

// A writer that hangs with the lock costs the next writer one refused write, after a bounded wait, and leaves
// the file as it was.
void TestIniConcurrent::writerGivesUpOnAHungHolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("config.ini"));
    WriteIniValue(QStringLiteral("App"), QStringLiteral("Top"), QStringLiteral("10"), file);
    auto holder = startHolder(file, 60000);
    QVERIFY(holder);
    {
        // The wait runs out on a clock the test moves: the whole wait, and not much longer.
        testing::FakeClock clock;
        try {
            WriteIniValue(QStringLiteral("App"), QStringLiteral("Top"), QStringLiteral("45"), file);
            QFAIL("no error");
        } catch (const NimboError& error) {
            QCOMPARE(error.message(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(file));
        }
        const qint64 waited = clock.elapsedMs();
        QVERIFY2(waited >= FileLock::DefaultWaitMs && waited < FileLock::DefaultWaitMs + 100,
                 qPrintable(QString::number(waited)));
    }
    QCOMPARE(ReadIniValue(QStringLiteral("App"), QStringLiteral("Top"), file), QStringLiteral("10"));
    holder->kill();
    holder->waitForFinished(5000);
    // Once the holder is gone the next write goes through.
    WriteIniValue(QStringLiteral("App"), QStringLiteral("Top"), QStringLiteral("45"), file);
    QCOMPARE(ReadIniValue(QStringLiteral("App"), QStringLiteral("Top"), file), QStringLiteral("45"));
}

QTEST_GUILESS_MAIN(TestIniConcurrent)
#include "tst_IniConcurrent.moc"
