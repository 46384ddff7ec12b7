#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "UpdateSigning.h"
#include "app/update/UnitUpdate.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/system/Download.h"
#include "logic/UpdateCheck.h"
#include "logic/UpdateTrust.h"
#include "platform/Platform.h"
#include "support/IsolatedApp.h"
#include "support/TestHttpServer.h"
#include "widgets/MessageBoxes.h"

namespace {

TestHttpServer::Response Body(const QByteArray& body, int delayMs = 0)
{
    TestHttpServer::Response response;
    response.body = body;
    response.delayMs = delayMs;
    return response;
}

const QByteArray UpdaterBody("#!/bin/sh\n");
const QString InstalledVersion = QStringLiteral("V1.0.0.0");

QByteArray Manifest(const QString& version, int count)
{
    return ToGbk(
        QStringLiteral("[Update]\r\nVer=%1\r\nCount=%2\r\nItem0=Update\r\nSha2560=%3\r\nSize0=%4\r\n")
            .arg(version)
            .arg(count)
            .arg(QString::fromLatin1(Sha256Hex(UpdaterBody)))
            .arg(UpdaterBody.size()));
}

QMessageBox* OpenMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

}  // namespace

// The check on its own thread with the real message boxes: the user interface stays free while it downloads,
// its notices appear on the user-interface thread, and it goes on only once the user closed them.
class TestUpdateThread final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void doesNotBlockAndWaitsForTheNotice();
    void secondRequestWhileRunningIsSkipped();
    void userRequestDuringAutomaticCheckIsAnswered();
    void updaterLeftFromEarlierIsNotStarted();

private:
    // The user: a box shown by the user-interface thread is read, left open a while, then confirmed.
    // (The box runs its own loop inside the test's waiting, so it is answered from a timer.)
    void answerBoxes();
    void waitUntilIdle();
    QStringList opened();
    // The manifest and its signature by the key the check trusts.
    void publish(const QByteArray& manifest, int delayMs = 0);

    QByteArray key_;
    std::unique_ptr<testing::IsolatedApp> app_;
    std::unique_ptr<TestHttpServer> portal_;
    QTimer user_;
    QMutex lock_;
    QStringList opened_;
    QStringList boxes_;  // text of each box, in order
    QList<QStringList> openedWhileShown_;
    bool boxesOnUiThread_ = true;
};

void TestUpdateThread::initTestCase()
{
    key_ = NewUpdateKeyPem();
    QVERIFY(!key_.isEmpty());
    SetTrustedUpdateKey(PublicUpdateKey(key_));
}

void TestUpdateThread::cleanupTestCase()
{
    SetTrustedUpdateKey({});
}

void TestUpdateThread::publish(const QByteArray& manifest, int delayMs)
{
    portal_->setResponse("/Update/update.dll", Body(manifest, delayMs));
    portal_->setResponse("/Update/update.dll.sig", Body(SignUpdateData(manifest, key_)));
}

void TestUpdateThread::init()
{
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    portal_ = std::make_unique<TestHttpServer>();
    QVERIFY(portal_->start());
    app_->setEnv("NIMBO_PORTAL_URL", portal_->baseUrl().toUtf8());
    app_->setEnv("NIMBO_MIRROR_URL", TestHttpServer::unreachableBaseUrl().toUtf8());
    // The boxes are real here, and the addresses come from the update thread.
    InstallMessageBoxes();
    opened_.clear();
    boxes_.clear();
    openedWhileShown_.clear();
    boxesOnUiThread_ = true;
    platform::SetShellOpener([this](const QString& target) {
        QMutexLocker locker(&lock_);
        opened_ << target;
    });
    user_.setInterval(50);
    user_.disconnect();
    connect(&user_, &QTimer::timeout, this, &TestUpdateThread::answerBoxes);
    user_.start();
}

void TestUpdateThread::cleanup()
{
    waitUntilIdle();
    user_.stop();
    portal_.reset();
    app_.reset();
}

void TestUpdateThread::answerBoxes()
{
    QMessageBox* box = OpenMessageBox();
    if (!box || box->property("seen").toBool())
        return;
    box->setProperty("seen", true);
    boxes_ << box->windowTitle() + ":" + box->text();
    boxesOnUiThread_ = boxesOnUiThread_ && box->thread() == QThread::currentThread();
    QTimer::singleShot(300, box, [this, box] {
        openedWhileShown_ << opened();
        // The default answer, as Enter gives it: "确定".
        if (QPushButton* answer = box->defaultButton())
            answer->click();
        else
            box->accept();
    });
}

QStringList TestUpdateThread::opened()
{
    QMutexLocker locker(&lock_);
    return opened_;
}

void TestUpdateThread::waitUntilIdle()
{
    // The slot is free again once the running check has ended.
    QTRY_VERIFY_WITH_TIMEOUT(UpdateCheckTicket::Claim(false) != nullptr, 10000);
}

void TestUpdateThread::doesNotBlockAndWaitsForTheNotice()
{
    publish(Manifest("V1.0.0.1", 1));
    portal_->setResponse("/Update/Update", Body(UpdaterBody));

    QVERIFY(StartUpdateCheck(false, InstalledVersion));
    // Back at once, the download runs elsewhere: the portal answers only from this thread's event loop, so
    // it has answered nothing yet and the check cannot have ended.
    QCOMPARE(portal_->answeredPaths(), QStringList());
    QVERIFY(!UpdateCheckTicket::Claim(false));

    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{UpdateFolder() + "Update"}, 10000);
    QCOMPARE(boxes_, QStringList{"提示:" + NewVersionNotice("V1.0.0.1")});
    QVERIFY(boxesOnUiThread_);
    // While the box was open, the check waited: the updater was not started yet.
    QCOMPARE(openedWhileShown_, QList<QStringList>{QStringList{}});
    // A downloaded updater arrives without permission bits and is made runnable once checked.
    QVERIFY(QFileInfo(UpdateFolder() + "Update").isExecutable());
}

void TestUpdateThread::secondRequestWhileRunningIsSkipped()
{
    publish(Manifest("V1.0.0.0", 0), 500);
    QVERIFY(StartUpdateCheck(false, InstalledVersion));
    QVERIFY(!StartUpdateCheck(false, InstalledVersion));
    waitUntilIdle();
    QCOMPARE(portal_->requestedPaths(), (QStringList{"/Update/update.dll", "/Update/update.dll.sig"}));
    QVERIFY(boxes_.isEmpty());
}

void TestUpdateThread::userRequestDuringAutomaticCheckIsAnswered()
{
    publish(Manifest("V1.0.0.0", 0), 500);
    QVERIFY(StartUpdateCheck(false, InstalledVersion));
    QVERIFY(!StartUpdateCheck(true, InstalledVersion));
    QTRY_COMPARE_WITH_TIMEOUT(boxes_, QStringList{"提示:" + UpToDateNotice()}, 10000);
    waitUntilIdle();
    QCOMPARE(portal_->requestedPaths(), (QStringList{"/Update/update.dll", "/Update/update.dll.sig"}));
}

void TestUpdateThread::updaterLeftFromEarlierIsNotStarted()
{
    // Count 0: the release names no updater, so the one an earlier release left runnable in the folder has
    // nothing to be checked against. The notice shows; nothing is handed to the shell.
    QVERIFY(QDir().mkpath(UpdateFolder()));
    QFile updater(UpdateFolder() + "Update");
    QVERIFY(updater.open(QIODevice::WriteOnly));
    updater.write(UpdaterBody);
    updater.close();
    QVERIFY(updater.setPermissions(updater.permissions() | QFile::ExeOwner));

    publish(Manifest("V2", 0));
    QVERIFY(StartUpdateCheck(true, InstalledVersion));
    QTRY_COMPARE_WITH_TIMEOUT(boxes_, QStringList{"提示:" + NewVersionNotice("V2")}, 10000);
    waitUntilIdle();
    QVERIFY(opened().isEmpty());
}

QTEST_MAIN(TestUpdateThread)
#include "test_update_thread.moc"
