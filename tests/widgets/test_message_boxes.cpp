/*
 * Tests the message-box helpers: ShowMsg for each kind, a notice requested from a non-UI thread,
 * AskQuestion and the file-dialog calls with and without their answerer seams, and AskChoice with
 * its buttons. InstallMessageBoxes runs once before all tests. Real boxes are modal and block the
 * caller, so a BoxCloser or a local timer polls for the active modal box, notes what it shows and
 * presses a button so the call returns. A test that sets an answerer resets it to empty
 * afterwards, so later calls reach real dialogs.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "core/system/Messages.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"

namespace {

// One record per box that was answered. onUiThread tells whether the box object belongs to the
// application's main thread.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool onUiThread = false;
};

}  // namespace

// Answers every message box that comes up by pressing one of its buttons, and notes what it saw.
class BoxCloser final : public QObject {
public:
    // The timer starts here at 10 ms, so the closer must exist before the call that shows a box.
    // It answers every box that appears until it is destroyed.
    explicit BoxCloser(QMessageBox::StandardButton press) : press_(press)
    {
        connect(&timer_, &QTimer::timeout, this, &BoxCloser::closeVisibleBox);
        timer_.start(10);
    }
    QList<SeenBox> seen;

private:
    void closeVisibleBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Before a box is visible, or between boxes, there is nothing to press, and the next tick
        // tries again.
        if (!box || !box->isVisible())
            return;
        seen.append({box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                     box->windowModality(), box->thread() == qApp->thread()});
        // The click closes the box, so the blocked call returns and later ticks find no box.
        box->button(press_)->click();
    }
    QMessageBox::StandardButton press_;
    QTimer timer_;
};

class TestMessageBoxes final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallMessageBoxes(); }
    void showsKinds_data();
    void showsKinds();
    void threadNoticeIsShownByUiThread();
    void questionSeamAndRealQuestion();
    void fileDialogSeam();
    void realChoice_data();
    void realChoice();
};

void TestMessageBoxes::showsKinds_data()
{
    // Each row ties a ShowMsg kind number to the title and icon its box must show: kind 1 gives a
    // warning icon, kind 3 a critical one.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("notice") << 1 << "提示" << int(QMessageBox::Warning);
    QTest::newRow("error") << 3 << "错误" << int(QMessageBox::Critical);
}

void TestMessageBoxes::showsKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(int, icon);
    BoxCloser closer(QMessageBox::Ok);
    ShowMsg(kind, QStringLiteral("数据库连接失败"));  // returns once the box is closed
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, title);
    QCOMPARE(closer.seen[0].text, QStringLiteral("数据库连接失败"));
    QCOMPARE(int(closer.seen[0].icon), icon);
    QCOMPARE(closer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Application-modal: the box blocks every window, not only a parent.
    QCOMPARE(closer.seen[0].modality, Qt::ApplicationModal);
}

void TestMessageBoxes::threadNoticeIsShownByUiThread()
{
    BoxCloser closer(QMessageBox::Ok);
    std::atomic<bool> returned{false};
    // ShowMsg is called from a plain std::thread. The box is expected to be shown by the UI
    // thread, and returned turns true only after the box is closed.
    std::thread updateThread([&returned] {
        ShowMsg(1, QStringLiteral("已是最新版本"));
        returned = true;
    });
    // QTRY keeps the main event loop running, which lets the UI thread show the box and the closer
    // press Ok. It gives up after 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(returned, 5000);
    updateThread.join();
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].text, QStringLiteral("已是最新版本"));
    QVERIFY(closer.seen[0].onUiThread);
}

void TestMessageBoxes::questionSeamAndRealQuestion()
{
    QStringList asked;
    // With an answerer set, AskQuestion returns the answerer's result and shows no box. The
    // answerer receives the caption, then the text.
    SetQuestionAnswerer([&asked](const QString& caption, const QString& text) {
        asked << caption << text;
        return false;
    });
    QVERIFY(!AskQuestion(QStringLiteral("提示"), QStringLiteral("确定要删除吗？")));
    QCOMPARE(asked, (QStringList{"提示", "确定要删除吗？"}));
    // Clearing the answerer brings back the real Yes/No box. The closer below presses Yes, and
    // AskQuestion turns that into true.
    SetQuestionAnswerer({});

    BoxCloser yes(QMessageBox::Yes);
    QVERIFY(AskQuestion(QStringLiteral("提示"), QStringLiteral("确定要删除吗？")));
    QCOMPARE(yes.seen.size(), 1);
    QCOMPARE(yes.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
}

void TestMessageBoxes::fileDialogSeam()
{
    QList<FileDialogKind> kinds;
    SetFileDialogAnswerer(
        [&kinds](FileDialogKind kind, const QString&, const QString& folder, const QString&) {
            kinds << kind;
            return kind == FileDialogKind::Open ? QString() : folder + QStringLiteral("/Favorites.bak");
        });
    QCOMPARE(
        AskOpenFileName(nullptr, QStringLiteral("打开"), QStringLiteral("/tmp"), QStringLiteral("*.bak")),
        QString());
    QCOMPARE(
        AskSaveFileName(nullptr, QStringLiteral("保存"), QStringLiteral("/tmp"), QStringLiteral("*.bak")),
        QStringLiteral("/tmp/Favorites.bak"));
    QCOMPARE(kinds, (QList<FileDialogKind>{FileDialogKind::Open, FileDialogKind::Save}));
    SetFileDialogAnswerer({});
}

void TestMessageBoxes::realChoice_data()
{
    // A key name selects a key press; any other value is the text of the button to click.
    QTest::addColumn<QString>("answer");  // a button's text, or a key
    QTest::addColumn<int>("chosen");
    // The last argument to AskChoice, 1, is the default button, so Enter picks index 1. Escape and
    // the added cancel button both give -1, and the first listed answer is index 0.
    QTest::newRow("Enter takes the default") << "Enter" << 1;
    QTest::newRow("Escape chooses nothing") << "Escape" << -1;
    QTest::newRow("the first answer") << "全部收藏" << 0;
    QTest::newRow("the added 取消") << "取消" << -1;
}

void TestMessageBoxes::realChoice()
{
    QFETCH(QString, answer);
    QFETCH(int, chosen);
    QStringList buttons;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A non-empty list means this box was already answered, so later ticks do not act on it
        // twice.
        if (!box || !box->isVisible() || !buttons.isEmpty())
            return;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        if (answer == "Enter" || answer == "Escape") {
            QTest::keyClick(box, answer == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    timer.start(10);
    QCOMPARE(AskChoice("导出收藏", "导出哪些？", {"全部收藏", "文件夹“工作”"}, 1), chosen);
    // Sorting makes the comparison independent of the box's button order. The expected list holds
    // both answers plus the added cancel button.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"全部收藏", "取消", "文件夹“工作”"}));
}

QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
