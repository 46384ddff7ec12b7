// The quick launcher's index over copies of the shipped data files: what it holds, and that it follows
// additions, edits and deletions without being rebuilt by hand.
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"
#include "logic/favorites/FavRecords.h"
#include "logic/favorites/FavoritesStore.h"
#include "logic/quick/QuickIndex.h"
#include "logic/quick/Ranker.h"
#include "support/FileBytes.h"
#include "support/ModelFixture.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Ranks every index entry against the text with no use weights and at most 20 results. It then
// maps each ranked entry index back to its name, keeping rank order, so an empty list means
// nothing matched.
QStringList Found(const quick::QuickIndex& index, const QString& text)
{
    const quick::RankResult result = quick::Rank(quick::Query(text), index.entries(), {}, 20);
    QStringList names;
    for (const quick::Ranked& ranked : result.top)
        names << index.entries()[ranked.entry].name;
    return names;
}

// Returns a copy of the first entry with exactly that name. A kind below zero accepts any kind;
// otherwise the entry's kind, cast to int, must equal it. That is how a tool is told apart from an
// App.db application of the same name.
std::optional<quick::Entry> Named(const quick::QuickIndex& index, const QString& name, int kind = -1)
{
    for (const quick::Entry& entry : index.entries()) {
        if (entry.name == name && (kind < 0 || static_cast<int>(entry.kind) == kind))
            return entry;
    }
    return std::nullopt;
}

}  // namespace

class TestQuickIndex : public QObject {
    Q_OBJECT

private:
    // Before every test function, fresh copies of the four data files are placed here, so each
    // test starts from the shipped state.
    QTemporaryDir dir_;
    // A direct connection to the copied Favorites.db. It changes rows behind the index's back, so
    // that refresh has to notice them on its own.
    SqlConnection favorites_;
    std::unique_ptr<testing::ModelFixture> model_;

    // Runs one statement with bound values on the favourites connection. On failure, the
    // database's error text goes to the warning log, so the failing QVERIFY comes with a reason.
    bool exec(const QString& sql, const QVariantList& values = {})
    {
        QString error;
        const bool ok = favorites_.exec(sql, values, &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        const QString shipped = qEnvironmentVariable("NIMBO_TEST_APP_DIR");
        for (const char* name : {"Favorites.db", "App.db", "config.ini", "Search.db"}) {
            const QString target = dir_.filePath(QString::fromLatin1(name));
            // QFile::copy does not overwrite an existing file, so the copy left by the previous
            // test function is removed first.
            QFile::remove(target);
            QVERIFY2(QFile::copy(shipped + QLatin1Char('/') + QString::fromLatin1(name), target), name);
            // The copy keeps the source's permissions. Owner read and write let the tests, the
            // favourites store and the tools list write to the copies.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        // Set before the fixture is made, so that anything read through the application path
        // resolves to the temporary copies.
        SetAppPathOverride(dir_.path());
        model_ = std::make_unique<testing::ModelFixture>();
        QVERIFY(favorites_.open(dir_.filePath(QStringLiteral("Favorites.db")),
                                QString::fromLatin1(DatabasePassword)));
    }

    void cleanup()
    {
        // Undoes init in reverse order: the connection is closed and the fixture dropped before
        // the path override is cleared.
        favorites_.close();
        model_.reset();
        SetAppPathOverride(QString());
    }

    void holdsEverySource()
    {
        // Inserts one folder row (ClassId 1, IsDir 1, depth 0) and one page row inside it (RootId
        // 1, depth 1) that carries the address.
        QVERIFY(
            exec(QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                                "AddDateTime, FavMd5) values (1, '视频', 0, 0, 1, '', 0, '', ''), (2, "
                                "'哔哩哔哩', 1, 1, 0, 'https://www.bilibili.com/', 0, '', '')")));
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        // refresh returns true here because a new index reads its sources for the first time.
        QVERIFY(index.refresh());
        QVERIFY2(index.problems().isEmpty(), qPrintable(index.problems().join('\n')));
        const std::optional<quick::Entry> favorite = Named(index, QStringLiteral("哔哩哔哩"));
        QVERIFY(favorite);
        QCOMPARE(favorite->kind, quick::EntryKind::Favorite);
        QCOMPARE(favorite->target, QStringLiteral("https://www.bilibili.com/"));
        const std::optional<quick::Entry> folder = Named(index, QStringLiteral("视频"));
        QVERIFY(folder);
        QCOMPARE(folder->kind, quick::EntryKind::Folder);
        QCOMPARE(folder->detail, QStringLiteral("收藏夹"));
        // "blbl" is the initials of 哔哩哔哩, which must come out first.
        QCOMPARE(Found(index, QStringLiteral("blbl")).value(0), QStringLiteral("哔哩哔哩"));
        // The six tabs and the four commands are always there.
        for (const char* name : {"网站导航", "网址收藏", "时尚购物", "游戏娱乐", "常用软件", "应用宝库",
                                 "软件设置", "关于我们", "在线升级", "退出"})
            QVERIFY2(Named(index, QString::fromUtf8(name)), name);
        // Categories and applications from App.db, with their tab and icon.
        int categories = 0;
        int applications = 0;
        for (const quick::Entry& entry : index.entries()) {
            if (entry.kind == quick::EntryKind::Category) {
                ++categories;
                // Categories are expected only on tabs 1, 5 and 6.
                QVERIFY(entry.tab == 1 || entry.tab == 5 || entry.tab == 6);
            }
            if (entry.kind == quick::EntryKind::Application) {
                ++applications;
                // Every application must have icon data and a positive width and height.
                QVERIFY2(!index.appIcon(entry).isEmpty(), qPrintable(entry.name));
                QVERIFY(entry.width > 0 && entry.height > 0);
            }
        }
        QVERIFY(categories > 0);
        QVERIFY(applications > 0);
        // The first engine must be 百度, and its address template must hold the %s placeholder.
        QVERIFY(index.engines().size() >= 3);
        QCOMPARE(index.engines().front().title, QStringLiteral("百度"));
        QVERIFY(index.engines().front().urlTemplate.contains(QStringLiteral("%s")));
    }

    void findsFavoritesByAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        // Each row types part of an address, or a host in different capitals. None of these occurs
        // in the favourites' names, so a hit can only come through the address.
        QTest::newRow("host") << "github"
                              << "代码仓库";
        QTest::newRow("host and path") << "github.com/owner"
                                       << "代码仓库";
        QTest::newRow("sub-domain") << "music"
                                    << "音乐台";
        QTest::newRow("capitals") << "GitHub"
                                  << "代码仓库";
    }

    void findsFavoritesByAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        // The two names fill the ? placeholders in order: ClassId 1 gets 代码仓库 with the github
        // address, and ClassId 2 gets 音乐台 with the music address.
        QVERIFY(exec(
            QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                           "AddDateTime, FavMd5) values (1, ?, 0, 0, 0, 'https://github.com/owner/repo', "
                           "0, '', ''), (2, ?, 0, 0, 0, 'https://music.example.org/', 0, '', '')"),
            {QStringLiteral("代码仓库"), QStringLiteral("音乐台")}));
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        QVERIFY(index.refresh());
        // Only containment is checked, and the failure message lists everything that was found.
        QVERIFY2(Found(index, typed).contains(found), qPrintable(Found(index, typed).join(',')));
    }

    void followsFavoriteChanges()
    {
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        QVERIFY(index.refresh());
        // Before the row exists, the initials of 百度网盘 find nothing.
        QVERIFY(Found(index, QStringLiteral("bdwp")).isEmpty());
        QVERIFY(exec(QStringLiteral(
                         "insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                         "AddDateTime, FavMd5) values (7, ?, 0, 0, 0, 'https://pan.baidu.com/', 0, '', '')"),
                     {QStringLiteral("百度网盘")}));
        // After each edit of Favorites.db, refresh must report that it read again and must show
        // the new row, the new name or the deletion.
        QVERIFY(index.refresh());
        QCOMPARE(Found(index, QStringLiteral("bdwp")), QStringList{QStringLiteral("百度网盘")});
        QVERIFY(
            exec(QStringLiteral("update Fav set ClassName = ? where ClassId = 7"), {QStringLiteral("云盘")}));
        QVERIFY(index.refresh());
        // After the rename, the old initials find nothing and the pinyin of the new name finds it.
        QVERIFY(Found(index, QStringLiteral("bdwp")).isEmpty());
        QCOMPARE(Found(index, QStringLiteral("yunpan")), QStringList{QStringLiteral("云盘")});
        QVERIFY(exec(QStringLiteral("delete from Fav where ClassId = 7")));
        QVERIFY(index.refresh());
        QVERIFY(Found(index, QStringLiteral("yunpan")).isEmpty());
    }

    // A favourite the store adds is handed over as it is: the next opening finds it without reading the
    // favourites again, and the entries after the favourites stay found.
    void takesInWhatTheStoreAdds()
    {
        // The test's own connection is closed, so from here on only the store writes the
        // favourites file.
        favorites_.close();
        const QString file = dir_.filePath(QStringLiteral("Favorites.db"));
        for (const char* name : {"Favorites.db", "App.db", "config.ini", "Search.db"})
            testing::AgeFile(dir_.filePath(QString::fromLatin1(name)));
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        QVERIFY(index.refresh());
        FavoritesStore store(file);
        // The folder id returned by addFolder becomes the parent of the page, and both ids are
        // then handed to favoriteAdded.
        const int folder = store.addFolder(0, QStringLiteral("音乐"));
        const int page =
            store.addUrl(folder, QStringLiteral("音乐台"), QStringLiteral("https://music.example.org/"));
        // favoriteAdded returns true when it takes the entry in directly. The folder carries
        // FavRootName as its detail, and the page carries its address.
        QVERIFY(
            index.favoriteAdded(quick::FavoriteEntry(folder, QStringLiteral("音乐"), true, {}, FavRootName)));
        QVERIFY(index.favoriteAdded(quick::FavoriteEntry(page, QStringLiteral("音乐台"), false,
                                                         QStringLiteral("https://music.example.org/"), {})));
        // A false refresh shows that the store's write to Favorites.db caused no rereading; the
        // two handed-over entries alone make 音乐台 findable.
        QVERIFY(!index.refresh());  // nothing read again
        QCOMPARE(Found(index, QStringLiteral("yyt")).value(0), QStringLiteral("音乐台"));
        // The folder's detail is exactly what was handed over.
        QCOMPARE(Named(index, QStringLiteral("音乐"))->detail, FavRootName);
        // The tab and command entries that follow the favourites in the index are still found
        // after the insertions.
        QVERIFY(Named(index, QStringLiteral("软件设置")));
        QVERIFY(Named(index, QStringLiteral("网站导航")));

        // Any other change of the store has the favourites read again.
        QVERIFY(store.update(page, QStringLiteral("电台"), QStringLiteral("https://radio.example.org/")));
        // favoritesChanged marks the favourites for rereading, so the next refresh reads them
        // again and returns true.
        index.favoritesChanged();
        QVERIFY(index.refresh());
        QVERIFY(!Named(index, QStringLiteral("音乐台")));
        QVERIFY(Named(index, QStringLiteral("电台")));
        // While that reading is owed, an added favourite waits for it too.
        index.favoritesChanged();
        // While that rereading is pending, favoriteAdded refuses the entry and returns false.
        QVERIFY(!index.favoriteAdded(quick::FavoriteEntry(99, QStringLiteral("x"), false, {}, {})));
    }

    void followsToolChanges()
    {
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        QVERIFY(index.refresh());
        // The tools list writes through the same settings object the index reads from.
        ToolsList tools(model_->settings());
        // Slot 0 gets the name, its icon value and the command gedit.
        tools.write(
            0, {QStringLiteral("记事本"), ToolIconValue(QStringLiteral("记事本")), QStringLiteral("gedit")});
        // Writing the tool changed a source, so refresh reads again and returns true.
        QVERIFY(index.refresh());
        // App.db has a web application of the same name.
        const int toolKind = static_cast<int>(quick::EntryKind::Tool);
        const std::optional<quick::Entry> tool = Named(index, QStringLiteral("记事本"), toolKind);
        QVERIFY(tool);
        QCOMPARE(tool->kind, quick::EntryKind::Tool);
        QCOMPARE(tool->target, QStringLiteral("gedit"));
        // The tool's id is its slot number, 0 here.
        QCOMPARE(tool->id, 0);
        const QStringList found = Found(index, QStringLiteral("jsb"));
        // Both the tool and the App.db application of the same name match the initials "jsb".
        QCOMPARE(found.count(QStringLiteral("记事本")), 2);
        tools.remove(0);
        QVERIFY(index.refresh());
        // Only the tool entry disappears; the App.db application of that name stays, which is why
        // the kind filter is needed.
        QVERIFY(!Named(index, QStringLiteral("记事本"), toolKind));
    }

    // Untouched files are not read again.
    void unchangedSourcesAreKept()
    {
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        QVERIFY(index.refresh());
        // Files written just now may still change within the same tick; once settled a refresh reads nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!index.refresh(), 5000);
        QVERIFY(!index.refresh());
    }

    // A damaged favourites file costs the favourites, not the launcher.
    void damagedFavoritesFile()
    {
        favorites_.close();
        // WriteOnly truncates the file, so it ends up as 4096 bytes of 'x' with no database
        // content.
        QFile file(dir_.filePath(QStringLiteral("Favorites.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        quick::QuickIndex index(model_->settings(), model_->searchEngines());
        // The refresh still succeeds with exactly one problem, which names Favorites.db, and the
        // fixed commands are still present.
        QVERIFY(index.refresh());
        QCOMPARE(index.problems().size(), 1);
        QVERIFY(index.problems().first().contains(QStringLiteral("Favorites.db")));
        QVERIFY(Named(index, QStringLiteral("软件设置")));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestQuickIndex)
#include "tst_quick_index.moc"
