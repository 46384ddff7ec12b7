// Messages between the windows of our two programs: posting to every window of a title, never waiting for a
// window that does not read, and questions with a time limit.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/HelperProcess.h"
#include "platform/Platform.h"
#include "platform/common/WindowBusFrame.h"

#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using testing::Helper;
using testing::StartHelper;

namespace {
// A datagram socket bound at path; left open (a live owner) or closed at once (an owner killed outright).
int PlantSocket(const QString& path, bool keepOpen)
{
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    if (keepOpen)
        return fd;
    ::close(fd);
    return 0;
}

const QString Runner = QStringLiteral("FrmWebkioskNimbo");
const QString Main = QStringLiteral("FrmMain-DeskNimbo");

std::unique_ptr<Helper> StartEndpoint(const QString& title, const QString& answer = {}, bool stop = false)
{
    QStringList arguments{"endpoint", title, answer};
    if (stop)
        arguments << "stop";
    return StartHelper(arguments);
}
}  // namespace

class TestWindowBus final : public QObject {
    Q_OBJECT
    QTemporaryDir runtime_;

    QString busFile(const QString& id) const
    {
        return runtime_.path() + QStringLiteral("/nimbo-windows/") + id;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    }

    void postReachesEveryWindowOfTheTitle_data()
    {
        QTest::addColumn<int>("windows");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void postReachesEveryWindowOfTheTitle()
    {
        QFETCH(int, windows);
        std::vector<std::unique_ptr<Helper>> runners;
        for (int i = 0; i < windows; ++i) {
            runners.push_back(StartEndpoint(Runner));
            QVERIFY(runners.back()->firstLine.startsWith(
                QString::fromLatin1(platform::detail::EndpointPrefix(Runner))));
        }
        // A window of another title is no addressee.
        auto other = StartEndpoint(Main);
        QCOMPARE(platform::FindWindowEndpoints(Runner).size(), windows);

        QCOMPARE(platform::PostWindowMessage(Runner, platform::MsgClose, "bye"), windows);
        for (auto& runner : runners)
            QCOMPARE(runner->readLine(), QStringLiteral("16 bye"));
        QCOMPARE(other->readLine(300), QString());
    }

    void endpointsInOneProcessEachGetTheMessage()
    {
        platform::WindowEndpoint first(Main), second(Main);
        QVERIFY(first.isListening() && second.isListening());
        QVERIFY(first.id() != second.id());
        QSignalSpy gotFirst(&first, &platform::WindowEndpoint::messageReceived);
        QSignalSpy gotSecond(&second, &platform::WindowEndpoint::messageReceived);
        QCOMPARE(platform::PostWindowMessage(Main, platform::MsgRefreshTools), 2);
        QVERIFY(gotFirst.wait(2000));
        QTRY_COMPARE(gotSecond.count(), 1);
        QCOMPARE(gotFirst.at(0).at(0).toInt(), platform::MsgRefreshTools);
        QCOMPARE(gotFirst.at(0).at(1).toByteArray(), QByteArray());
    }

    void closedEndpointIsGone()
    {
        QString id;
        {
            platform::WindowEndpoint endpoint(Main);
            id = endpoint.id();
            QCOMPARE(platform::FindWindowEndpoints(Main), QStringList{id});
        }
        QVERIFY(!QFileInfo::exists(busFile(id)));
        QCOMPARE(platform::PostWindowMessage(Main, platform::MsgRefreshTools), 0);
    }

    void postDoesNotWaitForAWindowThatHangs()
    {
        auto hung = StartEndpoint(Runner, {}, true);
        // A send that waited on a full queue would never come back; the bound only has to stay clear of a
        // slow machine (100 posts take ~60 ms under the sanitizers on a busy two-core box).
        const qint64 bound = 1000;
        QElapsedTimer clock;
        clock.start();
        // Far more than the hung window's queue holds: once it is full the window is skipped, not waited for.
        int delivered = 0;
        for (int i = 0; i < 100; ++i)
            delivered += platform::PostWindowMessage(Runner, platform::MsgClose, QByteArray(2000, 'x'));
        QVERIFY2(clock.elapsed() < bound, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(delivered >= 1);
        QVERIFY(delivered < 100);

        auto live = StartEndpoint(Runner);
        clock.restart();
        QCOMPARE(platform::PostWindowMessage(Runner, platform::MsgRefreshTools, "now"), 1);
        QVERIFY2(clock.elapsed() < bound, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(live->readLine(), QStringLiteral("10925 now"));
        // Hung is not dead: its window stays addressable.
        QCOMPARE(platform::FindWindowEndpoints(Runner).size(), 2);
    }

    void leftoverOfADeadProcessIsSkippedAndRemoved()
    {
        auto dead = StartEndpoint(Runner);
        const QString id = dead->firstLine;
        QVERIFY(QFileInfo::exists(busFile(id)));
        dead->killHard();
        QVERIFY(QFileInfo::exists(busFile(id)));  // nobody cleaned up after it

        auto live = StartEndpoint(Runner);
        QCOMPARE(platform::FindWindowEndpoints(Runner), QStringList{live->firstLine});
        QCOMPARE(platform::PostWindowMessage(Runner, platform::MsgClose), 1);
        QVERIFY(!QFileInfo::exists(busFile(id)));

        live->killHard();
        QCOMPARE(platform::PostWindowMessage(Runner, platform::MsgClose), 0);
        QVERIFY(!QFileInfo::exists(busFile(live->firstLine)));
    }

    void leftoverUnderOurOwnNameGivesWay()
    {
        // Endpoint names are "<title>-<pid>-<counter>": a process that got the pid of a killed one comes to
        // the names that one left behind.
        QString lastId;
        {
            platform::WindowEndpoint probe(Main);
            lastId = probe.id();
        }
        const auto nextId = [](const QString& id, int ahead) {
            return id.section(u'-', 0, -2) + u'-' + QString::number(id.section(u'-', -1).toInt() + ahead);
        };
        QVERIFY(PlantSocket(busFile(nextId(lastId, 1)), false) == 0);
        platform::WindowEndpoint taker(Main);
        QCOMPARE(taker.id(), nextId(lastId, 1));
        QVERIFY(taker.isListening());
        QSignalSpy got(&taker, &platform::WindowEndpoint::messageReceived);
        QCOMPARE(platform::PostWindowMessage(Main, platform::MsgRefreshTools), 1);
        QVERIFY(got.wait(2000));

        // A socket somebody still reads is never taken from them.
        const int owner = PlantSocket(busFile(nextId(lastId, 2)), true);
        QVERIFY(owner > 0);
        {
            platform::WindowEndpoint blocked(Main);
            QCOMPARE(blocked.id(), nextId(lastId, 2));
            QVERIFY(!blocked.isListening());
        }
        QVERIFY(QFileInfo::exists(busFile(nextId(lastId, 2))));
        ::close(owner);
        ::unlink(QFile::encodeName(busFile(nextId(lastId, 2))).constData());
    }

    void queryGetsTheAnswer()
    {
        auto runner = StartEndpoint(Runner, QStringLiteral("百度一下\nhttp://example.test/"));
        const QStringList ids = platform::FindWindowEndpoints(Runner);
        QCOMPARE(ids.size(), 1);
        QCOMPARE(QString::fromUtf8(platform::QueryWindowEndpoint(ids[0], platform::MsgQueryPage, 2000)),
                 QStringLiteral("百度一下\nhttp://example.test/"));
    }

    void queryGivesUpInTime_data()
    {
        QTest::addColumn<bool>("hung");
        QTest::addColumn<bool>("dead");
        QTest::newRow("hung window") << true << false;
        QTest::newRow("dead window") << false << true;
    }
    void queryGivesUpInTime()
    {
        QFETCH(bool, hung);
        QFETCH(bool, dead);
        auto runner = StartEndpoint(Runner, QStringLiteral("never seen"), hung);
        const QString id = runner->firstLine;
        if (dead)
            runner->killHard();
        // A hung window is waited for until the timeout and then given up; a dead one is not waited for at
        // all, which a long timeout shows without a tight bound.
        const int timeoutMs = hung ? 150 : 10000;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(platform::QueryWindowEndpoint(id, platform::MsgQueryPage, timeoutMs), QByteArray());
        const qint64 spent = clock.elapsed();
        if (hung)
            QVERIFY2(spent >= timeoutMs - 10 && spent < timeoutMs + 1000, qPrintable(QString::number(spent)));
        else
            QVERIFY2(spent < timeoutMs / 2, qPrintable(QString::number(spent)));
    }

    void queryRejectsIdsOutsideTheBus_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("empty") << QString();
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("path") << QStringLiteral("../../etc/passwd");
        QTest::newRow("unknown") << QStringLiteral("46726d-1-1");
    }
    void queryRejectsIdsOutsideTheBus()
    {
        QFETCH(QString, id);
        // Refused without waiting for an answer: a long timeout shows a wait without a tight bound.
        constexpr int TimeoutMs = 10000;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(platform::QueryWindowEndpoint(id, platform::MsgQueryPage, TimeoutMs), QByteArray());
        QVERIFY2(clock.elapsed() < TimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    }

    void framesSurviveTheTripAndForeignBytesAreRefused()
    {
        using platform::detail::BusFrame;
        using platform::detail::FrameKind;
        const BusFrame sent{FrameKind::Query, -5, QByteArray("a\0b", 3)};
        const auto back = platform::detail::DecodeFrame(platform::detail::EncodeFrame(sent));
        QVERIFY(back);
        QCOMPARE(back->kind, FrameKind::Query);
        QCOMPARE(back->message, -5);
        QCOMPARE(back->payload, sent.payload);
        QVERIFY(!platform::detail::DecodeFrame("W"));
        QVERIFY(!platform::detail::DecodeFrame(QByteArray("XB\x01\0\0\0\0\0", 8)));
        QVERIFY(!platform::detail::DecodeFrame(QByteArray("NB\x09\0\0\0\0\0", 8)));
    }
};

QTEST_GUILESS_MAIN(TestWindowBus)
#include "test_window_bus.moc"
