/*
 * Tests the download functions against two local TestHttpServer instances standing in as portal
 * and mirror. Their base URLs reach the code through NIMBO_PORTAL_URL and NIMBO_MIRROR_URL, which
 * init sets and cleanup clears. Each test scripts responses per path (status, body, delivery
 * style, delay), then calls DownloadFile, DownloadBytes, DownloadFrom or StreamFrom. It checks the
 * returned result, the target file's bytes, leftover files, and which paths the mirror was asked
 * for. init also shortens the download time limits, and cleanup puts the saved ones back, so each
 * test starts from the same limits.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "core/system/Download.h"
#include "support/SmallDisk.h"
#include "support/TestHttpServer.h"

using Delivery = TestHttpServer::Delivery;
// Allows a whole scripted response to sit in a QTest data column.
Q_DECLARE_METATYPE(TestHttpServer::Response)

namespace {
// Builds a scripted response; by default the body is delivered completely and with no delay.
TestHttpServer::Response R(int status, const QByteArray& body, Delivery delivery = Delivery::Complete,
                           int delayMs = 0)
{
    TestHttpServer::Response response;
    response.status = status;
    response.body = body;
    response.delivery = delivery;
    response.delayMs = delayMs;
    return response;
}
}  // namespace

class TestDownload final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void storesPortalBody();
    void fallsBackToMirror_data();
    void fallsBackToMirror();
    void bytesFallBackToMirror_data();
    void bytesFallBackToMirror();
    void bothFailingLeavesOldFile_data();
    void bothFailingLeavesOldFile();
    void bothFailingCreatesNoFile();
    void stalledTransferEndsWithinLimit();
    void followsRedirectWithinScheme();
    void unwritableTargetFallsBackAndFails();
    void fullDiskKeepsTheOldFile();
    void worksOnAnotherThread();
    void answerPastTheLimitIsGivenUp_data();
    void answerPastTheLimitIsGivenUp();
    void streamsInPieces();

private:
    QByteArray readTarget() const;
    void writeOldTarget() const;

    // Made fresh in init and kept until the next init. Each test gets a new folder, new servers
    // and a new target path.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<TestHttpServer> portal_;
    std::unique_ptr<TestHttpServer> mirror_;
    QString target_;
    // The limits in force before init changed them, so cleanup can restore them.
    DownloadTimeLimits savedLimits_;
};

void TestDownload::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    target_ = dir_->filePath(QStringLiteral("Update.log"));
    portal_ = std::make_unique<TestHttpServer>();
    mirror_ = std::make_unique<TestHttpServer>();
    QVERIFY(portal_->start());
    QVERIFY(mirror_->start());
    qputenv("NIMBO_PORTAL_URL", portal_->baseUrl().toLatin1());
    qputenv("NIMBO_MIRROR_URL", mirror_->baseUrl().toLatin1());
    // SetDownloadTimeLimits returns the limits it replaces, which are kept here.
    savedLimits_ = SetDownloadTimeLimits({2000, 5000});
}

void TestDownload::cleanup()
{
    SetDownloadTimeLimits(savedLimits_);
    qunsetenv("NIMBO_PORTAL_URL");
    qunsetenv("NIMBO_MIRROR_URL");
}

QByteArray TestDownload::readTarget() const
{
    QFile file(target_);
    // "<missing>" tells an absent file apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestDownload::writeOldTarget() const
{
    QFile file(target_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Gives the failure tests a known body that must survive a failed download.
    file.write("old manifest");
}

void TestDownload::storesPortalBody()
{
    writeOldTarget();
    portal_->setResponse(QStringLiteral("/Update/update.dll"), R(200, "[Update]\r\nVersion=2\r\n"));
    mirror_->setResponse(QStringLiteral("/Update/update.dll"), R(200, "mirror"));
    // When the portal succeeds, its body replaces the old file and the mirror is never asked.
    QVERIFY(DownloadFile(QStringLiteral("Update/update.dll"), target_));
    QCOMPARE(readTarget(), QByteArray("[Update]\r\nVersion=2\r\n"));
    QVERIFY(mirror_->requestedPaths().isEmpty());
}

void TestDownload::fallsBackToMirror_data()
{
    QTest::addColumn<bool>("portalReachable");
    QTest::addColumn<TestHttpServer::Response>("portalResponse");
    // Each row is one way the portal can fail. In every case the mirror's 100000 bytes must end up
    // in the target.
    QTest::newRow("error status") << true << R(404, "gone");
    QTest::newRow("server error") << true << R(500, "oops");
    QTest::newRow("truncated body") << true << R(200, "part", Delivery::Truncated);
    QTest::newRow("unreachable") << false << TestHttpServer::Response();
}

void TestDownload::fallsBackToMirror()
{
    QFETCH(bool, portalReachable);
    QFETCH(TestHttpServer::Response, portalResponse);
    // For the unreachable row, the portal variable points at an address nobody answers on.
    if (!portalReachable)
        qputenv("NIMBO_PORTAL_URL", TestHttpServer::unreachableBaseUrl().toLatin1());
    portal_->setResponse(QStringLiteral("/Update/a.zip"), portalResponse);
    mirror_->setResponse(QStringLiteral("/Update/a.zip"), R(200, QByteArray(100000, 'm')));
    QVERIFY(DownloadFile(QStringLiteral("Update/a.zip"), target_));
    QCOMPARE(readTarget(), QByteArray(100000, 'm'));
    // The mirror is asked exactly once, for the same path.
    QCOMPARE(mirror_->requestedPaths(), QStringList{QStringLiteral("/Update/a.zip")});
}

void TestDownload::bytesFallBackToMirror_data()
{
    // Uses the same portal failures for the in-memory download.
    fallsBackToMirror_data();
}

void TestDownload::bytesFallBackToMirror()
{
    QFETCH(bool, portalReachable);
    QFETCH(TestHttpServer::Response, portalResponse);
    if (!portalReachable)
        qputenv("NIMBO_PORTAL_URL", TestHttpServer::unreachableBaseUrl().toLatin1());
    portal_->setResponse(QStringLiteral("/Update/update.dll.sig"), portalResponse);
    QByteArray body;
    // No response is set on the mirror yet, so both sources fail. The 1024 is a size limit the
    // 64-byte body stays under.
    QVERIFY(!DownloadBytes(QStringLiteral("Update/update.dll.sig"), body, 1024));

    mirror_->setResponse(QStringLiteral("/Update/update.dll.sig"), R(200, QByteArray(64, 's')));
    QVERIFY(DownloadBytes(QStringLiteral("Update/update.dll.sig"), body, 1024));
    QCOMPARE(body, QByteArray(64, 's'));
    // Into memory only: nothing lands in the folder.
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestDownload::bothFailingLeavesOldFile_data()
{
    QTest::addColumn<TestHttpServer::Response>("mirrorResponse");
    QTest::newRow("mirror 404") << R(404, "gone");
    QTest::newRow("mirror truncated") << R(200, "half a file", Delivery::Truncated);
}

void TestDownload::bothFailingLeavesOldFile()
{
    QFETCH(TestHttpServer::Response, mirrorResponse);
    writeOldTarget();
    // The portal cuts its body short, and the mirror fails in the way the row gives.
    portal_->setResponse(QStringLiteral("/x"), R(200, "cut", Delivery::Truncated));
    mirror_->setResponse(QStringLiteral("/x"), mirrorResponse);
    QVERIFY(!DownloadFile(QStringLiteral("x"), target_));
    QCOMPARE(readTarget(), QByteArray("old manifest"));
    // Neither failure leaves a partial file beside the old one.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("Update.log")});
}

void TestDownload::bothFailingCreatesNoFile()
{
    // With both sources unreachable, the download fails without creating the target or any hidden
    // file.
    qputenv("NIMBO_PORTAL_URL", TestHttpServer::unreachableBaseUrl().toLatin1());
    qputenv("NIMBO_MIRROR_URL", TestHttpServer::unreachableBaseUrl().toLatin1());
    QVERIFY(!DownloadFile(QStringLiteral("Update/update.dll"), target_));
    QVERIFY(!QFile::exists(target_));
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestDownload::stalledTransferEndsWithinLimit()
{
    // The portal stalls mid-body and the mirror waits 3000 ms. The whole call must still fail in
    // under 2500 ms and keep the old file.
    SetDownloadTimeLimits({300, 1000});
    writeOldTarget();
    portal_->setResponse(QStringLiteral("/slow"), R(200, QByteArray(4000, 's'), Delivery::Stall));
    mirror_->setResponse(QStringLiteral("/slow"), R(200, "x", Delivery::Complete, 3000));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!DownloadFile(QStringLiteral("slow"), target_));
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(readTarget(), QByteArray("old manifest"));
}

void TestDownload::followsRedirectWithinScheme()
{
    // A redirect to another path on the same http server is followed.
    TestHttpServer::Response moved = R(302, "moved");
    moved.location = (portal_->baseUrl() + QStringLiteral("new/place")).toLatin1();
    portal_->setResponse(QStringLiteral("/old"), moved);
    portal_->setResponse(QStringLiteral("/new/place"), R(200, "here"));
    QVERIFY(DownloadFrom(portal_->baseUrl(), QStringLiteral("old"), target_));
    QCOMPARE(readTarget(), QByteArray("here"));

    // A redirect to an ftp URL is refused, and the file from the first download stays in place.
    moved.location = "ftp://127.0.0.1/elsewhere";
    portal_->setResponse(QStringLiteral("/away"), moved);
    QVERIFY(!DownloadFrom(portal_->baseUrl(), QStringLiteral("away"), target_));
    QCOMPARE(readTarget(), QByteArray("here"));
}

void TestDownload::unwritableTargetFallsBackAndFails()
{
    portal_->setResponse(QStringLiteral("/f"), R(200, "body"));
    mirror_->setResponse(QStringLiteral("/f"), R(200, "body"));
    // With the folder missing, the portal's body cannot be stored. The mirror is then asked once,
    // and the call still fails.
    const QString inMissingFolder = dir_->filePath(QStringLiteral("no/such/folder/f"));
    QVERIFY(!DownloadFile(QStringLiteral("f"), inMissingFolder));
    QCOMPARE(mirror_->requestedPaths().size(), 1);
}

void TestDownload::fullDiskKeepsTheOldFile()
{
    NIMBO_SMALL_DISK(disk);
    target_ = disk.filePath(QStringLiteral("Update.log"));
    writeOldTarget();
    QVERIFY(disk.fill());
    portal_->setResponse(QStringLiteral("/Update/Update.log"), R(200, QByteArray(16 * 1024, 'n')));
    mirror_->setResponse(QStringLiteral("/Update/Update.log"), R(200, QByteArray(16 * 1024, 'n')));
    // Once for the portal's body, once for the mirror's.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("磁盘空间不足，未能保存 ") + target_));
    // Both bodies fail to fit on the full disk, so the download fails and the old manifest stays.
    QVERIFY(!DownloadFile(QStringLiteral("Update/Update.log"), target_));
    QCOMPARE(readTarget(), QByteArray("old manifest"));
}

void TestDownload::worksOnAnotherThread()
{
    // As the update thread calls it; the servers keep running on this thread meanwhile.
    portal_->setResponse(QStringLiteral("/Update/update.dll"), R(503, "busy"));
    mirror_->setResponse(QStringLiteral("/Update/update.dll"), R(200, "from the mirror"));
    // -1 means the worker has not finished yet. The value is atomic because the worker writes it
    // and this thread reads it.
    std::atomic<int> result{-1};
    std::unique_ptr<QThread> worker(QThread::create(
        [this, &result] { result = DownloadFile(QStringLiteral("Update/update.dll"), target_) ? 1 : 0; }));
    worker->start();
    // QTRY keeps this thread's event loop running, which the servers need in order to answer.
    QTRY_VERIFY_WITH_TIMEOUT(result != -1, 10000);
    // Joins the worker before the unique_ptr destroys the QThread.
    QVERIFY(worker->wait(5000));
    QCOMPARE(result.load(), 1);
    QCOMPARE(readTarget(), QByteArray("from the mirror"));
}

void TestDownload::answerPastTheLimitIsGivenUp_data()
{
    // The second row announces 2 GiB, far past the 64 KiB limit.
    QTest::addColumn<qint64>("announce");  // 0: the length is not announced
    QTest::newRow("endless, unannounced") << qint64(0);
    QTest::newRow("announced past the limit") << qint64(2) * 1024 * 1024 * 1024;
}

// A hostile answer without end: the download stops as soon as it passes the limit, long before any time
// limit, having taken little more than the limit from the server.
void TestDownload::answerPastTheLimitIsGivenUp()
{
    QFETCH(qint64, announce);
    // Long time limits, so only the size limit can end the transfer.
    SetDownloadTimeLimits({60000, 60000});
    TestHttpServer::Response endless;
    endless.delivery = TestHttpServer::Delivery::Endless;
    endless.announceBytes = announce;
    portal_->setResponse(QStringLiteral("/Update/update.dll"), endless);
    mirror_->setResponse(QStringLiteral("/Update/update.dll"), endless);
    QByteArray body;
    // With a 64 KiB limit, the call fails with at most twice that much held in memory.
    QVERIFY(!DownloadBytes(QStringLiteral("Update/update.dll"), body, 64 * 1024));
    QVERIFY(body.size() <= 2 * 64 * 1024);
    // What sits in the system's buffers on the way aside, the servers sent a few pieces, not gigabytes.
    const qint64 sent = portal_->endlessBytesSent() + mirror_->endlessBytesSent();
    QVERIFY2(sent < 64 * 1024 * 1024, qPrintable(QString::number(sent)));
}

void TestDownload::streamsInPieces()
{
    // A 300 KiB body arrives in more than one piece; the callback returns true to keep each one.
    const QByteArray whole(300 * 1024, 'p');
    portal_->setResponse(QStringLiteral("/f"), R(200, whole));
    QByteArray taken;
    int pieces = 0;
    QVERIFY(StreamFrom(portal_->baseUrl(), QStringLiteral("f"), whole.size(), [&](QByteArrayView piece) {
        taken.append(piece);
        ++pieces;
        return true;
    }));
    QCOMPARE(taken, whole);
    QVERIFY(pieces > 1);
    // One byte short of the answer is past the limit; a piece refused stops the transfer.
    QVERIFY(!StreamFrom(portal_->baseUrl(), QStringLiteral("f"), whole.size() - 1,
                        [](QByteArrayView) { return true; }));
    // The callback refuses the first piece it is offered, and no further piece is offered.
    int offered = 0;
    QVERIFY(!StreamFrom(portal_->baseUrl(), QStringLiteral("f"), whole.size(), [&](QByteArrayView) {
        ++offered;
        return false;
    }));
    QCOMPARE(offered, 1);
}

QTEST_GUILESS_MAIN(TestDownload)
#include "test_download.moc"
