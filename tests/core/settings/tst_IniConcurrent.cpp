#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <thread>

class TestIniConcurrent final : public QObject {
    Q_OBJECT

private slots:
    void twoProgramsLoseNothing();
    void threadsOfOneProgramLoseNothing();
};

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

QTEST_GUILESS_MAIN(TestIniConcurrent)
#include "tst_IniConcurrent.moc"
