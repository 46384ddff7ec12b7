// "导入收藏" and "导出收藏" on the favourites page, and the first-run import from the default browser, over
// browser profiles laid out below NIMBO_BROWSER_ROOT.
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/favorites/BookmarkImportDialog.h"
#include "app/favorites/FavoritesPage.h"
#include "core/settings/IniFile.h"
#include "desktop/bookmarks/BrowserFixtures.h"
#include "desktop/favorites/FavFixture.h"
#include "desktop/favorites/ModalAnswer.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "logic/favorites/FavoritesStore.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/SkinButton.h"

namespace {

// Searches every level of the tree for an exact text match and takes the first item findItems
// returns, or null when none matches.
QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Reads only the first column of top-level items, in display order, which is all the list view
// shows for the open folder.
QStringList Names(QTreeWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

// Matches boxes by accessible name rather than shown text, because the shown text carries the
// address count (for example "Chrome - Default（3 个网址）"). A label that matches no box ticks
// nothing, with no failure.
void Tick(BookmarkImportDialog* dialog, const QString& label)
{
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        if (box->accessibleName() == label)
            box->setChecked(true);
    }
}

}  // namespace

// Drives the favourites page as a user would. It answers the import dialog through ModalAnswer and
// the export questions through the answerer hooks, then checks both the Fav table and the tree and
// list views.
class TestBookmarkPage final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandsAreKeyboardButtons();
    void importChosenSourcesIntoSelectedFolder();
    void importOfAnHtmlFile();
    void cancelledDialogChangesNothing();
    void nothingFoundLeavesOnlyTheFileToPick();
    void exportScope_data();
    void exportScope();
    void exportFailureNamesTheFile();
    void exportToAFullDiskKeepsTheOldFile();
    void firstRunTakesDefaultBrowser_data();
    void firstRunTakesDefaultBrowser();

private:
    // Browser profiles sit inside the fixture's own folder; init points NIMBO_BROWSER_ROOT here,
    // so the page reads only these.
    QString root() const { return fx->path("browsers"); }
    // Lays out two Chrome profiles: Default, with two bar addresses and one under Other, and
    // Profile 1, shown as "Work" through Local State, with one. The dialog lists them by these
    // shown names.
    void layOutBrowsers()
    {
        const QString chrome = root() + "/.config/google-chrome";
        WriteFile(chrome + "/Default/Bookmarks",
                  ChromiumBookmarksJson({ChromiumUrl("新浪", "https://sina.com.cn/"),
                                         ChromiumUrl("已有", "https://old.example/")},
                                        {ChromiumUrl("其他", "https://other.example/")}));
        WriteFile(chrome + "/Profile 1/Bookmarks",
                  ChromiumBookmarksJson({ChromiumUrl("工作", "https://work.example/")}));
        WriteChromiumLocalState(chrome, {{"Default", "Default"}, {"Profile 1", "Work"}});
    }

    std::unique_ptr<FavFixture> fx;
};

void TestBookmarkPage::init()
{
    // A fresh fixture for each test function, so favourites, settings and recorded messages start
    // empty every time.
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    QVERIFY(QDir().mkpath(fx->path("fav")));
    fx->app.setEnv("NIMBO_FAVORITES_DIR", fx->path("fav").toUtf8());
    fx->app.setEnv("NIMBO_BROWSER_ROOT", root().toUtf8());
}

void TestBookmarkPage::cleanup()
{
    fx.reset();
}

void TestBookmarkPage::commandsAreKeyboardButtons()
{
    FavoritesPage page(*fx->settings, *fx->store);
    for (QPushButton* button : {page.BtnImportFav, page.BtnExportFav}) {
        QVERIFY(!button->isCheckable());
        QVERIFY(button->isFlat());
        // StrongFocus means the buttons take focus by Tab as well as by click, so a keyboard user
        // can reach and press them.
        QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    }
    QCOMPARE(page.BtnImportFav->text(), QString("导入收藏"));
    QCOMPARE(page.BtnExportFav->text(), QString("导出收藏"));
}

void TestBookmarkPage::importChosenSourcesIntoSelectedFolder()
{
    layOutBrowsers();
    fx->seed({"1|目标|0|1|", "2|已有|1|0|https://old.example/"});
    FavoritesPage page(*fx->settings, *fx->store);
    page.show();
    page.LoadFavorites();
    page.TreeView1->setCurrentItem(FindNode(page.TreeView1, "目标"));

    QStringList listed;
    // The answer runs while the modal dialog is open. OK must stay disabled until some source is
    // ticked.
    ModalAnswer<BookmarkImportDialog> dialog([&listed](BookmarkImportDialog* d) {
        for (QCheckBox* box : d->findChildren<QCheckBox*>())
            listed << box->text();
        QVERIFY(!d->BtnOk->isEnabled());
        Tick(d, "Chrome - Default");
        Tick(d, "Chrome - Work");
        d->BtnOk->click();
    });
    // By keyboard, as any user without a mouse would.
    page.BtnImportFav->setFocus();
    // Space on a focused push button clicks it, opening the dialog without the mouse.
    QTest::keyClick(page.BtnImportFav, Qt::Key_Space);
    QVERIFY(dialog.seen());
    // Each box shows its address count: Default's two bar addresses plus one under Other give 3.
    QCOMPARE(listed, QStringList({"Chrome - Default（3 个网址）", "Chrome - Work（1 个网址）"}));
    // Counted as the user counts: web addresses and folders.
    QCOMPARE(fx->app.messages, QStringList{"1|已导入 4 个网址和 5 个文件夹。"});
    // New ids continue after the seeded 2. Each profile becomes a folder under the selected 目标 (id
    // 1), with its bar and Other roots inside it; the empty Mobile root is left out. 已有 is
    // imported again although id 2 holds the same address. Folders 3, 4, 7, 9 and 10 and four
    // addresses give the message's counts.
    QCOMPARE(
        fx->rows("select ClassId, ClassName, RootId, FavUrl from Fav where ClassId > 2 order by ClassId"),
        QStringList({"3|Chrome - Default|1|", "4|书签栏|3|", "5|新浪|4|https://sina.com.cn/",
                     "6|已有|4|https://old.example/", "7|其他书签|3|", "8|其他|7|https://other.example/",
                     "9|Chrome - Work|1|", "10|书签栏|9|", "11|工作|10|https://work.example/"}));
    QTreeWidgetItem* imported = FindNode(page.TreeView1, "Chrome - Default");
    QVERIFY(imported);
    QCOMPARE(imported->parent()->text(0), QString("目标"));
    // Two sources: the folder that took both in is shown, open.
    QCOMPARE(page.TreeView1->currentItem()->text(0), QString("目标"));
    QVERIFY(page.TreeView1->currentItem()->isExpanded());
    // 目标's contents: the two new profile folders and the seeded 已有.
    QCOMPARE(Names(page.ListView1), QStringList({"Chrome - Default", "Chrome - Work", "已有"}));

    // The same source again brings nothing new, says so, and leaves the view where it was.
    fx->app.messages.clear();
    // Work's only address came in on the first run, so this run adds nothing and the message
    // counts it as already present.
    ModalAnswer<BookmarkImportDialog> again([](BookmarkImportDialog* d) {
        Tick(d, "Chrome - Work");
        d->BtnOk->click();
    });
    page.BtnImportFav->click();
    QVERIFY(again.seen());
    QCOMPARE(fx->app.messages, QStringList{"1|没有导入新的收藏：1 个网址已在收藏夹中。"});
    // With nothing imported, the current folder stays 目标 instead of moving to a source folder.
    QCOMPARE(page.TreeView1->currentItem()->text(0), QString("目标"));
}

void TestBookmarkPage::importOfAnHtmlFile()
{
    // The file dialog answers with this path, so BtnHtml picks the file without showing a dialog.
    fx->app.fileAnswer = fx->path("export.html");
    WriteFile(fx->app.fileAnswer,
              "<DL><p>\n<DT><A HREF=\"http://x/\">X &amp; Y</A>\n<DT><A HREF=\"http://old/\">old</A>\n</DL>");
    fx->seed({"1|old|0|0|http://old/"});
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();  // the root is selected: the file goes there
    ModalAnswer<BookmarkImportDialog> dialog([](BookmarkImportDialog* d) {
        d->BtnHtml->click();
        d->BtnOk->click();
    });
    page.BtnImportFav->click();
    QVERIFY(dialog.seen());
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, FavUrl from Fav order by ClassId"),
             QStringList({"1|old|0|http://old/", "2|HTML - export|0|", "3|X & Y|2|http://x/",
                          "4|old|2|http://old/"}));
    // One source: its own folder is selected, expanded and listed, not the root.
    QTreeWidgetItem* current = page.TreeView1->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QString("HTML - export"));
    QVERIFY(current->isExpanded());
    QVERIFY(current->parent()->isExpanded());
    QCOMPARE(Names(page.ListView1), QStringList({"X & Y", "old"}));
    // SelectedName follows the tree selection to the imported folder.
    QCOMPARE(page.SelectedName, QString("HTML - export"));
}

void TestBookmarkPage::nothingFoundLeavesOnlyTheFileToPick()
{
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // Start values are the opposite of what is expected, so a dialog that never ran cannot pass.
    int boxes = -1;
    bool okEnabled = true;
    bool htmlEnabled = false;
    bool htmlFocused = false;
    QImage off, on, down;
    ModalAnswer<BookmarkImportDialog> dialog([&](BookmarkImportDialog* d) {
        boxes = int(d->findChildren<QCheckBox*>().size());
        okEnabled = d->BtnOk->isEnabled();
        htmlEnabled = d->BtnHtml->isEnabled();
        htmlFocused = d->focusWidget() == d->BtnHtml;
        // Three grabs of OK: as shown while disabled, then forced enabled, then forced pressed.
        // The comparisons below need the disabled face to differ from both.
        off = d->BtnOk->grab().toImage();
        d->BtnOk->setEnabled(true);
        on = d->BtnOk->grab().toImage();
        d->BtnOk->setDown(true);
        down = d->BtnOk->grab().toImage();
        d->BtnCancel->click();
    });
    page.BtnImportFav->click();
    QVERIFY(dialog.seen());
    QCOMPARE(boxes, 0);
    QVERIFY(!okEnabled);
    QVERIFY(htmlEnabled);
    QVERIFY(htmlFocused);
    // "导入" must also look off: unlike its enabled face, and unlike its pressed face.
    QVERIFY(off != on);
    QVERIFY(off != down);
    // Cancelling an empty dialog reports nothing.
    QVERIFY(fx->app.messages.isEmpty());
}

void TestBookmarkPage::cancelledDialogChangesNothing()
{
    layOutBrowsers();
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    ModalAnswer<BookmarkImportDialog> dialog([](BookmarkImportDialog* d) {
        // Ticking alone imports nothing; only OK does, so after Cancel the Fav table is empty and
        // no message is shown.
        Tick(d, "Chrome - Default");
        d->BtnCancel->click();
    });
    page.BtnImportFav->click();
    QVERIFY(dialog.seen());
    QCOMPARE(fx->rows("select count(*) from Fav"), QStringList{"0"});
    QVERIFY(fx->app.messages.isEmpty());
}

void TestBookmarkPage::exportScope_data()
{
    QTest::addColumn<QString>("selected");  // the tree node selected when "导出收藏" is pressed
    QTest::addColumn<int>("answer");        // to the scope question; -2: no question expected
    QTest::addColumn<QString>("title");     // of the file dialog; "" when none shows
    QTest::addColumn<QStringList>("outline");
    QTest::addColumn<QString>("message");
    // The whole store in outline form: folder 工作 with its address indented, then the root-level
    // <新浪>. The angle brackets and the query's "&" must survive the round trip through the HTML
    // file.
    const QStringList all{"工作/", "  Qt 6.5 <https://doc.qt.io/qt-6.5/>",
                          "<新浪> <https://sina.com.cn/?a=1&b=2>"};
    // With the root selected the whole store is exported without a question; -2 expects none.
    QTest::newRow("root selected: everything, nothing asked")
        << "收藏夹" << -2 << "导出全部收藏" << all << "1|全部收藏（2 个网址，1 个文件夹）已导出到 ";
    QTest::newRow("folder selected, default answer: everything")
        << "工作" << 0 << "导出全部收藏" << all << "1|全部收藏（2 个网址，1 个文件夹）已导出到 ";
    QTest::newRow("folder selected and chosen: that folder only")
        << "工作" << 1 << "导出收藏文件夹“工作”"
        << QStringList{"工作/", "  Qt 6.5 <https://doc.qt.io/qt-6.5/>"}
        << "1|收藏文件夹“工作”（1 个网址，1 个文件夹）已导出到 ";
    // -1 cancels the question: no file dialog, no file and no message.
    QTest::newRow("question cancelled: nothing") << "工作" << -1 << "" << QStringList() << "";
}

void TestBookmarkPage::exportScope()
{
    QFETCH(QString, selected);
    QFETCH(int, answer);
    QFETCH(QString, title);
    QFETCH(QStringList, outline);
    QFETCH(QString, message);
    fx->seed({"1|工作|0|1|", "2|Qt 6.5|1|0|https://doc.qt.io/qt-6.5/",
              "3|<新浪>|0|0|https://sina.com.cn/?a=1&b=2"});
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    page.TreeView1->setCurrentItem(FindNode(page.TreeView1, selected));
    QStringList questions;
    // Returns -3 unless 全部收藏 is the first answer and the default. A wrongly built question then
    // yields an unexpected answer instead of the row's chosen one.
    SetChoiceAnswerer(
        [&](const QString&, const QString& text, const QStringList& answers, int defaultAnswer) {
            questions << text;
            // The whole store is what Enter gives.
            if (defaultAnswer != 0 || answers.value(0) != "全部收藏")
                return -3;
            return answer;
        });
    QStringList titles;
    SetFileDialogAnswerer([&](FileDialogKind, const QString& caption, const QString&, const QString&) {
        titles << caption;
        return fx->path("export");  // no suffix: ".html" goes on
    });

    page.BtnExportFav->click();
    // Cleared right after the click, because the lambda captures locals of this function that are
    // gone once it returns.
    SetChoiceAnswerer({});
    QCOMPARE(questions.size(), answer == -2 ? 0 : 1);
    if (!questions.isEmpty())
        QVERIFY2(questions[0].contains("“" + selected + "”"), qPrintable(questions[0]));
    QCOMPARE(titles, title.isEmpty() ? QStringList() : QStringList{title});
    // The dialog returned a path with no suffix, so the file written is export.html.
    const QString written = fx->path("export.html");
    QCOMPARE(fx->app.messages, message.isEmpty() ? QStringList() : QStringList{message + written});
    // A file exists exactly when an outline is expected; the cancelled row leaves none.
    QCOMPARE(QFile::exists(written), !outline.isEmpty());
    if (!outline.isEmpty())
        QCOMPARE(Outline(ReadNetscapeHtml(written).root), outline);
}

void TestBookmarkPage::exportFailureNamesTheFile()
{
    fx->seed({"1|工作|0|1|"});
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // The folders on this path do not exist, so the write fails. The message must begin with the
    // path as the dialog returned it.
    fx->app.fileAnswer = fx->path("missing/folder/x.html");
    page.BtnExportFav->click();
    QCOMPARE(fx->app.messages.size(), 1);
    QVERIFY2(fx->app.messages[0].startsWith("3|全部收藏导出失败，无法写入文件：" + fx->app.fileAnswer),
             qPrintable(fx->app.messages[0]));
}

void TestBookmarkPage::exportToAFullDiskKeepsTheOldFile()
{
    NIMBO_SMALL_DISK(disk);
    fx->seed({"1|工作|0|1|", "2|新浪|1|0|https://sina.com.cn/"});
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    // An earlier export of the same name, chosen again to be replaced.
    fx->app.fileAnswer = disk.filePath("favorites.html");
    const QByteArray old = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\r\n<DL><p>\r\n</DL><p>\r\n";
    testing::WriteFileBytes(fx->app.fileAnswer, old);
    // Filled after the old file is written, so the replacement cannot fit. The old bytes must come
    // back unchanged, and the message is the disk-full one with the native path.
    QVERIFY(disk.fill());

    page.BtnExportFav->click();
    QCOMPARE(fx->app.messages,
             QStringList{"3|磁盘空间不足，未能保存 " + QDir::toNativeSeparators(fx->app.fileAnswer)});
    QCOMPARE(testing::ReadFileBytes(fx->app.fileAnswer), old);
}

void TestBookmarkPage::firstRunTakesDefaultBrowser_data()
{
    QTest::addColumn<QByteArray>("defaultBrowser");
    QTest::addColumn<bool>("shortcutInFolder");
    QTest::addColumn<QStringList>("rows");
    // Only the Default profile is imported, flat at the root: its bar and Other roots become top
    // folders with no profile folder around them.
    QTest::newRow("empty favourites folder: the default browser")
        << QByteArray("google-chrome.desktop") << false
        << QStringList({"1|书签栏|0|", "2|新浪|1|https://sina.com.cn/", "3|已有|1|https://old.example/",
                        "4|其他书签|0|", "5|其他|4|https://other.example/"});
    // A shortcut already in the favourites folder is taken instead of the default browser's
    // bookmarks.
    QTest::newRow("the favourites folder comes first")
        << QByteArray("google-chrome.desktop") << true << QStringList({"1|a|0|http://a/"});
    // A default browser with no reader imports nothing, yet the first-run flag is still cleared
    // below.
    QTest::newRow("a browser we do not read")
        << QByteArray("org.gnome.Epiphany.desktop") << false << QStringList();
}

void TestBookmarkPage::firstRunTakesDefaultBrowser()
{
    QFETCH(QByteArray, defaultBrowser);
    QFETCH(bool, shortcutInFolder);
    QFETCH(QStringList, rows);
    layOutBrowsers();
    // Names the desktop entry taken as the system's default browser for this row.
    fx->app.setEnv("NIMBO_DEFAULT_BROWSER", defaultBrowser);
    if (shortcutInFolder)
        WriteShortcut(fx->path("fav/A.url"), "http://a/");
    // Marks first run; LoadFavorites must reset it to 0 in every row, so the first-run import
    // happens once.
    WriteConfig("Fav", "IsFirst", "1");
    FavoritesPage page(*fx->settings, *fx->store);
    page.LoadFavorites();
    QCOMPARE(fx->rows("select ClassId, ClassName, RootId, FavUrl from Fav order by ClassId"), rows);
    QCOMPARE(ReadConfig("Fav", "IsFirst"), QString("0"));
}

// A full application object rather than the GUI-less one, since the page and the dialog are
// widgets.
QTEST_MAIN(TestBookmarkPage)
#include "tst_bookmark_page.moc"
