// Our web view in front of servers that fail: our own Chinese error page with the address, the reason and
// "重试", and the mirror standing in for a portal server that does not answer.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>

#include "support/TestHttpServer.h"
#include "web/LoadErrorPanel.h"
#include "web/WebEngineSetup.h"
#include "web/WebView.h"

namespace {

constexpr int LoadTimeout = 60000;  // a loaded two-core machine starts the engine slowly

TestHttpServer::Response Page(const QByteArray& title)
{
    TestHttpServer::Response page;
    page.contentType = "text/html; charset=utf-8";
    page.body = "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
    return page;
}

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

}  // namespace

class TestWebErrorPage final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unreachableServerShowsOurPage();
    void retryByKeyboardLoadsAgain();
    void mirror_data();
    void mirror();

private:
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<QWidget> page_;  // the window part that holds the view, as in both programs
    NimboWebView* view_ = nullptr;
};

void TestWebErrorPage::init()
{
    profile_ = std::make_unique<QWebEngineProfile>();
    page_ = std::make_unique<QWidget>();
    page_->resize(640, 440);
    view_ = new NimboWebView(profile_.get(), page_.get());
    view_->setGeometry(20, 20, 600, 400);
    page_->show();
}

void TestWebErrorPage::cleanup()
{
    page_.reset();
    profile_.reset();
}

void TestWebErrorPage::unreachableServerShowsOurPage()
{
    const QString address = TestHttpServer::unreachableBaseUrl() + "DeskNimbo/site/news.html?20260101";
    QSignalSpy shown(view_, &NimboWebView::loadFailureShown);
    page_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page_.get()));
    view_->setFocus();
    view_->setUrl(QUrl(address));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), LoadTimeout);
    QCOMPARE(shown.first().first().toString(), address);

    LoadErrorPanel* panel = view_->errorPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->geometry(), view_->geometry());  // the whole page, not a cut-off strip
    QCOMPARE(panel->Heading->text(), QString("无法连接到门户服务器"));
    QCOMPARE(panel->Address->text(), "地址：" + address);
    QVERIFY2(panel->Reason->text().startsWith("原因：服务器拒绝了连接"), qPrintable(panel->Reason->text()));
    // Read out as text and pressed as a button by assistive technology.
    QCOMPARE(QAccessible::queryAccessibleInterface(panel->Heading)->role(), QAccessible::StaticText);
    QCOMPARE(AccessibleName(panel->Heading), QString("无法连接到门户服务器"));
    QCOMPARE(AccessibleName(panel->BtnRetry), QString("重试"));
    QVERIFY(QAccessible::queryAccessibleInterface(panel->BtnRetry)->actionInterface());
    // In the window's accessible tree, where the view's own object would hide it.
    QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(page_.get());
    QVERIFY(holder->indexOfChild(QAccessible::queryAccessibleInterface(panel)) >= 0);
    // The page had the keyboard: it is now on "重试".
    QCOMPARE(QApplication::focusWidget(), panel->BtnRetry);

    // It goes and comes with the view, and goes with it for good.
    view_->hide();
    QVERIFY(!panel->isVisible());
    view_->show();
    QVERIFY(panel->isVisible());
    QPointer<LoadErrorPanel> gone(panel);
    delete view_;
    view_ = nullptr;
    QVERIFY(gone.isNull());
}

void TestWebErrorPage::retryByKeyboardLoadsAgain()
{
    TestHttpServer server;
    QVERIFY(server.start());
    TestHttpServer::Response broken = Page("Broken");
    broken.delivery = TestHttpServer::Delivery::Truncated;
    server.setResponse("/p.html", broken);
    view_->setServerName("反馈服务器");
    QSignalSpy shown(view_, &NimboWebView::loadFailureShown);
    view_->setUrl(QUrl(server.baseUrl() + "p.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), LoadTimeout);
    QCOMPARE(view_->errorPanel()->Heading->text(), QString("无法连接到反馈服务器"));

    server.setResponse("/p.html", Page("Fixed"));
    // The engine may itself ask once more for a page cut off mid-answer; only more requests count.
    const int asked = int(server.requestedPaths().size());
    view_->errorPanel()->BtnRetry->setFocus();
    QTest::keyClick(view_->errorPanel()->BtnRetry, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(view_->title() == "Fixed", LoadTimeout);
    QVERIFY(!view_->errorPanel()->isVisible());
    QVERIFY(server.requestedPaths().size() > asked);
}

void TestWebErrorPage::mirror_data()
{
    QTest::addColumn<bool>("portalAnswers");  // with a broken page
    QTest::addColumn<bool>("mirrorAnswers");  // with the page
    QTest::addColumn<QString>("title");       // shown in the end; "" : our error page
    QTest::addColumn<int>("mirrorRequests");
    QTest::newRow("portal silent, mirror serves") << false << true << "Mirrored" << 1;
    QTest::newRow("both silent") << false << false << "" << 0;
    QTest::newRow("portal answers badly: no mirror") << true << true << "" << 0;
}

void TestWebErrorPage::mirror()
{
    QFETCH(bool, portalAnswers);
    QFETCH(bool, mirrorAnswers);
    QFETCH(QString, title);
    QFETCH(int, mirrorRequests);
    TestHttpServer portal;
    TestHttpServer mirror;
    QVERIFY(portal.start());
    QVERIFY(mirror.start());
    TestHttpServer::Response broken = Page("Broken");
    broken.delivery = TestHttpServer::Delivery::Truncated;
    portal.setResponse("/DeskNimbo/soft/system.html", broken);
    mirror.setResponse("/DeskNimbo/soft/system.html", Page("Mirrored"));
    const QString portalBase = portalAnswers ? portal.baseUrl() : TestHttpServer::unreachableBaseUrl();
    const QString mirrorBase = mirrorAnswers ? mirror.baseUrl() : TestHttpServer::unreachableBaseUrl();
    view_->setMirror(portalBase, mirrorBase);

    QSignalSpy shown(view_, &NimboWebView::loadFailureShown);
    const QString address = portalBase + "DeskNimbo/soft/system.html";
    view_->setUrl(QUrl(address));
    if (title.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), LoadTimeout);
        // The address the user knows, whichever server failed last.
        QCOMPARE(view_->errorPanel()->Address->text(), "地址：" + address);
        if (!portalAnswers)
            QVERIFY(view_->errorPanel()->Reason->text().endsWith("镜像服务器也没有应答。"));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(view_->title() == title, LoadTimeout);
        QVERIFY(!view_->errorPanel()->isVisible());
        QVERIFY(shown.isEmpty());
    }
    QCOMPARE(int(mirror.requestedPaths().count("/DeskNimbo/soft/system.html")),
             mirrorRequests);  // not the icon
}

int main(int argc, char** argv)
{
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    TestWebErrorPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_error_page.moc"
