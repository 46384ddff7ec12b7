// The settings dialog's fuzzy pinyin rules: chosen one by one from the keyboard or a screen reader, shown
// on the button, stored on "确定" only, cleared by "恢复默认", and read from the older on/off value.
#include "app/dialogs/UnitSet.h"
#include "app/quick/FuzzyRulesButton.h"
#include "app/quick/QuickKeySettings.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/system/Messages.h"
#include "support/FileBytes.h"
#include "support/ModelFixture.h"
#include "widgets/SkinButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A text file of ours: GBK, CR LF.
void WriteFile(const QString& path, const QStringList& lines)
{
    // Every line, the last one included, ends in CR LF before the text is converted to GBK bytes.
    testing::WriteFileBytes(path, ToGbk(lines.join("\r\n") + "\r\n"));
}

// The captions of the checked rules in the menu, in menu order.
QStringList CheckedRules(const FuzzyRulesButton* button)
{
    // Reads the checked state from the menu actions themselves, so it shows unsaved choices and
    // not what config.ini holds.
    QStringList checked;
    for (const QAction* action : button->rulesMenu()->actions()) {
        if (action->isChecked())
            checked << action->text();
    }
    return checked;
}

}  // namespace

class TestQuickFuzzySettings final : public QObject {
    Q_OBJECT

private:
    // A new temporary folder for each test, made in init and removed in cleanup.
    // SetAppPathOverride makes it the program folder, so config.ini and Search.db live here.
    std::unique_ptr<QTemporaryDir> app_;
    // Folder that XDG_CONFIG_HOME points to during each test.
    std::unique_ptr<QTemporaryDir> configHome_;
    std::unique_ptr<testing::ModelFixture> model_;
    // Texts passed to the message handler during the current test, cleared in init. Tests use it
    // to check whether saving showed its notice.
    QStringList notices_;

    QString config() const { return app_->filePath(QStringLiteral("config.ini")); }

    // config.ini with these [Options] lines (besides a hotkey that must survive every save).
    void writeOptions(const QStringList& lines)
    {
        // HotKey is written before the given lines in every file, so each test can check that a
        // save kept a value it never touched.
        WriteFile(config(), QStringList{"[Options]", "HotKey=Shift+F9"} + lines);
    }

    // A shown, active dialog with the keyboard on the fuzzy rules button, reached by Tab from the quick key.
    static void focusButton(TFrmSet& dialog)
    {
        // The window must be active before setting focus and clicking keys. QTRY_COMPARE then
        // waits until Tab has moved the focus from the quick key edit to the fuzzy rules button.
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.QuickKeyRow->keyEdit()->setFocus();
        QTest::keyClick(dialog.QuickKeyRow->keyEdit(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.QuickKeyRow->fuzzyButton()));
    }

private slots:
    void init()
    {
        // init writes a Search.db with one search entry before the model fixture is built, so it
        // must come after the path override.
        app_ = std::make_unique<QTemporaryDir>();
        configHome_ = std::make_unique<QTemporaryDir>();
        QVERIFY(app_->isValid() && configHome_->isValid());
        SetAppPathOverride(app_->path());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_->path()));
        WriteFile(app_->filePath(QStringLiteral("Search.db")),
                  {"[Search]", "Count=1", "IsSelect=0", "title0=百度", "url0=http://a/?q="});
        model_ = std::make_unique<testing::ModelFixture>();
        notices_.clear();
        // Every message text goes into notices_ through this handler.
        SetMessageHandler([this](int, const QString& text) { notices_ << text; });
    }

    void cleanup()
    {
        // A menu left open by a failed check is closed before the next test starts.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The handler, model, path override and folders are undone in reverse order of init.
        SetMessageHandler({});
        model_.reset();
        SetAppPathOverride(QString());
        app_.reset();
        configHome_.reset();
    }

    void screenReaderChoosesARule()
    {
        // As with a screen reader running: Qt then makes the button's accessible interface while the
        // constructor still runs. First of all tests, so that this is the first button ever built.
        QAccessible::setActive(true);
        // The guard switches accessibility off again even when a failed check returns early from
        // the slot.
        const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
        writeOptions({});
        TFrmSet dialog(model_->model());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        FuzzyRulesButton* button = dialog.QuickKeyRow->fuzzyButton();
        QMenu* menu = button->rulesMenu();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible && accessible->actionInterface());
        // A press that waited inside a menu's own event loop would leave the screen reader's call hanging;
        // this closes such a menu from inside that loop and notes it.
        bool pressing = true;
        bool waited = false;
        // A zero-delay timer only runs when events are processed. It sees pressing still true only
        // if doAction ran an event loop of its own before returning.
        QTimer::singleShot(0, menu, [&] {
            if (pressing) {
                waited = true;
                menu->close();
            }
        });
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // pressing is cleared as soon as doAction returns, so the timer's later run does nothing.
        pressing = false;
        QVERIFY2(!waited, "the press returned only once the menu closed");
        // The menu opens only after the press has returned, so its visibility is waited for.
        QTRY_VERIFY(menu->isVisible());

        // Popup menus are not among the application's children: the rules are reached through the button.
        QCOMPARE(accessible->role(), QAccessible::ButtonMenu);
        QVERIFY(accessible->state().expanded);
        // The button has exactly one accessible child, the menu, and the menu's children are the
        // eight rule items.
        QCOMPARE(accessible->childCount(), 1);
        QAccessibleInterface* items = accessible->child(0);
        QVERIFY(items);
        QCOMPARE(items->object(), menu);
        QStringList names;
        QAccessibleInterface* ln = nullptr;
        for (int i = 0; i < items->childCount(); ++i) {
            QAccessibleInterface* item = items->child(i);
            names << item->text(QAccessible::Name);
            QVERIFY(item->state().checkable);
            if (item->text(QAccessible::Name) == QStringLiteral("l = n"))
                ln = item;
        }
        // The items name each pair with a spaced = sign, in the menu's fixed order.
        QCOMPARE(names, (QStringList{"z = zh", "c = ch", "s = sh", "l = n", "f = h", "an = ang", "en = eng",
                                     "in = ing"}));
        QVERIFY(ln && ln->actionInterface());
        // Pressing the l = n item through its action interface checks it, and the button's short
        // text and accessible description change at once.
        ln->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(ln->state().checked);
        // The short text lists the checked rules with no spaces around =.
        QCOMPARE(button->text(), QStringLiteral("模糊拼音：l=n"));
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("l=n"));
    }

    void keyboardChoosesTwoRulesAndOkStoresThem()
    {
        writeOptions({});
        TFrmSet dialog(model_->model());
        focusButton(dialog);
        FuzzyRulesButton* button = dialog.QuickKeyRow->fuzzyButton();
        QMenu* menu = button->rulesMenu();
        // With no QuickFuzzy line in config.ini, the button shows the off text.
        QCOMPARE(button->text(), QStringLiteral("模糊拼音：关"));

        // Space opens the menu with the first rule, z = zh, active.
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->activeAction()->text(), QStringLiteral("z = zh"));
        // Space toggles the active rule and keeps the menu open, so several rules can be chosen in
        // one visit.
        QTest::keyClick(menu, Qt::Key_Space);
        QVERIFY2(menu->isVisible(), "Space closed the menu after one rule");
        // Seven Down presses move from the first rule to the eighth, in = ing.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction()->text(), QStringLiteral("in = ing"));
        // Return checks the active rule and closes the menu, but must not reach the dialog: the
        // dialog stays visible.
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(dialog.isVisible());
        QCOMPARE(CheckedRules(button), (QStringList{"z = zh", "in = ing"}));
        QCOMPARE(button->text(), QStringLiteral("模糊拼音：z=zh in=ing"));
        QCOMPARE(ReadConfig("Options", "QuickFuzzy"), QString());  // nothing stored before "确定"

        // Only OK writes. The rules go in menu order, each pair joined by -, and the success
        // notice is shown exactly once.
        QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(ReadConfig("Options", "QuickFuzzy"), QStringLiteral("z-zh,in-ing"));
        // The save must keep the HotKey line written by writeOptions.
        QCOMPARE(ReadConfig("Options", "HotKey"), QStringLiteral("Shift+F9"));
        QCOMPARE(notices_, QStringList{"修改成功，软件将在下次重启后功能生效！"});
    }

    void keysOpenTheMenu_data()
    {
        // Each key that must open the menu from the focused button.
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }

    void keysOpenTheMenu()
    {
        QFETCH(int, key);
        writeOptions({"QuickFuzzy=l-n"});
        TFrmSet dialog(model_->model());
        focusButton(dialog);
        FuzzyRulesButton* button = dialog.QuickKeyRow->fuzzyButton();
        QTest::keyClick(button, Qt::Key(key));
        QTRY_VERIFY(button->rulesMenu()->isVisible());
        // Escape leaves the menu, not the dialog; the rules are as they were.
        QTest::keyClick(button->rulesMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!button->rulesMenu()->isVisible());
        QVERIFY2(dialog.isVisible(), "the key reached the dialog's own buttons");
        // Escape changes nothing, so the stored l-n is still the only check.
        QCOMPARE(CheckedRules(button), QStringList{"l = n"});
        // Nothing was saved, so no notice was shown.
        QVERIFY(notices_.isEmpty());
    }

    void cancelKeepsWhatWasStored_data()
    {
        QTest::addColumn<QString>("closer");
        // Each row names, by object name, a SkinButton that closes the dialog without saving.
        QTest::newRow("取消") << "BtnCancel";
        QTest::newRow("close button") << "BtnClose";
    }

    void cancelKeepsWhatWasStored()
    {
        QFETCH(QString, closer);
        writeOptions({"QuickFuzzy=l-n"});
        // The file's bytes before any change, to show that neither closer writes.
        const QByteArray before = testing::ReadFileBytes(config());
        TFrmSet dialog(model_->model());
        focusButton(dialog);
        FuzzyRulesButton* button = dialog.QuickKeyRow->fuzzyButton();
        QTest::keyClick(button, Qt::Key_Space);
        QTRY_VERIFY(button->rulesMenu()->isVisible());
        // Space checks z = zh, the first rule, alongside the stored l-n, and Escape closes the
        // menu without undoing it.
        QTest::keyClick(button->rulesMenu(), Qt::Key_Space);
        QTest::keyClick(button->rulesMenu(), Qt::Key_Escape);
        QCOMPARE(CheckedRules(button), (QStringList{"z = zh", "l = n"}));
        QTest::mouseClick(dialog.findChild<SkinButton*>(closer), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(testing::ReadFileBytes(config()), before);

        // A new dialog reads the file again, so it must show only what was stored.
        TFrmSet again(model_->model());
        QCOMPARE(CheckedRules(again.QuickKeyRow->fuzzyButton()), QStringList{"l = n"});
    }

    void defaultsTurnEveryRuleOff()
    {
        writeOptions({"QuickFuzzy=1"});
        TFrmSet dialog(model_->model());
        dialog.show();
        // The defaults button clears every rule, even the older 1. After OK, QuickFuzzy reads
        // empty and HotKey holds the defaults' value instead of Shift+F9.
        QTest::mouseClick(dialog.BtnInit, Qt::LeftButton);
        FuzzyRulesButton* button = dialog.QuickKeyRow->fuzzyButton();
        QCOMPARE(CheckedRules(button), QStringList());
        QCOMPARE(button->text(), QStringLiteral("模糊拼音：关"));
        QTest::mouseClick(dialog.BtnOk, Qt::LeftButton);
        QCOMPARE(ReadConfig("Options", "QuickFuzzy"), QString());
        QCOMPARE(ReadConfig("Options", "HotKey"), QStringLiteral("Ctrl+Alt+M"));  // the defaults' own
    }

    // What the stored value shows: the menu's checks, the button's short text, and the full list for the
    // pointer and the screen reader. The longest short text must still fit the dialog.
    void storedValueShows_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("full");
        const QStringList all = {"z = zh", "c = ch",   "s = sh",   "l = n",
                                 "f = h",  "an = ang", "en = eng", "in = ing"};
        // A missing value and the older 0 both show the off text, and the full list is the off
        // word alone.
        QTest::newRow("missing") << QStringList() << QStringList() << "模糊拼音：关"
                                 << "关";
        QTest::newRow("older 0") << QStringList{"QuickFuzzy=0"} << QStringList() << "模糊拼音：关"
                                 << "关";
        // The older 1 checks all eight rules. The short text becomes the all text, while the full
        // list spells out every pair.
        QTest::newRow("older 1") << QStringList{"QuickFuzzy=1"} << all << "模糊拼音：全部"
                                 << "z=zh c=ch s=sh l=n f=h an=ang en=eng in=ing";
        QTest::newRow("one") << QStringList{"QuickFuzzy=f-h"} << QStringList{"f = h"} << "模糊拼音：f=h"
                             << "f=h";
        // Three rules give the longest short text. Stored out of order, they are shown in menu
        // order.
        QTest::newRow("three, the longest")
            << QStringList{"QuickFuzzy=in-ing,an-ang,en-eng"}
            << QStringList{"an = ang", "en = eng", "in = ing"} << "模糊拼音：an=ang en=eng in=ing"
            << "an=ang en=eng in=ing";
        // At four rules the short text becomes a count, while the tooltip and description still
        // list every pair.
        QTest::newRow("four counted")
            << QStringList{"QuickFuzzy=z-zh,c-ch,s-sh,l-n"}
            << QStringList{"z = zh", "c = ch", "s = sh", "l = n"} << "模糊拼音：4 项"
            << "z=zh c=ch s=sh l=n";
        // The unknown k-g is skipped, and L-N is trimmed and read regardless of case.
        QTest::newRow("unknown item skipped")
            << QStringList{"QuickFuzzy=k-g, L-N"} << QStringList{"l = n"} << "模糊拼音：l=n"
            << "l=n";
    }

    void storedValueShows()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, checked);
        QFETCH(QString, text);
        QFETCH(QString, full);
        writeOptions(lines);
        TFrmSet dialog(model_->model());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        FuzzyRulesButton* button = dialog.QuickKeyRow->fuzzyButton();
        QCOMPARE(CheckedRules(button), checked);
        QCOMPARE(button->text(), text);
        // The tooltip is the prefix followed by the full list.
        QCOMPARE(button->toolTip(), QStringLiteral("模糊拼音：") + full);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        // The accessible name is the fixed label; the rule list goes in the description.
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("模糊拼音"));
        QCOMPARE(accessible->text(QAccessible::Description), full);
        // The button's rectangle, mapped into PnlMain, must lie inside PnlMain's rect, and the
        // rows include the longest short text.
        const QRect inMain(button->mapTo(dialog.PnlMain, QPoint()), button->size());
        QVERIFY2(dialog.PnlMain->rect().contains(inMain), "the button sticks out of the dialog");
    }
};

// QTEST_MAIN, unlike the GUI-less main of the other test files, builds a QApplication, which the
// dialog's widgets need.
QTEST_MAIN(TestQuickFuzzySettings)
#include "tst_quick_fuzzy_settings.moc"
