// The program's entry before Qt is loaded: it decides first copy or second start on the same guard and wake
// name as the Qt side, and the program takes over what it holds.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/FirstCopy.h"
#include "platform/HelperProcess.h"
#include "platform/Platform.h"

#include <chrono>
#include <thread>

#include <unistd.h>

using platform::InstanceGuard;
using platform::entry::Held;
using platform::entry::Start;
using testing::StartHelper;

namespace {
const char GuardId[] = "{0B1E7C55-entry-guard}";
const char WakeId[] = "{0B1E7C55-entry-wake}";
const QString GuardName = QString::fromLatin1(GuardId);
const QString WakeName = QString::fromLatin1(WakeId);
constexpr int SecondStartExit = 3;
}  // namespace

class TestFirstCopy final : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;

private slots:
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        QVERIFY(QFileInfo::exists(testing::HelperPath()));
    }

    void entryTakesBothAndTheProgramKeepsThem()
    {
        Held held;
        QCOMPARE(platform::entry::StartSingleInstance(GuardId, WakeId, 10, 100, held), Start::First);
        QVERIFY(held.guard >= 0);
        QVERIFY(held.wake >= 0);
        InstanceGuard guard(GuardName);
        QVERIFY(guard.adopt(held.guard));
        platform::WakeListener listener;
        QVERIFY(listener.adopt(WakeName, held.wake));
        listener.startDelivering();
        QSignalSpy woken(&listener, &platform::WakeListener::woken);

        // A copy of the Qt side finds the guard taken, and its wake reaches the adopted listener.
        auto other = StartHelper({"hold-guard", GuardName});
        QCOMPARE(other->firstLine, QStringLiteral("running"));
        QProcess second;
        second.start(testing::HelperPath(), {"second-start", GuardName, WakeName, "10"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), SecondStartExit);
        QVERIFY(woken.wait(2000));

        // Both are given up as if the program had taken them itself.
        listener.close();
        QVERIFY(!QFileInfo::exists(runtime_.path() + u'/' + WakeName));
        QVERIFY(!platform::SendWake(WakeName));
        guard.release();
        auto next = StartHelper({"hold-guard", GuardName});
        QCOMPARE(next->firstLine, QStringLiteral("first"));
    }

    void entryWakesARunningCopyAndHoldsNothing()
    {
        InstanceGuard guard(GuardName);
        QCOMPARE(guard.acquire(0), InstanceGuard::Result::First);
        platform::WakeListener listener;
        QVERIFY(listener.listen(WakeName));
        listener.startDelivering();
        QSignalSpy woken(&listener, &platform::WakeListener::woken);

        // flock() locks belong to the open file, so a second open in this process competes like another one.
        Held held;
        QCOMPARE(platform::entry::StartSingleInstance(GuardId, WakeId, 10, 100, held), Start::AlreadyRunning);
        QCOMPARE(held.guard, std::intptr_t(-1));
        QCOMPARE(held.wake, std::intptr_t(-1));
        QVERIFY(woken.wait(2000));
        QCOMPARE(woken.count(), 1);
    }

    void entryWaitsForAHolderThatTakesNoWakes()
    {
        // A holder that is starting has not taken the wake name yet; once it goes, the entry is the first
        // copy.
        InstanceGuard holder(GuardName);
        QCOMPARE(holder.acquire(0), InstanceGuard::Result::First);
        std::thread ending([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.release();
        });
        QElapsedTimer clock;
        clock.start();
        Held held;
        const Start start = platform::entry::StartSingleInstance(GuardId, WakeId, 10, 5000, held);
        const qint64 waited = clock.elapsed();
        ending.join();
        QCOMPARE(start, Start::First);
        QVERIFY2(waited >= 250 && waited < 3000, qPrintable(QString::number(waited)));
        QVERIFY(held.guard >= 0);
        QVERIFY(held.wake >= 0);
        ::close(static_cast<int>(held.guard));
        ::close(static_cast<int>(held.wake));
        ::unlink((runtime_.path() + u'/' + WakeName).toLocal8Bit().constData());
    }

    void entryRunsWithoutAGuardWhereNoneCanBeMade()
    {
        // Something that is no file in the guard's place is no reason not to start.
        const QString blocker = runtime_.path() + u'/' + GuardName + QStringLiteral(".lock");
        QFile::remove(blocker);  // the guard file that earlier starts left, as they do
        QVERIFY(QDir().mkdir(blocker));
        Held held;
        const Start start = platform::entry::StartSingleInstance(GuardId, WakeId, 10, 100, held);
        QDir().rmdir(blocker);
        QCOMPARE(start, Start::First);
        QCOMPARE(held.guard, std::intptr_t(-1));
        QVERIFY(held.wake >= 0);
        ::close(static_cast<int>(held.wake));
    }

    void missingProgramLibraryIsNamed()
    {
        Held held;
        char name[] = "DesktopNimbo";
        char* argv[] = {name, nullptr};
        QCOMPARE(platform::entry::RunProgramLibrary("lib/no-such-program.so", "Main", 1, argv, held), 127);
    }
};

QTEST_GUILESS_MAIN(TestFirstCopy)
#include "test_first_copy.moc"
