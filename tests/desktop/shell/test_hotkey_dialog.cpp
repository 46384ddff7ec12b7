// The hotkey dialog: its start from the parsed hotkey, the text it writes, and cancelling.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/dialogs/UnitHotkey.h"
#include "core/UnitPublicDefine.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "support/IsolatedApp.h"

class TestHotKeyDialog final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void look();
    void startsFromParsedHotKey_data();
    void startsFromParsedHotKey();
    void confirmWrites_data();
    void confirmWrites();
    void cancelWritesNothing();

private:
    std::unique_ptr<testing::IsolatedApp> app_;
};

void TestHotKeyDialog::init()
{
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
}

void TestHotKeyDialog::cleanup()
{
    app_.reset();
}

void TestHotKeyDialog::look()
{
    TFrmHotKey dialog(app_->settings(), false, false, false, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nimbo桌面-热键设置窗口"));
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckCtrl")->text(), QStringLiteral("CTRL"));
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckShift")->text(), QStringLiteral("SHIFT"));
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckAlt")->text(), QStringLiteral("ALT"));
    auto* ok = dialog.findChild<QPushButton*>("BtnOk");
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    QVERIFY(ok->isDefault());
    QCOMPARE(dialog.findChild<QPushButton*>("BtnCancel")->text(), QStringLiteral("取消"));
    auto* keys = dialog.findChild<QComboBox*>("ComHotKey");
    QVERIFY(!keys->isEditable());
    QCOMPARE(keys->count(), HotKeyCount);
    for (int i = 0; i < HotKeyCount; ++i)
        QCOMPARE(keys->itemText(i), QString::fromLatin1(HotKeyNames[i + 1]));
    QVERIFY(!dialog.IsOk);
}

void TestHotKeyDialog::startsFromParsedHotKey_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shownKey");
    QTest::newRow("no hotkey") << false << false << false << 0 << "";
    QTest::newRow("Ctrl+Alt+M") << true << false << true << 13 << "M";
    QTest::newRow("Shift+F12") << false << true << false << 48 << "F12";
}

void TestHotKeyDialog::startsFromParsedHotKey()
{
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(int, index);
    QFETCH(QString, shownKey);
    TFrmHotKey dialog(app_->settings(), ctrl, shift, alt, index);
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckCtrl")->isChecked(), ctrl);
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckShift")->isChecked(), shift);
    QCOMPARE(dialog.findChild<QCheckBox*>("CheckAlt")->isChecked(), alt);
    auto* keys = dialog.findChild<QComboBox*>("ComHotKey");
    QCOMPARE(keys->currentIndex(), index - 1);
    QCOMPARE(keys->currentIndex() < 0 ? QString() : keys->currentText(), shownKey);
}

void TestHotKeyDialog::confirmWrites_data()
{
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<int>("listRow");  // -1: no key
    QTest::addColumn<QString>("written");
    QTest::newRow("all boxes") << true << true << true << 12 << "Ctrl+Shift+Alt+M";
    QTest::newRow("no key selected") << true << false << true << -1 << "Ctrl+Alt+";
    QTest::newRow("no box, key Q") << false << false << false << 16 << "Q";
    QTest::newRow("alt F1") << false << false << true << 36 << "Alt+F1";
}

// Enter confirms: the text is written at once and IsOk turns true.
void TestHotKeyDialog::confirmWrites()
{
    QFETCH(bool, ctrl);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(int, listRow);
    QFETCH(QString, written);
    TFrmHotKey dialog(app_->settings(), !ctrl, !shift, !alt, 5);
    dialog.findChild<QCheckBox*>("CheckCtrl")->setChecked(ctrl);
    dialog.findChild<QCheckBox*>("CheckShift")->setChecked(shift);
    dialog.findChild<QCheckBox*>("CheckAlt")->setChecked(alt);
    dialog.findChild<QComboBox*>("ComHotKey")->setCurrentIndex(listRow);
    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Return); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(dialog.IsOk);
    QCOMPARE(ReadConfig("Options", "HotKey"), written);
    QCOMPARE(dialog.Chosen, written);
}

void TestHotKeyDialog::cancelWritesNothing()
{
    WriteConfig("Options", "HotKey", "Ctrl+Alt+M");
    TFrmHotKey dialog(app_->settings(), false, true, false, 1);
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.findChild<QPushButton*>("BtnCancel")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog.IsOk);
    QCOMPARE(ReadConfig("Options", "HotKey"), QStringLiteral("Ctrl+Alt+M"));
}

QTEST_MAIN(TestHotKeyDialog)
#include "test_hotkey_dialog.moc"
