#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "desktop/main/MainTestData.h"
#include "mainwindow/PortalPages.h"
#include "mainwindow/UnitMain.h"
#include "web/WebEngineSetup.h"
#include "web/WebView.h"
#include "widgets/SkinButton.h"

namespace {
// The shopping page: one big link that asks for a new window.
const QByteArray ShoppingPage =
    "<html><body style='margin:0'>"
    "<a id='offer' href='http://outside.test/offer.html?a=1&amp;b=2' target='_blank' "
    "style='display:block;width:300px;height:120px;background:#fc0'>offer</a>"
    "<div style='height:100px'></div>"
    "</body></html>";
const QString Offer = QStringLiteral("http://outside.test/offer.html?a=1&b=2");
const QPoint OfferSpot(60, 40);
// Opened after an action to learn that the action's new windows, if any, have all been handled.
const QString Marker = QStringLiteral("http://outside.test/marker.html");
}  // namespace

// A real page in the main window's shopping browser: new windows go to the outside opener, never to a view.
class TestMainBrowser final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void blankTargetLinkGoesOutside();
    void scriptWindowWithoutLinkOpensNothing();
    void noContextMenuAndNoCtrlN();
    void localLinksAreNotHandedOut_data();
    void localLinksAreNotHandedOut();
    void demoPortalOfferGoesOutside();

private:
    QWidget* renderWidget() const { return wb2_->focusProxy(); }
    int webViewCount() const;
    // The value of a script run in the page; invalid when none came in time.
    QVariant evaluate(const QString& script);
    // A link to Marker opened in a new window; true once it has reached the outside opener. A page's new
    // windows are handled in the order it asks for them, so by then everything asked for before is in
    // the folder's opened list too.
    bool markerArrives();

    std::unique_ptr<TestAppFolder> folder_;
    QTemporaryDir portal_;
    std::unique_ptr<TFrmMain> window_;
    NimboWebView* wb2_ = nullptr;
};

void TestMainBrowser::initTestCase()
{
    folder_ = std::make_unique<TestAppFolder>();
    folder_->writeSearchDb(1, 0);
    QVERIFY(MakeAppDb(folder_->path("App.db"), {}));
    // The portal is a folder of files: the window's own address rule (base + path + "?" + date) still
    // applies.
    QVERIFY(QDir(portal_.path()).mkpath("DeskNimbo/Template/buy"));
    QFile page(portal_.filePath("DeskNimbo/Template/buy/buy.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(ShoppingPage);
    page.close();
    folder_->app().setEnv("NIMBO_PORTAL_URL", QUrl::fromLocalFile(portal_.path() + "/").toString().toUtf8());

    window_ = std::make_unique<TFrmMain>(folder_->model(), MainWindowHost{});
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    wb2_ = window_->findChild<NimboWebView*>("WB2");
    QVERIFY(wb2_);
    QSignalSpy loaded(wb2_, &QWebEngineView::loadFinished);
    window_->findChild<SkinButton*>("RzTabBtn3")->click();
    QVERIFY(loaded.wait(20000));
    QVERIFY(loaded.first().first().toBool());
    QVERIFY(wb2_->url().path().endsWith("DeskNimbo/Template/buy/buy.html"));
    QTRY_VERIFY_WITH_TIMEOUT(renderWidget() != nullptr, 5000);
}

void TestMainBrowser::cleanupTestCase()
{
    window_.reset();
    folder_.reset();
}

int TestMainBrowser::webViewCount() const
{
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        count += qobject_cast<QWebEngineView*>(w) ? 1 : 0;
    return count;
}

QVariant TestMainBrowser::evaluate(const QString& script)
{
    QVariant value;
    bool done = false;
    wb2_->page()->runJavaScript(script, [&](const QVariant& result) {
        value = result;
        done = true;
    });
    return QTest::qWaitFor([&done] { return done; }, 10000) ? value : QVariant();
}

bool TestMainBrowser::markerArrives()
{
    evaluate("var m=document.createElement('a');m.href='" + Marker +
             "';m.target='_blank';m.textContent='m';document.body.appendChild(m);m.focus();m.click();");
    return QTest::qWaitFor([this] { return folder_->app().opened.contains(Marker); }, 10000);
}

void TestMainBrowser::blankTargetLinkGoesOutside()
{
    folder_->app().opened.clear();
    const int views = webViewCount();
    const QUrl before = wb2_->url();
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, OfferSpot);
    QTRY_COMPARE_WITH_TIMEOUT(folder_->app().opened, QStringList{Offer}, 10000);
    QVERIFY(markerArrives());
    QCOMPARE(folder_->app().opened, (QStringList{Offer, Marker}));  // handed out once
    QCOMPARE(webViewCount(), views);                                // no view of its own
    QCOMPARE(wb2_->url(), before);                                  // and the page stays
}

void TestMainBrowser::scriptWindowWithoutLinkOpensNothing()
{
    folder_->app().opened.clear();
    const int views = webViewCount();
    QVERIFY(evaluate("document.activeElement && document.activeElement.blur();"
                     "window.open('http://outside.test/popup.html'); true")
                .toBool());
    QVERIFY(markerArrives());
    QCOMPARE(folder_->app().opened, QStringList{Marker});
    QCOMPARE(webViewCount(), views);
}

void TestMainBrowser::noContextMenuAndNoCtrlN()
{
    folder_->app().opened.clear();
    const int views = webViewCount();
    // The page notes the menu requests and keys that reach it.
    QVERIFY(
        evaluate("window.seen=[];"
                 "document.addEventListener('contextmenu',function(){seen.push('menu');});"
                 "document.addEventListener('keydown',function(e){seen.push((e.ctrlKey?'ctrl+':'')+e.key);});"
                 "true")
            .toBool());
    const auto seen = [this] { return evaluate("seen").toStringList(); };
    QTest::mouseClick(renderWidget(), Qt::RightButton, {}, QPoint(100, 200));
    // The engine asks for its menu while the page handles the click, before the page answers this question.
    QVERIFY(QTest::qWaitFor([&seen] { return seen().contains("menu"); }, 10000));
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!(qobject_cast<QMenu*>(w) && w->isVisible()), "a context menu was shown");
    QTest::keyClick(renderWidget(), Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(renderWidget(), Qt::Key_X);
    // Keys reach the page in order: once the x is there, a Ctrl+N let through would be there too.
    QVERIFY(QTest::qWaitFor([&seen] { return seen().contains("x"); }, 10000));
    QVERIFY2(!seen().contains("ctrl+n"), qPrintable(seen().join(' ')));
    QVERIFY(markerArrives());
    QCOMPARE(folder_->app().opened, QStringList{Marker});
    QCOMPARE(webViewCount(), views);
}

void TestMainBrowser::localLinksAreNotHandedOut_data()
{
    QTest::addColumn<QString>("href");
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("script") << "javascript:void(0)";
    QTest::newRow("web address, for contrast") << "http://outside.test/fine.html";
}

void TestMainBrowser::localLinksAreNotHandedOut()
{
    // A page's new-window link to anything but a web address never reaches the shell.
    QFETCH(QString, href);
    folder_->app().opened.clear();
    QVERIFY(evaluate("var a=document.createElement('a');a.href=" + QString("'%1'").arg(href) +
                     ";a.target='_blank';a.textContent='x';document.body.appendChild(a);a.focus();a.click();"
                     "true")
                .toBool());
    QVERIFY(markerArrives());
    const QStringList handedOut = href.startsWith("http") ? QStringList{href} : QStringList{};
    QCOMPARE(folder_->app().opened, handedOut + QStringList{Marker});
}

void TestMainBrowser::demoPortalOfferGoesOutside()
{
    // The shipped demo portal's shopping page: a click on its first offer goes to the outside browser.
    const QString portal = qEnvironmentVariable("NIMBO_SOURCE_DIR") + "/resources/portal/";
    QVERIFY(QFile::exists(portal + "DeskNimbo/Template/buy/buy.html"));
    folder_->app().setEnv("NIMBO_PORTAL_URL", QUrl::fromLocalFile(portal).toString().toUtf8());
    QSignalSpy loaded(wb2_, &QWebEngineView::loadFinished);
    window_->findChild<SkinButton*>("RzTabBtn3")->click();  // shopping is reloaded on every click
    QVERIFY(loaded.wait(20000));
    QVERIFY(wb2_->url().toString().startsWith(QUrl::fromLocalFile(portal).toString()));
    QVariantList box;
    bool done = false;
    wb2_->page()->runJavaScript(
        "(function(){var a=document.querySelector('a[target=_blank]');a.scrollIntoView();"
        "var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2,a.href];})()",
        [&](const QVariant& v) {
            box = v.toList();
            done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    QCOMPARE(box.size(), 3);
    folder_->app().opened.clear();
    QTest::mouseClick(renderWidget(), Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    QTRY_COMPARE_WITH_TIMEOUT(folder_->app().opened, QStringList{box[2].toString()}, 10000);
    QVERIFY(wb2_->url().toString().contains("buy.html"));  // the page stays
}

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    TestMainBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_browser.moc"
