// The application list over a small App.db made for the test, with the starts caught at the command-starter
// seam and the hand-over icon in a private runtime folder.
#include <QAccessible>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTest>

#include "app/apps/AppListPage.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "platform/Platform.h"
#include "support/IsolatedApp.h"

namespace {

// One call that reached the command starter, its program kept apart from its arguments.
struct Start {
    QString program;
    QStringList arguments;
};

// One DAApp row; the name is a QVariant so a row can carry a null name.
struct AppRow {
    int classId;
    int order;
    QVariant name;
    QString url;
    int width;
    int height;
    QRgb colour;
};

// A 48 x 48 icon: magenta all round, a coloured square in the middle.
QByteArray IconBytes(QRgb colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    // The square covers x and y from 16 to 31, so pixel (20, 20) has the given colour and (0, 0)
    // stays magenta; the tests read those two points.
    for (int y = 16; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            image.setPixel(x, y, colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Saved as BMP bytes, which go into the AppIco blob.
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// The database and isolated application are made once in initTestCase and shared by all tests;
// each test gets a new page and an empty starts_ list.
class TestAppList final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void loadsInOrder();
    void emptyCategoryKeepsList();
    void clickStartsRunner();
    void enterStartsRunner();
    void assistivePressStartsRunner();
    void nothingSelectedStartsNothing();
    void unwritableIconStartsNothing();

private:
    QListWidgetItem* item(int row) const { return page_->ListViewApp->item(row); }

    std::unique_ptr<testing::IsolatedApp> app_;
    SqlConnection appDb_;
    std::unique_ptr<AppListPage> page_;
    QList<Start> starts_;
    QString runtime_;
};

void TestAppList::initTestCase()
{
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    // The app folder name has a blank in it, so the runner path given to the starter contains a
    // blank; a small executable script named Webkiosk is put there.
    SetAppPathOverride(app_->scratch("app folder"));  // a blank in the folder, as installations often have
    QFile runner(GetAppPath() + "Webkiosk");
    QVERIFY(runner.open(QIODevice::WriteOnly));
    runner.write("#!/bin/sh\n");
    runner.close();
    runner.setPermissions(runner.permissions() | QFile::ExeOwner);

    // The hand-over icon is written to deskNimbo.bmp in this folder, which cleanup and the tests
    // check.
    runtime_ = qEnvironmentVariable("XDG_RUNTIME_DIR");

    const QString dbPath = GetAppPath() + "App.db";
    {
        // The creating connection lives only in this block, so it is closed before appDb_ opens
        // the same file.
        SqlConnection db;
        QString error;
        QVERIFY2(db.create(dbPath, DatabasePassword, &error), qPrintable(error));
        QVERIFY(
            db.exec("CREATE TABLE DAApp (ClassId INTEGER, nOrder INTEGER, AppName TEXT, AppUrl TEXT, "
                    "AppWidth INTEGER, AppHeight INTEGER, AppIco BLOB)"));
        const QList<AppRow> rows = {
            {21, 2, "计算器", "http://p/apps/calculator/index.html", 360, 480, qRgb(0, 0, 255)},
            {21, 1, "记事本", "http://p/apps/notepad/index.html", 560, 460, qRgb(255, 0, 0)},
            {21, 3, QVariant(), "http://p/apps/nameless/index.html", 300, 200, qRgb(0, 255, 0)},
            {22, 1, "待办清单", "http://p/apps/todo/index.html", 460, 500, qRgb(0, 0, 0)},
        };
        for (const AppRow& row : rows) {
            QVERIFY(db.exec("INSERT INTO DAApp VALUES (?, ?, ?, ?, ?, ?, ?)",
                            QVariantList{row.classId, row.order, row.name, row.url, row.width, row.height,
                                         IconBytes(row.colour)},
                            &error));
        }
    }
    QVERIFY(ConnectDatabase(appDb_, dbPath, DatabasePassword));
    // Each start's program apart from its arguments.
    platform::SetCommandStarter([this](const QString& program, const QStringList& arguments) {
        starts_ << Start{program, arguments};
        return true;
    });
}

void TestAppList::init()
{
    starts_.clear();
    // A fresh page per test on the shared connection, shown so clicks and keys reach it.
    page_ = std::make_unique<AppListPage>(appDb_);
    page_->resize(600, 400);
    page_->show();
}

void TestAppList::cleanup()
{
    page_.reset();
    // Both a file and a folder of that name are removed, since unwritableIconStartsNothing leaves
    // a folder there.
    QFile::remove(runtime_ + "/deskNimbo.bmp");
    QDir(runtime_ + "/deskNimbo.bmp").removeRecursively();
}

void TestAppList::cleanupTestCase()
{
    // The connection is closed before the isolated application it lives in is destroyed.
    appDb_.close();
    app_.reset();
}

void TestAppList::loadsInOrder()
{
    page_->LoadAppList(21);
    QCOMPARE(page_->ListViewApp->count(), 3);
    // One picture per item, and ImageIndexRole of row i is i.
    QCOMPARE(page_->ImageListApp.size(), 3);
    QCOMPARE(item(0)->text(), QString("记事本"));
    QCOMPARE(item(1)->text(), QString("计算器"));
    QCOMPARE(item(2)->text(), QString());  // a null name gives an empty caption
    QCOMPARE(item(0)->data(AppListPage::UrlRole).toString(), QString("http://p/apps/notepad/index.html"));
    QCOMPARE(item(0)->data(AppListPage::WidthRole).toString(), QString("560"));
    QCOMPARE(item(0)->data(AppListPage::HeightRole).toString(), QString("460"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(item(i)->data(AppListPage::ImageIndexRole).toInt(), i);
    // Magenta is see-through on the list's icons.
    const QImage icon = page_->ImageListApp[0].toImage().convertToFormat(QImage::Format_ARGB32);
    // Magenta pixels are expected fully transparent in the list's icon, while the middle keeps its
    // colour.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(QColor(icon.pixel(20, 20)), QColor(255, 0, 0));
}

void TestAppList::emptyCategoryKeepsList()
{
    page_->LoadAppList(22);
    QCOMPARE(page_->ListViewApp->count(), 1);
    // A class with no rows leaves the previous list in place instead of emptying it.
    page_->LoadAppList(99);
    QCOMPARE(page_->ListViewApp->count(), 1);
    QCOMPARE(item(0)->text(), QString("待办清单"));
    page_->LoadAppList(21);
    // Loading again replaces the list and the pictures: 3, not 4.
    QCOMPARE(page_->ListViewApp->count(), 3);
    QCOMPARE(page_->ImageListApp.size(), 3);
}

void TestAppList::clickStartsRunner()
{
    page_->LoadAppList(21);
    const QRect rect = page_->ListViewApp->visualItemRect(item(1));
    QTest::mouseClick(page_->ListViewApp->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(starts_.size(), 1);
    const QString icon = runtime_ + "/deskNimbo.bmp";
    QCOMPARE(starts_[0].program, GetAppPath() + "Webkiosk");
    // All values go in one argument joined by semicolons, ending with sIco= and the icon path.
    QCOMPARE(
        starts_[0].arguments,
        QStringList{"surl=http://p/apps/calculator/index.html;nwidth=360;nheight=480;stitle=计算器;sIco=" +
                    icon});
    const QImage written(icon, "BMP");
    QCOMPARE(written.size(), QSize(48, 48));
    // The written file keeps magenta where the list's icon shows transparency.
    QCOMPARE(QColor(written.pixel(0, 0)), QColor(255, 0, 255));  // see-through parts stay magenta
    QCOMPARE(QColor(written.pixel(20, 20)), QColor(0, 0, 255));

    // The same application twice starts two runners.
    QTest::mouseClick(page_->ListViewApp->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(starts_.size(), 2);
}

void TestAppList::enterStartsRunner()
{
    page_->LoadAppList(21);
    page_->ListViewApp->setFocus();
    // Browsing with the keys starts nothing; Enter starts the current application.
    QTest::keyClick(page_->ListViewApp, Qt::Key_End);
    QTest::keyClick(page_->ListViewApp, Qt::Key_Home);
    // What the keys left queued (the end of the user's input) runs in one turn of the event loop.
    QCoreApplication::processEvents();
    QVERIFY(starts_.isEmpty());
    QTest::keyClick(page_->ListViewApp, Qt::Key_Return);
    QCOMPARE(starts_.size(), 1);
    QVERIFY(starts_[0].arguments.value(0).contains("stitle=记事本;"));
    // A start queued by Return would run here; the count must stay 1.
    QCoreApplication::processEvents();
    QCOMPARE(starts_.size(), 1);
}

void TestAppList::assistivePressStartsRunner()
{
    // A screen reader's action on a list cell selects it: that is its press of the application.
    page_->LoadAppList(21);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page_->ListViewApp);
    QVERIFY(list);
    QAccessibleInterface* cell = nullptr;
    // The cell is found by its accessible name, not by its index among the list's children.
    for (int i = 0; i < list->childCount() && !cell; ++i) {
        QAccessibleInterface* child = list->child(i);
        if (child && child->text(QAccessible::Name) == "计算器")
            cell = child;
    }
    QVERIFY(cell && cell->actionInterface());
    QVERIFY(!cell->actionInterface()->actionNames().isEmpty());
    cell->actionInterface()->doAction(cell->actionInterface()->actionNames().first());
    // The start comes after doAction returns, so QTRY_COMPARE runs the event loop until it
    // arrives.
    QVERIFY(starts_.isEmpty());  // the call returns before the start
    QTRY_COMPARE(starts_.size(), 1);
    QVERIFY(starts_[0].arguments.value(0).contains("stitle=计算器;"));
}

void TestAppList::nothingSelectedStartsNothing()
{
    page_->LoadAppList(21);
    page_->ListViewApp->clearSelection();
    // The click handler is called directly with no selection: no start and no icon file.
    page_->ListViewAppClick();
    QVERIFY(starts_.isEmpty());
    QVERIFY(!QFile::exists(runtime_ + "/deskNimbo.bmp"));
}

void TestAppList::unwritableIconStartsNothing()
{
    // A folder in the hand-over file's place: the picture cannot be written.
    QDir().mkpath(runtime_ + "/deskNimbo.bmp");
    page_->LoadAppList(21);
    page_->ListViewApp->setCurrentRow(0);
    try {
        page_->ListViewAppClick();
        // Reached only if no NimboError is thrown.
        QFAIL("no error for the unwritable icon file");
    } catch (const NimboError& error) {
        // The message must name the path that could not be written.
        QVERIFY2(error.message().contains(runtime_ + "/deskNimbo.bmp"), qPrintable(error.message()));
    }
    QVERIFY(starts_.isEmpty());
}

QTEST_MAIN(TestAppList)
#include "tst_app_list.moc"
