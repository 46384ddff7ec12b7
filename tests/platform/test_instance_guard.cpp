// The single-instance guard and the wake, with real second processes.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/HelperProcess.h"
#include "platform/Platform.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::InstanceGuard;
using testing::StartHelper;

namespace {
const QString GuardName = QStringLiteral("{DC4E053A-4586-4744-9ECB-0DE4E70D4CF5}");
const QString WakeName = QStringLiteral("{32B9CE6D-7F9F-47B1-B2D5-100D6CB7FF84}");
constexpr int SecondStartExit = 3;

// The socket file a copy that died leaves behind: bound once, nobody reading it any more.
bool LeaveDeadSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFileInfo::exists(path);
}

// One turn of the event loop: a wake already sent sits in the listener's socket, so a listener that
// delivers it has done so by then.
void DeliverWhatIsWaiting()
{
    QCoreApplication::processEvents();
}
}  // namespace

class TestInstanceGuard final : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;

private slots:
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        QVERIFY(QFileInfo::exists(testing::HelperPath()));
    }

    void secondAcquireWaitsThenFindsTheRunningCopy()
    {
        auto owner = StartHelper({"hold-guard", GuardName});
        QCOMPARE(owner->firstLine, QStringLiteral("first"));
        InstanceGuard guard(GuardName);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(guard.acquire(10), InstanceGuard::Result::AlreadyRunning);
        const qint64 spent = clock.elapsed();
        // It waited as long as asked, then gave up rather than hold up the second start for good.
        QVERIFY2(spent >= 9 && spent < 1000, qPrintable(QString::number(spent)));
    }

    void killedOwnerDoesNotBlockTheNextStart()
    {
        auto owner = StartHelper({"hold-guard", GuardName});
        QCOMPARE(owner->firstLine, QStringLiteral("first"));
        owner->killHard();
        InstanceGuard guard(GuardName);
        QCOMPARE(guard.acquire(10), InstanceGuard::Result::First);
    }

    void startAgainRightAfterACleanExit()
    {
        auto owner = StartHelper({"hold-guard", GuardName});
        QCOMPARE(owner->firstLine, QStringLiteral("first"));
        owner->process->closeWriteChannel();  // the helper releases and ends
        QVERIFY(owner->process->waitForFinished(5000));
        InstanceGuard guard(GuardName);
        QCOMPARE(guard.acquire(10), InstanceGuard::Result::First);
    }

    void releaseLetsTheNextCopyIn()
    {
        InstanceGuard first(GuardName);
        QCOMPARE(first.acquire(0), InstanceGuard::Result::First);
        auto blocked = StartHelper({"hold-guard", GuardName});
        QCOMPARE(blocked->firstLine, QStringLiteral("running"));
        first.release();
        auto next = StartHelper({"hold-guard", GuardName});
        QCOMPARE(next->firstLine, QStringLiteral("first"));
    }

    void programsWeStartDoNotInheritTheGuard()
    {
        // The main program starts runners; a runner outliving a killed main program must not keep the next
        // start out.
        auto owner = StartHelper({"hold-guard", GuardName, "spawn"});
        QCOMPARE(owner->firstLine, QStringLiteral("first"));
        const pid_t runner = owner->readLine().toInt();
        QVERIFY(runner > 0);
        owner->killHard();
        InstanceGuard guard(GuardName);
        const auto result = guard.acquire(10);
        ::kill(runner, SIGKILL);
        QCOMPARE(result, InstanceGuard::Result::First);
    }

    void secondStartWakesTheRunningCopy()
    {
        InstanceGuard guard(GuardName);
        QCOMPARE(guard.acquire(0), InstanceGuard::Result::First);
        platform::WakeListener listener;
        QVERIFY(listener.listen(WakeName));
        listener.startDelivering();
        QSignalSpy woken(&listener, &platform::WakeListener::woken);

        QProcess second;
        second.start(testing::HelperPath(), {"second-start", GuardName, WakeName, "10"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), SecondStartExit);
        QVERIFY(woken.wait(2000));
        QCOMPARE(woken.count(), 1);
    }

    void severalWakesInARowEachArrive()
    {
        platform::WakeListener listener;
        QVERIFY(listener.listen(WakeName));
        listener.startDelivering();
        QSignalSpy woken(&listener, &platform::WakeListener::woken);
        for (int i = 0; i < 3; ++i)
            QVERIFY(platform::SendWake(WakeName));
        QTRY_COMPARE_WITH_TIMEOUT(woken.count(), 3, 2000);
    }

    void wakeWithoutListenerReturnsAtOnce_data()
    {
        QTest::addColumn<QString>("wakeName");
        QTest::addColumn<QString>("leftBehind");  // how the name was left: "", "closed" or "dead"
        QTest::newRow("never listened") << QStringLiteral("never-listened") << QString();
        QTest::newRow("listener closed") << WakeName << QStringLiteral("closed");
        QTest::newRow("socket of a copy that died") << WakeName << QStringLiteral("dead");
    }
    void wakeWithoutListenerReturnsAtOnce()
    {
        QFETCH(QString, wakeName);
        QFETCH(QString, leftBehind);
        if (leftBehind == QLatin1String("closed")) {
            platform::WakeListener listener;
            QVERIFY(listener.listen(wakeName));
        } else if (leftBehind == QLatin1String("dead")) {
            QVERIFY(LeaveDeadSocket(runtime_.path() + u'/' + wakeName));
        }
        // A second start asks this on its way to becoming the first copy: it must not wait for an answer
        // nobody will give. Each ask is one send of microseconds, so a hundred stay far inside a second
        // on a busy machine, and only asks that wait (ten milliseconds or more each) miss it.
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 100; ++i)
            QVERIFY(!platform::SendWake(wakeName));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void wakeDuringStartUpWaitsForDelivery()
    {
        // The first copy takes the name with the guard, long before its windows exist.
        platform::WakeListener listener;
        QVERIFY(listener.listen(WakeName));
        QSignalSpy woken(&listener, &platform::WakeListener::woken);
        QVERIFY(platform::SendWake(WakeName));
        DeliverWhatIsWaiting();
        QCOMPARE(woken.count(), 0);
        listener.startDelivering();
        QVERIFY(woken.wait(2000));
        QCOMPARE(woken.count(), 1);
    }

    void closedListenerRefusesWakes()
    {
        platform::WakeListener listener;
        QVERIFY(listener.listen(WakeName));
        listener.startDelivering();
        QSignalSpy woken(&listener, &platform::WakeListener::woken);
        listener.close();
        QVERIFY(!QFileInfo::exists(runtime_.path() + u'/' + WakeName));
        QVERIFY(!platform::SendWake(WakeName));
        DeliverWhatIsWaiting();
        QCOMPARE(woken.count(), 0);
    }

    void secondStartWaitsForAHolderThatTakesNoWakes_data()
    {
        // A holder that is still starting has not taken the name yet; one that is ending has given it up.
        QTest::addColumn<bool>("holderListenedBefore");
        QTest::newRow("starting") << false;
        QTest::newRow("ending") << true;
    }
    void secondStartWaitsForAHolderThatTakesNoWakes()
    {
        QFETCH(bool, holderListenedBefore);
        auto guard = std::make_unique<InstanceGuard>(GuardName);
        QCOMPARE(guard->acquire(0), InstanceGuard::Result::First);
        platform::WakeListener listener;
        if (holderListenedBefore) {
            QVERIFY(listener.listen(WakeName));
            listener.startDelivering();
            listener.close();
        }

        QProcess second;
        second.start(testing::HelperPath(), {"second-start", GuardName, WakeName, "10", "5000"});
        QVERIFY(second.waitForStarted(5000));
        QVERIFY(!second.waitForFinished(400));  // nobody took its wake: it keeps trying
        guard.reset();                          // the holder ends
        QElapsedTimer clock;
        clock.start();
        QVERIFY(second.waitForFinished(3000));
        QCOMPARE(second.exitCode(), 0);  // it became the first copy
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void secondStartGivesUpOnAHolderThatNeverTakesWakes()
    {
        // Never a second copy: a holder that neither listens nor goes counts as running in the end.
        auto holder = StartHelper({"hold-guard", GuardName});
        QCOMPARE(holder->firstLine, QStringLiteral("first"));
        QElapsedTimer clock;
        clock.start();
        QProcess second;
        second.start(testing::HelperPath(), {"second-start", GuardName, WakeName, "10", "300"});
        QVERIFY(second.waitForFinished(5000));
        QCOMPARE(second.exitCode(), SecondStartExit);
        QVERIFY2(clock.elapsed() >= 300, qPrintable(QString::number(clock.elapsed())));
    }

    void listenerTakesOverALeftoverSocket()
    {
        // A copy that died leaves its socket file behind; the next first copy must still listen.
        QVERIFY(LeaveDeadSocket(runtime_.path() + u'/' + WakeName));

        platform::WakeListener listener;
        QVERIFY(listener.listen(WakeName));
        listener.startDelivering();
        QSignalSpy woken(&listener, &platform::WakeListener::woken);
        QVERIFY(platform::SendWake(WakeName));
        QVERIFY(woken.wait(2000));
    }

    void listenerRemovesItsSocketButNotASuccessors()
    {
        const QString path = runtime_.path() + u'/' + WakeName;
        {
            platform::WakeListener listener;
            QVERIFY(listener.listen(WakeName));
            QVERIFY(QFileInfo::exists(path));
        }
        QVERIFY(!QFileInfo::exists(path));

        auto old = std::make_unique<platform::WakeListener>();
        QVERIFY(old->listen(WakeName));
        platform::WakeListener successor;
        QVERIFY(successor.listen(WakeName));
        old.reset();  // the old copy goes away after the new one started listening
        successor.startDelivering();
        QSignalSpy woken(&successor, &platform::WakeListener::woken);
        QVERIFY(platform::SendWake(WakeName));
        QVERIFY(woken.wait(2000));
    }
};

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "test_instance_guard.moc"
