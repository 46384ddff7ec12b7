// The list of installed applications the add-tool dialog opens, driven from the keyboard as its users do.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/tools/InstalledAppPicker.h"
#include "app/tools/ToolTile.h"
#include "widgets/SkinButton.h"

// Lets a list of keys be a column in keyboard_data.
Q_DECLARE_METATYPE(QList<Qt::Key>)

class TestInstalledAppPicker final : public QObject {
    Q_OBJECT
private slots:
    void keyboard_data();
    void keyboard();
    void namedForScreenReaders();
    void doubleClickChooses();
    void iconSources_data();
    void iconSources();
};

namespace {

QList<platform::InstalledApp> Apps()
{
    // The third fields are an empty value, a theme name and a path to a file that does not exist,
    // so all three icon paths are used.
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
    // "VIEW" matches Viewer, so the search ignores case.
    QTest::newRow("search narrows") << "VIEW" << QList<Qt::Key>{Qt::Key_Enter} << "viewer" << false;
    // Calculator has no "e", so it is hidden and Editor is current; Down goes to Viewer, passing
    // over the hidden row.
    QTest::newRow("down skips what is hidden")
        << "e" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Return} << "viewer" << false;
    // Three Downs from Calculator end on Viewer, the last row.
    QTest::newRow("down stops at the end")
        << "" << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "viewer"
        << false;
    QTest::newRow("up stops at the top")
        << "" << QList<Qt::Key>{Qt::Key_Up, Qt::Key_Return} << "calc" << false;
    QTest::newRow("escape cancels") << "edit" << QList<Qt::Key>{Qt::Key_Escape} << "" << false;
    // Return with nothing listed chooses nothing and leaves the dialog open.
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
    // Every key goes to the search box, so the box must pass navigation keys to the list.
    for (const Qt::Key key : keys)
        QTest::keyClick(picker.EdtSearch, key);
    // chosen() is null when nothing was picked, which compares as "".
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
    // Row 1 is Editor in the order given by Apps.
    const QRect editor = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, editor.center());
    QVERIFY(!picker.chosen());  // a single click only selects
    // Only the double click chooses, and it also closes the dialog.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, editor.center());
    QVERIFY(picker.chosen());
    QCOMPARE(picker.chosen()->name, QString("Editor"));
    QVERIFY(!picker.isVisible());
}

void TestInstalledAppPicker::iconSources_data()
{
    QTest::addColumn<QString>("iconValue");  // "@" stands for the test's folder
    QTest::addColumn<QRgb>("colour");        // at the icon's centre
    const QRgb green = qRgb(0, 160, 0);
    const QRgb blue = qRgb(0, 0, 200);
    QTest::newRow("theme name") << "fixture-app" << green;
    // A name ending in .png is expected to find the same theme icon as the bare name.
    QTest::newRow("theme name with suffix") << "fixture-app.png" << green;
    QTest::newRow("absolute file") << "@/own.png" << blue;
}

void TestInstalledAppPicker::iconSources()
{
    QFETCH(QString, iconValue);
    QFETCH(QRgb, colour);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A theme named fixture is built in the temporary folder with one 32x32 apps folder holding a
    // green fixture-app.png; a blue own.png is written beside it.
    QVERIFY(QDir(dir.path()).mkpath("icons/fixture/32x32/apps"));
    QFile index(dir.filePath("icons/fixture/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Fixture\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\n");
    index.close();
    QImage themed(32, 32, QImage::Format_ARGB32);
    themed.fill(qRgb(0, 160, 0));
    QVERIFY(themed.save(dir.filePath("icons/fixture/32x32/apps/fixture-app.png")));
    QImage own(32, 32, QImage::Format_ARGB32);
    own.fill(qRgb(0, 0, 200));
    QVERIFY(own.save(dir.filePath("own.png")));
    // The current search paths and theme name are saved so they can be restored after drawing.
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({dir.filePath("icons")});
    QIcon::setThemeName("fixture");

    iconValue.replace("@", dir.path());
    // A plain magenta 48 x 48 tile for the icon to be drawn on.
    const QPixmap tile = QPixmap::fromImage([] {
        QImage image(48, 48, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        return image;
    }());
    const QImage picture = DrawOnToolTile(tile, InstalledAppIcon(iconValue)).toImage();
    // The theme is restored before the checks, so a failing QCOMPARE does not leave the fixture
    // theme set for later tests.
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    // The centre (24, 24) takes the icon's colour, while (2, 2) stays magenta: the icon does not
    // reach the tile's corners.
    QCOMPARE(picture.pixel(24, 24), colour);
    QCOMPARE(picture.pixel(2, 2), qRgb(255, 0, 255));
}

QTEST_MAIN(TestInstalledAppPicker)
#include "tst_installed_app_picker.moc"
