// The demo portal's feedback page against the demo portal's server: the user is thanked only for feedback
// the server kept, and told plainly when a server takes none.
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>

#include "web/WebEngineSetup.h"
#include "web/WebView.h"

namespace {

// Bounds both the first page load and the wait for the page to show its outcome.
constexpr int LoadTimeout = 60000;

// The result of a script in the page, waited for; an invalid value when none came in time.
QVariant Evaluate(QWebEnginePage* page, const QString& script)
{
    // runJavaScript answers through a callback on a later turn of the event loop, which qWaitFor
    // keeps turning for up to 20 seconds. On a timeout the invalid QVariant becomes an empty
    // string, so the caller's startsWith check fails and QTRY asks again.
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    return QTest::qWaitFor([&done] { return done; }, 20000) ? result : QVariant();
}

}  // namespace

class TestFeedbackPage final : public QObject {
    Q_OBJECT

private slots:
    void submit_data();
    void submit();
};

void TestFeedbackPage::submit_data()
{
    QTest::addColumn<bool>("serverKeeps");
    QTest::addColumn<QString>("shown");  // "thanks", or the start of the error line
    // "thanks" is the marker that the state script below returns when the thanks element is shown;
    // the other row gives the start of the error line.
    QTest::newRow("the demo portal keeps it") << true << "thanks";
    QTest::newRow("a server that takes none") << false << "此演示门户不接收反馈";
}

void TestFeedbackPage::submit()
{
    QFETCH(bool, serverKeeps);
    QFETCH(QString, shown);
    // The script and the portal files are found under NIMBO_SOURCE_DIR; the interpreter falls back
    // to python3 when NIMBO_PYTHON is unset.
    const QString source = qEnvironmentVariable("NIMBO_SOURCE_DIR");
    const QString python = qEnvironmentVariable("NIMBO_PYTHON", "python3");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString kept = dir.filePath("demo-feedback.jsonl");
    QStringList arguments{
        source + "/scripts/demo_portal.py", "--root", source + "/resources/portal", "--port", "0", "--quiet"};
    // Without --feedback the server is given no file for feedback, and that is the row in which
    // the page must show its error line.
    if (serverKeeps)
        arguments << "--feedback" << kept;
    QProcess server;
    server.start(python, arguments);
    QVERIFY2(server.waitForStarted(10000), qPrintable(server.errorString()));
    // If nothing is printed within 20 seconds, the server's error output becomes the failure
    // message.
    QVERIFY2(server.waitForReadyRead(20000), server.readAllStandardError().constData());
    // trimmed() drops the line end from the printed address.
    const QString base = QString::fromUtf8(server.readLine()).trimmed();
    QVERIFY2(base.startsWith("http://127.0.0.1:"), qPrintable(base));

    QWebEngineProfile profile;
    QWidget holder;
    holder.resize(545, 280);
    auto* view = new NimboWebView(&profile, &holder);
    view->resize(holder.size());
    holder.show();
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    view->setUrl(QUrl(base + "desknimbo/say.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), LoadTimeout);
    QVERIFY(loaded.first().first().toBool());

    // requestSubmit() fires the form's submit event as a user's submit would, so the page's own
    // handler sends the feedback.
    Evaluate(view->page(),
             "document.getElementById('text').value = '页面打开太慢';"
             "document.getElementById('say').requestSubmit();");
    // A single poll covers both rows: it gives "thanks" while the thanks element is shown, and
    // otherwise the error element's text.
    const QString state =
        "document.getElementById('thanks').hidden ? "
        "document.getElementById('err').textContent : 'thanks'";
    QTRY_VERIFY_WITH_TIMEOUT(Evaluate(view->page(), state).toString().startsWith(shown), LoadTimeout);

    // The server process is ended and waited for, so the file is read only after the process is
    // gone.
    server.terminate();
    QVERIFY(server.waitForFinished(10000));
    QFile file(kept);
    if (!serverKeeps) {
        // When the server was never told of a file, none may exist.
        QVERIFY(!file.exists());
        return;
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One record ending in "\n" splits into two parts, the second empty, so exactly one line was
    // kept.
    QCOMPARE(lines.size(), 2);  // one line and the end after it
    // The stored JSON line must carry the submitted text as it was typed, in the "key": "value"
    // spacing shown.
    QVERIFY2(QString::fromUtf8(lines[0]).contains("\"text\": \"页面打开太慢\""), lines[0].constData());
}

int main(int argc, char** argv)
{
    // main is written by hand so that this call comes before the QApplication is built.
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    TestFeedbackPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_feedback_page.moc"
