/*
 * Tests how errors are reported: errors thrown from event handlers, from Guarded click and signal
 * handlers, and inside ReportErrors each become one text for the reporter set with
 * SetErrorReporter. init installs a reporter that collects those texts in reported_, and cleanup
 * removes it, so every test starts with an empty list. The last test removes the reporter itself
 * to see the default report. main runs the tests under a NimboApplication, which is relied on to
 * report an error that escapes an event handler without ending the program.
 */
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "core/settings/Conversion.h"
#include "widgets/Guarded.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"

namespace {

// Throws from its event handler the way a click handler ends on a bad value.
class Thrower final : public QObject {
public:
    // Two of these user event types make event() throw, one per error kind, and the third is only
    // counted, so a test can see that delivery went on after a throw.
    static constexpr QEvent::Type ThrowNimbo = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type ThrowStd = QEvent::Type(QEvent::User + 2);
    static constexpr QEvent::Type Fine = QEvent::Type(QEvent::User + 3);
    int fineEvents = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == ThrowNimbo)
            throw NimboError(QStringLiteral("'abc' is not a valid integer value"));
        if (event->type() == ThrowStd)
            throw std::runtime_error("Unable to write to /tmp/x");
        if (event->type() == Fine) {
            ++fineEvents;
            return true;
        }
        // Events of any other type go to QObject's own handling, so they are not swallowed as
        // handled.
        return QObject::event(event);
    }
};

}  // namespace

class TestErrorReport final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eventHandlerErrorIsShownAndLoopGoesOn();
    void clickHandlerErrorIsShown();
    void guardedHandlersReportAtTheirEdge();
    void reportErrorsRunsUnderTheReport();
    void defaultReportIsAnErrorBox();

private:
    QStringList reported_;
};

void TestErrorReport::init()
{
    reported_.clear();
    // Texts are appended in the order they are reported. The lambda captures this, so cleanup must
    // clear the reporter before the test object goes away.
    SetErrorReporter([this](const QString& text) { reported_ << text; });
}

void TestErrorReport::cleanup()
{
    SetErrorReporter({});
}

void TestErrorReport::eventHandlerErrorIsShownAndLoopGoesOn()
{
    // The last resort: an error no handler caught is still shown, and flagged as a missing guard.
    const QRegularExpression escaped(QStringLiteral("escaped its handler"));
    // Two throws are posted, and each escape is expected to log one warning matching the pattern.
    // An expected warning that never arrives fails the test.
    QTest::ignoreMessage(QtWarningMsg, escaped);
    QTest::ignoreMessage(QtWarningMsg, escaped);
    Thrower thrower;
    // The posting order is throw, fine, throw, fine. fineEvents reaching 2 proves that the last
    // Fine event was delivered after both errors.
    QCoreApplication::postEvent(&thrower, new QEvent(Thrower::ThrowNimbo));
    QCoreApplication::postEvent(&thrower, new QEvent(Thrower::Fine));
    QCoreApplication::postEvent(&thrower, new QEvent(Thrower::ThrowStd));
    QCoreApplication::postEvent(&thrower, new QEvent(Thrower::Fine));
    QTRY_COMPARE(thrower.fineEvents, 2);
    // One text per throw, in throw order: the NimboError's message, then the std::runtime_error's
    // what().
    QCOMPARE(reported_, (QStringList{"'abc' is not a valid integer value", "Unable to write to /tmp/x"}));
}

void TestErrorReport::clickHandlerErrorIsShown()
{
    QWidget window;
    auto* button = new SkinButton(&window);
    button->resize(40, 20);
    int clicks = 0;
    // Guarded catches the first click's throw at the handler and reports it. The second call
    // returns normally.
    connect(button, &QAbstractButton::clicked, this, Guarded([&clicks] {
                if (++clicks == 1)
                    throw NimboError(QStringLiteral("第一次失败"));
            }));
    window.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(reported_, QStringList{QStringLiteral("第一次失败")});
    QTest::mouseClick(button, Qt::LeftButton);  // the button still works
    QCOMPARE(clicks, 2);
    // The second click ran the handler (clicks is 2) but added no report.
    QCOMPARE(reported_.size(), 1);
}

namespace {

// A window whose handlers end in errors, wired the way the program's windows are.
class FailingWindow final : public QWidget {
public:
    // Both handlers throw; failWithValue puts the int into the message, so the report shows which
    // value arrived.
    void failWithValue(int value)
    {
        throw NimboError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    }
    void failWithText(const QString& text) { throw std::runtime_error(text.toStdString()); }
    int after = 0;
};

}  // namespace

void TestErrorReport::guardedHandlersReportAtTheirEdge()
{
    // Any "escaped its handler" warning fails the test, so every throw here must be caught by
    // Guarded and none by the last resort.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("escaped its handler")));
    FailingWindow window;
    QLineEdit edit(&window);
    // The object-and-member form of Guarded; the new text becomes the runtime_error's message.
    connect(&edit, &QLineEdit::textChanged, &window, Guarded(&window, &FailingWindow::failWithText));
    // setText moves the cursor to the end of the text, so `to` is the text's length. "Unable to
    // write to config.ini" has 29 characters, which gives "'29' is not a valid integer value".
    connect(&edit, &QLineEdit::cursorPositionChanged, &window,
            Guarded([&window](int, int to) { window.failWithValue(to); }));
    // A later connection of the same signal still runs: the error ended one handler, not the emission.
    connect(&edit, &QLineEdit::textChanged, &window, [&window] { ++window.after; });
    edit.setText(QStringLiteral("Unable to write to config.ini"));
    // The textChanged handler's report is expected before the cursor handler's report.
    QCOMPARE(reported_, (QStringList{"Unable to write to config.ini", "'29' is not a valid integer value"}));
    QCOMPARE(window.after, 1);
    reported_.clear();
    // The guarded functor runs later from the event loop, so QTRY_COMPARE keeps the loop turning
    // until the report appears.
    QMetaObject::invokeMethod(&window, Guarded([&window] { window.failWithValue(7); }), Qt::QueuedConnection);
    QTRY_COMPARE(reported_, QStringList{"'7' is not a valid integer value"});
}

void TestErrorReport::reportErrorsRunsUnderTheReport()
{
    // ReportErrors returns true when the callable finishes and false after it threw, having
    // reported the error's text. A std::logic_error is reported by its what() like the other
    // errors.
    QVERIFY(ReportErrors([] {}));
    QVERIFY(reported_.isEmpty());
    QVERIFY(!ReportErrors([] { throw NimboError(QStringLiteral("'x' is not a valid integer value")); }));
    QVERIFY(!ReportErrors([] { throw std::logic_error("broken"); }));
    QCOMPARE(reported_, (QStringList{"'x' is not a valid integer value", "broken"}));
}

void TestErrorReport::defaultReportIsAnErrorBox()
{
    // Without the reporter installed by init, ReportError falls back to its default, a modal error
    // box.
    SetErrorReporter({});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // ReportError blocks in the box's own event loop. This timer ticks inside that loop, records
    // the box's fields and presses Ok so ReportError can return.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Before the box is up there is no modal widget, and the next tick tries again.
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Ok)->click();
    });
    closer.start(20);
    ReportError(QStringLiteral("Unable to write to config.ini"));
    QCOMPARE(text, QStringLiteral("Unable to write to config.ini"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(title, QGuiApplication::applicationDisplayName());
}

int main(int argc, char** argv)
{
    // The NimboApplication must exist before qExec runs any test.
    NimboApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_error_report.moc"
