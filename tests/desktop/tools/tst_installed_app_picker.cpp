// The list of installed applications the add-tool dialog opens, driven from the keyboard as its users do.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/tools/InstalledAppPicker.h"
#include "widgets/SkinButton.h"

Q_DECLARE_METATYPE(QList<Qt::Key>)

class TestInstalledAppPicker final : public QObject {
    Q_OBJECT
private slots:
    void keyboard_data();
    void keyboard();
    void namedForScreenReaders();
    void doubleClickChooses();
};

namespace {

QList<platform::InstalledApp> Apps()
{
    return {{"Calculator", "calc", "", "calc.desktop"},
            {"Editor", "editor --new", "accessories-text-editor", "editor.desktop"},
            {"Viewer", "viewer", "/no/such/icon.png", "viewer.desktop"}};
}

}  // namespace

void TestInstalledAppPicker::keyboard_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QString>("chosen");  // the command, "" when nothing
    QTest::addColumn<bool>("open");
    QTest::newRow("enter takes the first") << "" << QList<Qt::Key>{Qt::Key_Return} << "calc" << false;
    QTest::newRow("search narrows") << "VIEW" << QList<Qt::Key>{Qt::Key_Enter} << "viewer" << false;
    QTest::newRow("down skips what is hidden")
        << "e" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Return} << "viewer" << false;
    QTest::newRow("down stops at the end")
        << "" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "viewer"
        << false;
    QTest::newRow("up stops at the top")
        << "" << QList<Qt::Key>{Qt::Key_Up, Qt::Key_Return} << "calc" << false;
    QTest::newRow("escape cancels") << "edit" << QList<Qt::Key>{Qt::Key_Escape} << "" << false;
    QTest::newRow("no match keeps the dialog open") << "zzz" << QList<Qt::Key>{Qt::Key_Return} << "" << true;
    QTest::newRow("cleared search shows all again")
        << "zzz" << QList<Qt::Key>{Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Return}
        << "calc" << false;
}

void TestInstalledAppPicker::keyboard()
{
    QFETCH(QString, typed);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QString, chosen);
    QFETCH(bool, open);
    InstalledAppPicker picker(Apps());
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.LstApps->count(), 3);
    QTest::keyClicks(picker.EdtSearch, typed);
    for (const Qt::Key key : keys)
        QTest::keyClick(picker.EdtSearch, key);
    QCOMPARE(picker.chosen() ? picker.chosen()->command : QString(), chosen);
    QCOMPARE(picker.isVisible(), open);
    if (!open)
        QCOMPARE(picker.result(), int(chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
}

void TestInstalledAppPicker::namedForScreenReaders()
{
    InstalledAppPicker picker(Apps());
    QVERIFY(!picker.EdtSearch->accessibleName().isEmpty());
    QVERIFY(!picker.LstApps->accessibleName().isEmpty());
    QCOMPARE(picker.windowTitle(), QString("Nimbo桌面-选择应用程序"));
    // Every entry shows an icon, also one whose own icon is missing.
    for (int row = 0; row < picker.LstApps->count(); ++row)
        QVERIFY(!picker.LstApps->item(row)->icon().isNull());
}

void TestInstalledAppPicker::doubleClickChooses()
{
    InstalledAppPicker picker(Apps());
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QListWidget* list = picker.LstApps;
    const QRect editor = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, editor.center());
    QVERIFY(!picker.chosen());  // a single click only selects
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, editor.center());
    QVERIFY(picker.chosen());
    QCOMPARE(picker.chosen()->name, QString("Editor"));
    QVERIFY(!picker.isVisible());
}

QTEST_MAIN(TestInstalledAppPicker)
#include "tst_installed_app_picker.moc"
