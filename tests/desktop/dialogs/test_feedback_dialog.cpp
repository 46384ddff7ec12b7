#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include "mainwindow/UnitQuestion.h"
#include "support/IsolatedApp.h"
#include "support/TestHttpServer.h"
#include "web/LoadErrorPanel.h"
#include "web/WebEngineSetup.h"
#include "web/WebView.h"
#include "widgets/SkinButton.h"

// The feedback dialog shows the feedback server's page and closes like every dialog of the template.
class TestFeedbackDialog final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheFeedbackPage();
    void closesWhenThePageIsMissing();

private:
    std::unique_ptr<testing::IsolatedApp> app_;
    std::unique_ptr<TestHttpServer> server_;
};

void TestFeedbackDialog::initTestCase()
{
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    server_ = std::make_unique<TestHttpServer>();
    QVERIFY(server_->start());
    app_->setEnv("NIMBO_FEEDBACK_URL", (server_->baseUrl() + "fb/").toUtf8());
    TestHttpServer::Response page;
    page.body = "<html><head><title>意见反馈</title></head><body>say</body></html>";
    server_->setResponse("/fb/desknimbo/say.html", page);
}

void TestFeedbackDialog::cleanupTestCase()
{
    app_.reset();
}

void TestFeedbackDialog::showsTheFeedbackPage()
{
    TFrmQuestion dialog;
    QCOMPARE(TFrmQuestion::FeedbackPageUrl(), server_->baseUrl() + "fb/desknimbo/say.html");
    QSignalSpy loaded(dialog.EmbeddedWB1, &QWebEngineView::loadFinished);
    dialog.show();
    QCOMPARE(dialog.size(), QSize(545, 350));
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-意见反馈"));
    QVERIFY(!dialog.BtnOk->isVisible());
    QVERIFY(!dialog.BtnInit->isVisible());
    QCOMPARE(dialog.BtnCancel->text(), QString("关闭"));
    QVERIFY(!dialog.EmbeddedWB1->settings()->testAttribute(QWebEngineSettings::ShowScrollBars));
    // The page fills the main area.
    QCOMPARE(dialog.EmbeddedWB1->geometry(), dialog.PnlMain->rect());
    // The page is asked for at once (the scripted server answers every body as a download, so what the
    // view makes of it is not the point here).
    QTRY_VERIFY_WITH_TIMEOUT(server_->requestedPaths().contains("/fb/desknimbo/say.html"), 30000);
    QCOMPARE(dialog.EmbeddedWB1->page()->requestedUrl(), QUrl(TFrmQuestion::FeedbackPageUrl()));
    QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void TestFeedbackDialog::closesWhenThePageIsMissing()
{
    qputenv("NIMBO_FEEDBACK_URL", TestHttpServer::unreachableBaseUrl().toUtf8());
    TFrmQuestion dialog;
    QSignalSpy loaded(dialog.EmbeddedWB1, &QWebEngineView::loadFinished);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QVERIFY(dialog.isVisible());
    // Our own page names the server that did not answer, in place of the engine's English one.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.EmbeddedWB1->errorPanel()->isVisible(), 30000);
    QCOMPARE(dialog.EmbeddedWB1->errorPanel()->Heading->text(), QString("无法连接到反馈服务器"));
    QTest::mouseClick(dialog.BtnClose, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

int main(int argc, char** argv)
{
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    TestFeedbackDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_feedback_dialog.moc"
