// Qt's own dialogs speak the interface's language: Chinese buttons in the error report, the question box and
// the file dialogs, whatever language the system is set to; file dialogs start in the user's home folder.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NimboApplication.h"
#include "widgets/QtTranslations.h"

namespace {

// Runs show, and meanwhile reads the texts of the buttons of the first modal dialog that comes up, then
// closes it with its last button (Cancel, No).
QStringList ButtonsOfDialogShownBy(const std::function<void()>& show, QString* folder = nullptr)
{
    // Filled by the timer callback while show() is running the dialog's own event loop.
    QStringList texts;
    QTimer look;
    // The timer only fires while an event loop turns, which here means inside the modal loop that
    // show() starts.
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Once a dialog has been read, later ticks do nothing, so only the first modal dialog with
        // buttons is looked at and closed.
        if (!modal || !modal->isVisible() || !texts.isEmpty())
            return;
        // A QMessageBox lists its own buttons; other dialogs, such as QFileDialog, are searched
        // for their first QDialogButtonBox.
        QList<QAbstractButton*> buttons;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            buttons = box->buttons();
        else if (auto* row = modal->findChild<QDialogButtonBox*>())
            buttons = row->buttons();
        for (QAbstractButton* button : buttons)
            texts << button->text();
        // The folder is read before the click below closes the dialog.
        if (auto* files = qobject_cast<QFileDialog*>(modal); files && folder)
            *folder = files->directory().absolutePath();
        // Closing the dialog ends its loop and lets show() return; when no buttons were found,
        // reject() closes it instead.
        if (!buttons.isEmpty())
            buttons.last()->click();
        else
            qobject_cast<QDialog*>(modal)->reject();
    });
    // Started before show(), because show() does not return until the dialog is closed.
    look.start(20);
    show();
    // Empty when no modal dialog came up, and the callers' checks then fail with an empty button
    // list in their message.
    return texts;
}

// A substring match, so a button text with an accelerator mark or extra words still counts.
bool AnyContains(const QStringList& texts, const QString& word)
{
    for (const QString& text : texts) {
        if (text.contains(word))
            return true;
    }
    return false;
}

}  // namespace

class TestChineseDialogs final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void translationLocale_data();
    void translationLocale();
    void errorReportSaysOk();
    void questionSaysYesAndNo();
    void fileDialogsAreChineseAndStartAtHome_data();
    void fileDialogsAreChineseAndStartAtHome();

private:
    // Serves as HOME for the whole run, so the folder where a file dialog starts can be compared
    // with it.
    QTemporaryDir home_;
};

void TestChineseDialogs::initTestCase()
{
    QVERIFY(home_.isValid());
    // Set before any dialog opens, so the file dialogs that start at home start in this temporary
    // folder.
    qputenv("HOME", QFile::encodeName(home_.path()));
    InstallMessageBoxes();
    // The suite runs with an English system language: the fallback is what is tested below.
    QCOMPARE(QLocale::system().language(), QLocale::English);
}

void TestChineseDialogs::translationLocale_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    // Every non-Chinese locale, "C" among them, falls back to zh_CN; Chinese locales map to the
    // script they use, so zh_SG gives zh_CN and zh_HK gives zh_TW.
    QTest::newRow("English") << "en_US"
                             << "zh_CN";
    QTest::newRow("German") << "de_DE"
                            << "zh_CN";
    QTest::newRow("no language (C)") << "C"
                                     << "zh_CN";
    QTest::newRow("Simplified, China") << "zh_CN"
                                       << "zh_CN";
    QTest::newRow("Simplified, Singapore") << "zh_SG"
                                           << "zh_CN";
    QTest::newRow("Traditional, Taiwan") << "zh_TW"
                                         << "zh_TW";
    QTest::newRow("Traditional, Hong Kong") << "zh_HK"
                                            << "zh_TW";
}

void TestChineseDialogs::translationLocale()
{
    QFETCH(QString, system);
    QFETCH(QString, expected);
    // Compared by name(), such as "zh_TW", of the locale that is returned.
    QCOMPARE(QtTranslationLocale(QLocale(system)).name(), expected);
}

void TestChineseDialogs::errorReportSaysOk()
{
    // The message is English, but its button must carry Qt's Chinese word, so it is the
    // translation of Qt's standard buttons that is being tested.
    const QStringList buttons =
        ButtonsOfDialogShownBy([] { ReportError(QStringLiteral("Unable to write to config.ini")); });
    QVERIFY2(AnyContains(buttons, QStringLiteral("确定")), qPrintable(buttons.join(" | ")));
}

void TestChineseDialogs::questionSaysYesAndNo()
{
    // Both the yes and the no button must be Chinese, not just one of them.
    const QStringList buttons =
        ButtonsOfDialogShownBy([] { AskQuestion(QStringLiteral("删除确认"), QStringLiteral("确认删除？")); });
    QVERIFY2(AnyContains(buttons, QStringLiteral("是")) && AnyContains(buttons, QStringLiteral("否")),
             qPrintable(buttons.join(" | ")));
}

void TestChineseDialogs::fileDialogsAreChineseAndStartAtHome_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("action");
    // action is the word expected on the dialog's accept button.
    QTest::newRow("open") << false << "打开";
    QTest::newRow("save") << true << "保存";
}

void TestChineseDialogs::fileDialogsAreChineseAndStartAtHome()
{
    QFETCH(bool, save);
    QFETCH(QString, action);
    QString folder;
    const QStringList buttons = ButtonsOfDialogShownBy(
        [save] {
            // No start folder is passed, so the dialog has to choose one itself, and the test
            // expects the home folder.
            if (save)
                AskSaveFileName(nullptr, QStringLiteral("备份收藏"), QString(),
                                QStringLiteral("收藏库 (*.db)"));
            else
                AskOpenFileName(nullptr, QStringLiteral("恢复收藏"), QString(),
                                QStringLiteral("收藏库 (*.db)"));
        },
        &folder);
    QVERIFY2(AnyContains(buttons, action) && AnyContains(buttons, QStringLiteral("取消")),
             qPrintable(buttons.join(" | ")));
    // Both sides go through absolutePath() so that the comparison does not depend on how the path
    // is spelled.
    QCOMPARE(folder, QDir(home_.path()).absolutePath());
}

int main(int argc, char** argv)
{
    // main is written by hand so that the program's own application class, rather than a plain
    // QApplication, hosts the dialogs.
    NimboApplication app(argc, argv);
    TestChineseDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_chinese_dialogs.moc"
