#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "app/UnitUpdate.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/system/Download.h"
#include "logic/UpdateCheck.h"
#include "platform/Platform.h"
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

QByteArray Manifest(const QString& version, int count)
{
    return ToGbk(
        QStringLiteral("[Update]\r\nVer=%1\r\nCount=%2\r\nItem0=Update\r\n").arg(version).arg(count));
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
    void init();
    void cleanup();
    void doesNotBlockAndWaitsForTheNotice();
    void secondRequestWhileRunningIsSkipped();
    void userRequestDuringAutomaticCheckIsAnswered();
    void updaterStartedOnlyWhenPresent();

private:
    // The user: a box shown by the user-interface thread is read, left open a while, then confirmed.
    // (The box runs its own loop inside the test's waiting, so it is answered from a timer.)
    void answerBoxes();
    void waitUntilIdle();
    QStringList opened();

    std::unique_ptr<QTemporaryDir> app_;
    std::unique_ptr<TestHttpServer> portal_;
    QTimer user_;
    QMutex lock_;
    QStringList opened_;
    QStringList boxes_;  // text of each box, in order
    QList<QStringList> openedWhileShown_;
    bool boxesOnUiThread_ = true;
};

void TestUpdateThread::init()
{
    app_ = std::make_unique<QTemporaryDir>();
    QVERIFY(app_->isValid());
    SetAppPathOverride(app_->path());
    WriteConfig("Update", "Ver", "V1.0.0.0");
    portal_ = std::make_unique<TestHttpServer>();
    QVERIFY(portal_->start());
    qputenv("NIMBO_PORTAL_URL", portal_->baseUrl().toUtf8());
    qputenv("NIMBO_MIRROR_URL", TestHttpServer::unreachableBaseUrl().toUtf8());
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
    platform::SetShellOpener({});
    SetAppPathOverride(QString());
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
    portal_->setResponse("/Update/update.dll", Body(Manifest("V1.0.0.1", 1), 400));
    portal_->setResponse("/Update/Update", Body("#!/bin/sh\n"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(StartUpdateCheck(false));
    QVERIFY(clock.elapsed() < 200);  // back at once, the download runs elsewhere

    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{UpdateFolder() + "Update"}, 10000);
    QCOMPARE(boxes_, QStringList{"提示:" + NewVersionNotice()});
    QVERIFY(boxesOnUiThread_);
    // While the box was open, the check waited: the updater was not started yet.
    QCOMPARE(openedWhileShown_, QList<QStringList>{QStringList{}});
    // A downloaded updater arrives without permission bits and is made runnable.
    QVERIFY(QFileInfo(UpdateFolder() + "Update").isExecutable());
}

void TestUpdateThread::secondRequestWhileRunningIsSkipped()
{
    portal_->setResponse("/Update/update.dll", Body(Manifest("V1.0.0.0", 0), 500));
    QVERIFY(StartUpdateCheck(false));
    QVERIFY(!StartUpdateCheck(false));
    waitUntilIdle();
    QCOMPARE(portal_->requestedPaths(), QStringList{"/Update/update.dll"});
    QVERIFY(boxes_.isEmpty());
}

void TestUpdateThread::userRequestDuringAutomaticCheckIsAnswered()
{
    portal_->setResponse("/Update/update.dll", Body(Manifest("V1.0.0.0", 0), 500));
    QVERIFY(StartUpdateCheck(false));
    QVERIFY(!StartUpdateCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(boxes_, QStringList{"提示:" + UpToDateNotice()}, 10000);
    waitUntilIdle();
    QCOMPARE(portal_->requestedPaths(), QStringList{"/Update/update.dll"});
}

void TestUpdateThread::updaterStartedOnlyWhenPresent()
{
    // Count 0: the updater must already be in the folder. Missing: nothing is started and nothing said.
    portal_->setResponse("/Update/update.dll", Body(Manifest("V2", 0)));
    QVERIFY(StartUpdateCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(boxes_.size(), 1, 10000);
    waitUntilIdle();
    QVERIFY(opened().isEmpty());

    QFile updater(UpdateFolder() + "Update");
    QVERIFY(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.close();
    QVERIFY(StartUpdateCheck(true));
    QTRY_COMPARE_WITH_TIMEOUT(opened(), QStringList{UpdateFolder() + "Update"}, 10000);
    QCOMPARE(boxes_.size(), 2);
}

QTEST_MAIN(TestUpdateThread)
#include "test_update_thread.moc"
