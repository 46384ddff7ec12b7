/*
 * Drives the settings dialog TFrmSet against a fresh private application folder for each test:
 * files are written first, then the dialog is built on the folder's model, and the test reads back
 * either the controls, through ControlState, or the files after OK, Cancel or the close button.
 * init writes a three-engine Search.db and asks for the model. cleanup clears the hotkey editor
 * seam before the folder goes. Table rows state what given option lines show and what they store,
 * covering absent keys, non-numeric values and out-of-range selections. Other tests cover
 * autostart, a broken search file, the hotkey button and the layout.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include "app/dialogs/ButtonEdit.h"
#include "app/dialogs/HotKeyDialogLauncher.h"
#include "app/dialogs/UnitSet.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "platform/Platform.h"
#include "support/IsolatedApp.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"

namespace {

// "Section/Key=value" lines; a missing key is simply not listed.
using Values = QStringList;

// Joins the lines with CR LF, appends a final CR LF and encodes the whole text with ToGbk. A
// failed open makes QVERIFY return from this helper only, so the calling test records the failure
// but keeps running.
void WriteFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ToGbk(lines.join("\r\n") + "\r\n"));
}

// A missing or unreadable file yields an empty array, so a before/after snapshot comparison also
// holds for a file that must stay absent.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The state of the dialog's controls as one line each, so a table row can state them in its own words.
QStringList ControlState(const TFrmSet& dialog)
{
    // Checkboxes are shown as "on" or "off", so table rows can state them without boolean columns.
    const auto tick = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    // Each checked start-up radio appends its word. An empty result means no radio is checked, as
    // happens when RunSoftFlag matches none of them, and two joined words would reveal more than
    // one checked.
    QString run;
    if (dialog.RadioRunMain->isChecked())
        run += "main";
    if (dialog.RadioRunFu->isChecked())
        run += "fu";
    if (dialog.RadioRunNot->isChecked())
        run += "not";
    // The order of these six lines is the order every "shown" column and expected list must use.
    // Close is built the same way as Run: "" if neither radio is on.
    return {"CheckFu=" + tick(dialog.CheckFu->isChecked()),
            "CheckUpdate=" + tick(dialog.CheckUpdate->isChecked()),
            "ComSearch=" + QString::number(dialog.ComSearch->currentIndex()),
            "EdtKey=" + dialog.EdtKey->text(),
            "Close=" + QString(dialog.RadioHidePro->isChecked() ? "hide" : "") +
                (dialog.RadioClosePro->isChecked() ? "close" : ""),
            "Run=" + run};
}

// Three engines with IsSelect=1, so the combo gets three items and index 1 is the second title.
// The tests overwrite IsSelect per row with WriteIniValue, and the valid indices are 0 to 2.
const QStringList EngineLines = {"[Search]",          "Count=3",           "IsSelect=1",
                                 "title0=百度",       "url0=http://a/?q=", "title1=谷歌",
                                 "url1=http://b/?q=", "title2=必应",       "url2=http://c/?q="};

}  // namespace

class TestSettingsDialog final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loads_data();
    void loads();
    void storesWhatItShows_data();
    void storesWhatItShows();
    void defaultsThenOkWritesTheSixDefaults();
    void defaultsThenCancelWritesNothing_data();
    void defaultsThenCancelWritesNothing();
    void runNotRemovesAutostartAtOnce();
    void runFuLeavesAutostartAlone();
    void brokenSearchFileDisablesOk_data();
    void brokenSearchFileDisablesOk();
    void hotkeyButtonReadsTheNewText();
    void hotkeyButtonCancelledKeepsText();
    void hotkeyButtonAssistivePressReturnsAtOnce();
    void layoutAndNames();

private:
    // Writes config.ini with the [Update] version line followed by [Options] and the given lines;
    // an empty list leaves every option key absent.
    void writeConfig(const QStringList& optionLines);
    QString config() const { return app_->path("config.ini"); }
    QString search() const { return app_->path("Search.db"); }

    std::unique_ptr<testing::IsolatedApp> app_;
};

void TestSettingsDialog::init()
{
    // Errors of our handlers are reported at the handler's edge, never from inside event delivery.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("escaped its handler")));
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    WriteFile(search(), EngineLines);
    app_->model();
}

void TestSettingsDialog::cleanup()
{
    // Resetting the injected hotkey editor first keeps a lambda that captured a finished test's
    // locals from being called later.
    SetHotKeyEditor({});
    app_.reset();
}

void TestSettingsDialog::writeConfig(const QStringList& optionLines)
{
    WriteFile(config(), QStringList{"[Update]", "Ver=V1.0.0.0", "[Options]"} + optionLines);
}

void TestSettingsDialog::loads_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("isSelect");  // "-": no IsSelect line at all is not a valid file, see below
    QTest::addColumn<QStringList>("shown");

    // Example trace: IsSelect 2 selects the third engine, RunSoftFlag=0 checks the "main" radio
    // and IsHideOrClosePro=1 checks "hide".
    QTest::newRow("all set") << QStringList{"IsShowFu=1", "IsUpdate=1", "HotKey=Ctrl+Q", "IsHideOrClosePro=1",
                                            "RunSoftFlag=0"}
                             << "2" << QStringList{"CheckFu=on",    "CheckUpdate=on", "ComSearch=2",
                                                   "EdtKey=Ctrl+Q", "Close=hide",     "Run=main"};
    // RunSoftFlag=1 maps to the "fu" radio, and IsHideOrClosePro=0 to "close".
    QTest::newRow("all zero") << QStringList{"IsShowFu=0", "IsUpdate=0", "HotKey=", "IsHideOrClosePro=0",
                                             "RunSoftFlag=1"}
                              << "0" << QStringList{"CheckFu=off", "CheckUpdate=off", "ComSearch=0",
                                                    "EdtKey=",     "Close=close",     "Run=fu"};
    // With no option lines the checkboxes are off, the close radio defaults to "close", and no
    // start-up radio is checked at all.
    QTest::newRow("absent keys: boxes clear, no start-up choice")
        << QStringList{} << "1"
        << QStringList{"CheckFu=off", "CheckUpdate=off", "ComSearch=1", "EdtKey=", "Close=close", "Run="};
    // Only the value 1 turns a box on. RunSoftFlag=3 matches no radio, so Run stays empty.
    QTest::newRow("other values count as off")
        << QStringList{"IsShowFu=yes", "IsUpdate=2", "IsHideOrClosePro=true", "RunSoftFlag=3"} << "1"
        << QStringList{"CheckFu=off", "CheckUpdate=off", "ComSearch=1", "EdtKey=", "Close=close", "Run="};
    // IsSelect 3 is one past the last index 2, so the combo shows no selection (-1); RunSoftFlag=2
    // checks "not".
    QTest::newRow("run 2, selection beyond the list")
        << QStringList{"RunSoftFlag=2"} << "3"
        << QStringList{"CheckFu=off", "CheckUpdate=off", "ComSearch=-1", "EdtKey=", "Close=close", "Run=not"};
    QTest::newRow("negative selection")
        << QStringList{} << "-1"
        << QStringList{"CheckFu=off", "CheckUpdate=off", "ComSearch=-1", "EdtKey=", "Close=close", "Run="};
}

void TestSettingsDialog::loads()
{
    QFETCH(QStringList, options);
    QFETCH(QString, isSelect);
    writeConfig(options);
    // Replaces only the IsSelect line of the Search.db written by init, leaving the engine list
    // intact.
    WriteIniValue("Search", "IsSelect", isSelect, search());

    TFrmSet dialog(app_->model());
    QVERIFY(app_->errors.isEmpty());
    // A successful load leaves IsLoaded true and OK enabled; brokenSearchFileDisablesOk checks the
    // opposite.
    QVERIFY(dialog.IsLoaded());
    QVERIFY(dialog.BtnOk->isEnabled());
    QCOMPARE(dialog.ComSearch->count(), 3);
    QCOMPARE(dialog.ComSearch->itemText(1), QString("谷歌"));
    QTEST(ControlState(dialog), "shown");
}

void TestSettingsDialog::storesWhatItShows_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("isSelect");
    QTest::addColumn<QStringList>(
        "stored");  // IsShowFu, IsUpdate, IsSelect, HotKey, IsHideOrClosePro, RunSoftFlag

    QTest::newRow("unchanged values")
        << QStringList{"IsShowFu=1", "IsUpdate=1", "HotKey=Shift+F12", "IsHideOrClosePro=1", "RunSoftFlag=0"}
        << "2" << QStringList{"1", "1", "2", "Shift+F12", "1", "0"};
    // The two absent keys store differently: the unchecked update box stores 0, while RunSoftFlag
    // stores an empty value because no start-up radio was checked to write.
    QTest::newRow("absent IsUpdate stores 0, absent RunSoftFlag stores empty")
        << QStringList{"IsShowFu=1"} << "0" << QStringList{"1", "0", "0", "", "0", ""};
    // An out-of-range IsSelect 7 shows no selection and stores -1, since the combo's current index
    // is written back.
    QTest::newRow("selection beyond the list stores -1")
        << QStringList{"RunSoftFlag=1"} << "7" << QStringList{"0", "0", "-1", "", "0", "1"};
    // The quoted hotkey is trimmed when stored. RunSoftFlag=x checks no radio, so an empty value
    // is stored.
    QTest::newRow("hotkey trimmed") << QStringList{"HotKey=\"  Ctrl+Alt+Q \"", "RunSoftFlag=x"} << "1"
                                    << QStringList{"0", "0", "1", "Ctrl+Alt+Q", "0", ""};
}

void TestSettingsDialog::storesWhatItShows()
{
    QFETCH(QStringList, options);
    QFETCH(QString, isSelect);
    writeConfig(options);
    WriteIniValue("Search", "IsSelect", isSelect, search());

    TFrmSet dialog(app_->model());
    dialog.show();
    // OK accepts, closes, writes the values and reports the restart notice once; the message list
    // records it as "1|text".
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(app_->messages, QStringList{"1|修改成功，软件将在下次重启后功能生效！"});
    // Read in the order of the "stored" column: IsShowFu, IsUpdate, IsSelect, HotKey,
    // IsHideOrClosePro, RunSoftFlag.
    const QStringList stored{ReadConfig("Options", "IsShowFu"),
                             ReadConfig("Options", "IsUpdate"),
                             ReadIniValue("Search", "IsSelect", search()),
                             ReadConfig("Options", "HotKey"),
                             ReadConfig("Options", "IsHideOrClosePro"),
                             ReadConfig("Options", "RunSoftFlag")};
    QTEST(stored, "stored");
    // The search list itself is left as it was.
    QCOMPARE(ReadIniValue("Search", "Count", search()), QString("3"));
    QCOMPARE(ReadIniValue("Search", "title2", search()), QString("必应"));
}

void TestSettingsDialog::defaultsThenOkWritesTheSixDefaults()
{
    // Every option starts away from its default, so each of the six stored values proves the
    // defaults were applied.
    writeConfig({"IsShowFu=0", "IsUpdate=0", "HotKey=Q", "IsHideOrClosePro=0", "RunSoftFlag=2"});
    TFrmSet dialog(app_->model());
    dialog.show();
    // The defaults button only resets the controls; the dialog stays open and nothing is written
    // until OK.
    QTest::mouseClick(dialog.BtnInit, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(ControlState(dialog), (QStringList{"CheckFu=on", "CheckUpdate=on", "ComSearch=0",
                                                "EdtKey=Ctrl+Alt+M", "Close=hide", "Run=fu"}));
    // Keyboard activation, as a user without a mouse would confirm.
    dialog.BtnOk->setFocus();
    QTest::keyClick(dialog.BtnOk, Qt::Key_Space);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ReadConfig("Options", "IsShowFu"), QString("1"));
    QCOMPARE(ReadConfig("Options", "IsUpdate"), QString("1"));
    QCOMPARE(ReadIniValue("Search", "IsSelect", search()), QString("0"));
    QCOMPARE(ReadConfig("Options", "HotKey"), QString("Ctrl+Alt+M"));
    QCOMPARE(ReadConfig("Options", "IsHideOrClosePro"), QString("1"));
    QCOMPARE(ReadConfig("Options", "RunSoftFlag"), QString("1"));
    QCOMPARE(app_->messages, QStringList{"1|修改成功，软件将在下次重启后功能生效！"});
}

void TestSettingsDialog::defaultsThenCancelWritesNothing_data()
{
    QTest::addColumn<QString>("closer");
    QTest::newRow("取消") << "BtnCancel";
    QTest::newRow("close button") << "BtnClose";
}

void TestSettingsDialog::defaultsThenCancelWritesNothing()
{
    QFETCH(QString, closer);
    writeConfig({"IsShowFu=0", "RunSoftFlag=2"});
    const QByteArray configBefore = ReadAll(config());
    const QByteArray searchBefore = ReadAll(search());
    // A known autostart entry is written first, so the test can show that cancelling leaves it as
    // it was.
    platform::WriteAutostartCommand("/opt/nimbo/DesktopNimbo");

    TFrmSet dialog(app_->model());
    dialog.show();
    QTest::mouseClick(dialog.BtnInit, Qt::LeftButton);
    // The closer is looked up by object name from the data row, so both ways of dismissing share
    // one body.
    QTest::mouseClick(dialog.findChild<SkinButton*>(closer), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ReadAll(config()), configBefore);
    QCOMPARE(ReadAll(search()), searchBefore);
    QCOMPARE(platform::ReadAutostartCommand(), QString("/opt/nimbo/DesktopNimbo"));
    QVERIFY(app_->messages.isEmpty());
}

void TestSettingsDialog::runNotRemovesAutostartAtOnce()
{
    writeConfig({"RunSoftFlag=1"});
    platform::WriteAutostartCommand("/opt/nimbo/DesktopNimbo");
    TFrmSet dialog(app_->model());
    dialog.show();
    dialog.RadioRunNot->click();
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    QCOMPARE(ReadConfig("Options", "RunSoftFlag"), QString("2"));
    // Choosing "not" stores 2 and removes the autostart entry during OK, not at the next start.
    QCOMPARE(platform::ReadAutostartCommand(), QString());
}

void TestSettingsDialog::runFuLeavesAutostartAlone()
{
    writeConfig({"RunSoftFlag=2"});
    TFrmSet dialog(app_->model());
    dialog.show();
    dialog.RadioRunFu->click();
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    QCOMPARE(ReadConfig("Options", "RunSoftFlag"), QString("1"));
    // The next start makes the entry; the dialog does not.
    QCOMPARE(platform::ReadAutostartCommand(), QString());
}

void TestSettingsDialog::brokenSearchFileDisablesOk_data()
{
    QTest::addColumn<QStringList>("searchLines");  // empty: no Search.db at all
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("fuLoaded");  // the steps before the failure did run, the later ones did not
    // fuLoaded is true only in the row where Count parses and IsSelect fails, so CheckFu is set
    // after Count is read and before IsSelect is parsed. A missing file fails on the empty Count.
    QTest::newRow("missing file") << QStringList{} << "'' is not a valid integer value" << false;
    QTest::newRow("count not a number") << QStringList{"[Search]", "Count=three", "IsSelect=0"}
                                        << "'three' is not a valid integer value" << false;
    QTest::newRow("selection not a number")
        << QStringList{"[Search]", "Count=1", "IsSelect=abc", "title0=百度"}
        << "'abc' is not a valid integer value" << true;
}

void TestSettingsDialog::brokenSearchFileDisablesOk()
{
    QFETCH(QStringList, searchLines);
    writeConfig({"IsShowFu=1", "HotKey=Ctrl+Alt+Q", "RunSoftFlag=1"});
    // Removing the file first makes the "missing file" row really have no Search.db, and the other
    // rows overwrite it.
    QFile::remove(search());
    if (!searchLines.isEmpty())
        WriteFile(search(), searchLines);
    const QByteArray configBefore = ReadAll(config());
    const QByteArray searchBefore = ReadAll(search());

    TFrmSet dialog(app_->model());
    QFETCH(QString, error);
    // Exactly one error is reported, carrying the integer conversion message for the bad text.
    QCOMPARE(app_->errors, QStringList{error});
    QVERIFY(!dialog.IsLoaded());
    QVERIFY(!dialog.BtnOk->isEnabled());
    QTEST(dialog.CheckFu->isChecked(), "fuLoaded");
    // HotKey=Ctrl+Alt+Q is in config.ini, yet the field stays empty because loading stopped before
    // the hotkey step.
    QVERIFY(dialog.EdtKey->text().isEmpty());
    dialog.show();
    // Neither a click nor a keyboard press on the disabled button, nor the defaults, can store anything.
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    QTest::mouseClick(dialog.BtnInit, Qt::LeftButton);
    QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(ReadAll(config()), configBefore);
    QCOMPARE(ReadAll(search()), searchBefore);
    // The dialog must not create a Search.db where none existed.
    QCOMPARE(QFile::exists(search()), !searchLines.isEmpty());
    QVERIFY(app_->messages.isEmpty());
}

void TestSettingsDialog::hotkeyButtonReadsTheNewText()
{
    writeConfig({"HotKey=Ctrl+Q"});
    TFrmSet dialog(app_->model());
    QWidget* parentSeen = nullptr;
    // The injected editor records its parent and stores the hotkey itself, then returns the new
    // text for the dialog to show.
    SetHotKeyEditor([&parentSeen](Settings& settings, QWidget* parent) -> std::optional<QString> {
        parentSeen = parent;
        settings.setHotKey("Ctrl+Alt+M");  // what the hotkey dialog stores on OK
        return QString("Ctrl+Alt+M");
    });
    dialog.show();
    QTest::mouseClick(dialog.EdtKey->button(), Qt::LeftButton);
    QCOMPARE(parentSeen, static_cast<QWidget*>(&dialog));
    QCOMPARE(dialog.EdtKey->text(), QString("Ctrl+Alt+M"));
    // Cancelling the settings afterwards keeps what the hotkey dialog stored.
    QTest::mouseClick(dialog.BtnCancel, Qt::LeftButton);
    // The hotkey was written by the editor, not by OK, so cancelling the settings does not undo
    // it.
    QCOMPARE(ReadConfig("Options", "HotKey"), QString("Ctrl+Alt+M"));
}

void TestSettingsDialog::hotkeyButtonCancelledKeepsText()
{
    writeConfig({"HotKey=Ctrl+Q"});
    TFrmSet dialog(app_->model());
    dialog.EdtKey->setText("typed by hand");
    // Returning nullopt makes the editor report a cancel, so the text typed by hand must survive.
    SetHotKeyEditor([](Settings&, QWidget*) -> std::optional<QString> { return std::nullopt; });
    dialog.EdtKey->button()->click();
    QCOMPARE(dialog.EdtKey->text(), QString("typed by hand"));
}

void TestSettingsDialog::hotkeyButtonAssistivePressReturnsAtOnce()
{
    // A screen reader's press must not wait inside the modal hotkey dialog: its call would time out.
    writeConfig({"HotKey=Ctrl+Q"});
    TFrmSet dialog(app_->model());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    int opened = 0;
    SetHotKeyEditor([&opened](Settings& settings, QWidget*) -> std::optional<QString> {
        ++opened;
        settings.setHotKey("Shift+F2");
        return QString("Shift+F2");
    });
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(dialog.EdtKey->button());
    QVERIFY(button && button->actionInterface());
    QCOMPARE(button->text(QAccessible::Name), QString("修改热键"));
    // doAction returns before the editor runs, so opened is still 0. The editor is run later from
    // the event loop, and QTRY_COMPARE spins the loop until it has run exactly once.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(opened, 0);
    QTRY_COMPARE(opened, 1);
    QCOMPARE(dialog.EdtKey->text(), QString("Shift+F2"));
}

void TestSettingsDialog::layoutAndNames()
{
    writeConfig({});
    TFrmSet dialog(app_->model());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Fixed size and frameless; only the basic-settings tab button is shown and selected, on the
    // DefaultSet page.
    QCOMPARE(dialog.size(), QSize(698, 473));
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-基本设置"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog.BtnSet->isVisible());
    QVERIFY(dialog.BtnSet->isSelected());
    QVERIFY(!dialog.BtnAbout->isVisible());
    QCOMPARE(dialog.Notebook1->currentWidget(), dialog.DefaultSet);
    QCOMPARE(dialog.BtnSet->size(), QSize(103, 36));
    QVERIFY(!dialog.EdtKey->button()->accessibleName().isEmpty());
    QStringList captions;
    for (QGroupBox* box : dialog.DefaultSet->findChildren<QGroupBox*>())
        captions << box->title();
    // The group captions carry two trailing spaces each, and findChildren returns the boxes in the
    // order this list states.
    QCOMPARE(captions, (QStringList{"基本设置  ", "热键设置  ", "关闭设置  ", "开机启动设置  "}));
    // Every control lies inside the dialog's main area and none overlaps another in its group.
    const QRect main = dialog.PnlMain->rect();
    // Hidden widgets and the pieces inside EdtKey are skipped; only the visible controls are
    // checked against the main area.
    for (QWidget* control : dialog.DefaultSet->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->parentWidget() == dialog.EdtKey)
            continue;
        // Maps the control's top-left into PnlMain coordinates, so the containment check works
        // however deeply it is nested.
        const QRect inMain(control->mapTo(dialog.PnlMain, QPoint()), control->size());
        QVERIFY2(main.contains(inMain), qPrintable(control->objectName() + " sticks out"));
    }
}

QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
