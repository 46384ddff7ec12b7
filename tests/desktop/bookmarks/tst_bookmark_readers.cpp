// The readers of each bookmark source over small profiles made in the test.
#include <QTemporaryDir>
#include <QtTest>

#include "desktop/bookmarks/BrowserFixtures.h"
#include "logic/bookmarks/BrowserSources.h"
#include "logic/bookmarks/ChromiumBookmarks.h"
#include "logic/bookmarks/FirefoxPlaces.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "logic/bookmarks/ShortcutFolder.h"

// Each slot builds its input in memory or under a QTemporaryDir, runs one reader or lookup, and
// compares the result through Outline. As the expected lists show, Outline writes a folder as
// "name/" and an address as "title <url>", indents two spaces per level, and lists the given
// node's children, not the node itself.
class TestBookmarkReaders : public QObject {
    Q_OBJECT
private slots:
    void chromiumKeepsAllThreeRootsAndNames();
    void chromiumTime();
    void chromiumBrokenFileIsAnError();
    void chromiumProfilesFromLocalState();
    void sourcesOfEveryBrowserAndProfile();
    void firefoxReadsTheLogOfARunningBrowser();
    void firefoxProfilesAndDefault();
    void html_data();
    void html();
    void htmlDatesAndHugeIcons();
    void shortcutFolderKeepsDottedNames();
    void defaultBrowser_data();
    void defaultBrowser();
};

void TestBookmarkReaders::chromiumKeepsAllThreeRootsAndNames()
{
    // The first root holds a folder whose name has an ampersand and quotes, nested two deep, with
    // an address whose title is empty. The second and third roots hold one address each.
    const QByteArray json = ChromiumBookmarksJson(
        {ChromiumUrl("新浪网", "https://www.sina.com.cn/"),
         ChromiumFolder("工作 & \"学习\"",
                        {ChromiumUrl("Qt 6.5 文档", "https://doc.qt.io/qt-6.5/"),
                         ChromiumFolder("深层", {ChromiumUrl("", "https://example.org/")})})},
        {ChromiumUrl("O'Reilly", "https://www.oreilly.com/")},
        {ChromiumUrl("手机", "https://m.example.com/")});
    const BookmarkRead read = ParseChromiumBookmarks(json);
    QVERIFY(read.ok());
    QCOMPARE(Outline(read.root), QStringList({
                                     "书签栏/",
                                     "  新浪网 <https://www.sina.com.cn/>",
                                     "  工作 & \"学习\"/",
                                     "    Qt 6.5 文档 <https://doc.qt.io/qt-6.5/>",
                                     "    深层/",
                                     "       <https://example.org/>",
                                     "其他书签/",
                                     "  O'Reilly <https://www.oreilly.com/>",
                                     "移动设备书签/",
                                     "  手机 <https://m.example.com/>",
                                 }));
    // AddressCount counts addresses at every depth and no folders: three under the first root and
    // one under each of the others make 5.
    QCOMPARE(read.root.AddressCount(), 5);

    // An empty root adds no empty folder.
    const BookmarkRead barOnly =
        ParseChromiumBookmarks(ChromiumBookmarksJson({ChromiumUrl("a", "http://a/")}));
    // Only the first root is given here, so the other two are empty and the outline has the bar
    // folder alone.
    QCOMPARE(Outline(barOnly.root), QStringList({"书签栏/", "  a <http://a/>"}));
}

void TestBookmarkReaders::chromiumTime()
{
    // 13300000000000000 µs after 1601 is 1655526400 s after 1970.
    QCOMPARE(ChromiumTime("13300000000000000").toSecsSinceEpoch(), 1655526400LL);
    // Zero, empty and non-numeric input all give an invalid QDateTime, so zero is read as no date
    // rather than as the 1601 epoch itself.
    QVERIFY(!ChromiumTime("0").isValid());
    QVERIFY(!ChromiumTime("").isValid());
    QVERIFY(!ChromiumTime("abc").isValid());
}

void TestBookmarkReaders::chromiumBrokenFileIsAnError()
{
    // A document cut off mid-object fails to parse, and a path that does not exist fails to read;
    // both show up as ok() being false.
    QVERIFY(!ParseChromiumBookmarks("{\"roots\": ").ok());
    QVERIFY(!ReadChromiumBookmarks("/nonexistent/Bookmarks").ok());
}

void TestBookmarkReaders::chromiumProfilesFromLocalState()
{
    // The temporary directory and everything written below it are removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    const QString userData = dir.filePath("chrome");
    WriteFile(userData + "/Default/Bookmarks", ChromiumBookmarksJson({ChromiumUrl("a", "http://a/")}));
    WriteFile(userData + "/Profile 10/Bookmarks", ChromiumBookmarksJson({ChromiumUrl("b", "http://b/")}));
    WriteFile(userData + "/Profile 2/Bookmarks", ChromiumBookmarksJson({ChromiumUrl("c", "http://c/")}));
    WriteFile(userData + "/System Profile/Preferences", "{}");  // no bookmarks: not a profile
    // Two profiles named alike are told apart by their folders; a key leading out of the folder is ignored.
    WriteChromiumLocalState(
        userData, {{"Default", "张三"}, {"Profile 2", "工作"}, {"Profile 10", "工作"}, {"../x", "evil"}},
        "Profile 2");
    // Three profiles come back: the System Profile folder has no Bookmarks file, and the "../x"
    // key is dropped.
    const std::vector<BrowserProfile> profiles = ChromiumProfiles(userData);
    QCOMPARE(int(profiles.size()), 3);
    QCOMPARE(profiles[0].name, QString("张三"));
    // Both "Profile 2" and "Profile 10" are named 工作, so each gets its folder name in parentheses,
    // while the unique name 张三 stays bare.
    QCOMPARE(profiles[1].name, QString("工作 (Profile 2)"));
    QCOMPARE(profiles[2].name, QString("工作 (Profile 10)"));
    // isDefault follows the profile passed as the third argument to WriteChromiumLocalState, here
    // Profile 2.
    QVERIFY(!profiles[0].isDefault && profiles[1].isDefault && !profiles[2].isDefault);

    // Without Local State the folders that hold bookmarks are the profiles, named after themselves.
    QFile::remove(userData + "/Local State");
    const std::vector<BrowserProfile> bare = ChromiumProfiles(userData);
    QCOMPARE(int(bare.size()), 3);
    QCOMPARE(bare[0].name, QString("Default"));
    // With no Local State, the Default folder is the default profile.
    QVERIFY(bare[0].isDefault);
    // Profile 2 comes before Profile 10, so the folders are not in plain text order, where
    // "Profile 10" would sort first because "1" precedes "2".
    QCOMPARE(bare[1].name, QString("Profile 2"));
}

// Every search root points into the temporary directory, so the lookup sees only the files this
// test writes.
void TestBookmarkReaders::sourcesOfEveryBrowserAndProfile()
{
    QTemporaryDir dir;
    BrowserRoots roots;
    roots.home = dir.path();
    roots.configHome = dir.filePath(".config");
    roots.localAppData = dir.filePath("AppData/Local");
    roots.appData = dir.filePath("AppData/Roaming");
    roots.favorites = dir.filePath("Favorites");
    const QByteArray one = ChromiumBookmarksJson({ChromiumUrl("a", "http://a/")});
    // Two profiles of one browser get names from Local State. The snap copy sits under home, the
    // Edge profile under localAppData, and the Firefox profile is listed in profiles.ini.
    WriteFile(roots.configHome + "/google-chrome/Default/Bookmarks", one);
    WriteFile(roots.configHome + "/google-chrome/Profile 1/Bookmarks", one);
    WriteChromiumLocalState(roots.configHome + "/google-chrome",
                            {{"Default", "Person 1"}, {"Profile 1", "Work"}});
    WriteFile(roots.home + "/snap/chromium/common/chromium/Default/Bookmarks", one);
    WriteFile(roots.localAppData + "/Microsoft/Edge/User Data/Default/Bookmarks", one);
    PlacesFixture places(roots.home + "/.mozilla/firefox/abc.default-release");
    WriteProfilesIni(roots.home + "/.mozilla/firefox", {"default-release|abc.default-release"});
    QDir().mkpath(roots.favorites);  // empty: not listed

    QStringList labels;
    for (const BookmarkSource& source : FindBookmarkSources(roots))
        labels << source.Label();
    // Each label is the browser name, " - " and the profile name. The favourites folder is left
    // out of the list while it holds no shortcut.
    QCOMPARE(labels, QStringList({"Chrome - Person 1", "Chrome - Work", "Chromium (Snap) - Default",
                                  "Edge - Default", "Firefox - default-release"}));

    WriteFile(roots.favorites + "/a.url", "[InternetShortcut]\nURL=http://a/\n");
    const std::vector<BookmarkSource> withFolder = FindBookmarkSources(roots);
    QCOMPARE(withFolder.back().Label(), QString("收藏夹文件夹"));
    // One .url shortcut is enough for the favourites folder to be listed, last, and its read()
    // yields that single address.
    QCOMPARE(withFolder.back().read().root.AddressCount(), 1);
}

void TestBookmarkReaders::firefoxReadsTheLogOfARunningBrowser()
{
    QTemporaryDir dir;
    const QString profile = dir.filePath("ff");
    PlacesFixture places(profile);
    QVERIFY(places.ok);
    // The arguments here are id, parent id, position, title and address. Parents 3, 2 and 6 become
    // the three root folders of the outline, in that order, and the entries under parents 4 and 5
    // do not appear at all.
    places.address(10, 3, 0, "Mozilla", "https://www.mozilla.org/");
    places.folder(11, 3, 1, "开发");
    places.folder(12, 11, 0, "Qt");
    places.address(13, 12, 0, "Qt 6.5", "https://doc.qt.io/qt-6.5/");
    places.address(14, 11, 1, QVariant(), "https://example.com/", "页面标题");  // titled by its page
    places.address(15, 2, 0, "菜单项", "https://menu.example/");
    places.address(16, 4, 0, "tagged", "https://tagged.example/");  // tags are not bookmarks
    places.address(17, 5, 0, "Most visited", "place:sort=8&maxResults=10");
    places.address(18, 6, 0, "手机书签", "https://m.example/");

    // Everything above is only in the log, and the original stays open and locked by its writer.
    QVERIFY(QFileInfo(places.path + "-wal").size() > 0);
    // The database file's modification time is noted before the read, to show afterwards that
    // reading did not write to it.
    const QDateTime before = QFileInfo(places.path).lastModified();

    const BookmarkRead read = ReadFirefoxPlaces(profile);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // A null title falls back to the page's own title, which is why the example.com entry shows
    // 页面标题.
    QCOMPARE(Outline(read.root), QStringList({
                                     "书签工具栏/",
                                     "  Mozilla <https://www.mozilla.org/>",
                                     "  开发/",
                                     "    Qt/",
                                     "      Qt 6.5 <https://doc.qt.io/qt-6.5/>",
                                     "    页面标题 <https://example.com/>",
                                     "书签菜单/",
                                     "  菜单项 <https://menu.example/>",
                                     "移动设备书签/",
                                     "  手机书签 <https://m.example/>",
                                 }));
    // No date is passed to address(), yet the first toolbar entry reads back as 1600000000 seconds
    // after 1970, so the reader takes the time stored in the database.
    QCOMPARE(read.root.children[0].children[0].added.toSecsSinceEpoch(), 1600000000LL);

    // The browser's files are as they were, and it goes on writing.
    QCOMPARE(QFileInfo(places.path).lastModified(), before);
    QVERIFY(QFileInfo::exists(places.path + "-wal"));
    places.address(19, 3, 2, "later", "https://later.example/");
    // A bookmark added after the first read shows in a fresh read, so the toolbar then holds three
    // entries: Mozilla, 开发 and later.
    QCOMPARE(ReadFirefoxPlaces(profile).root.children[0].children.size(), size_t(3));
}

void TestBookmarkReaders::firefoxProfilesAndDefault()
{
    QTemporaryDir dir;
    const QString firefox = dir.filePath("firefox");
    PlacesFixture a(firefox + "/Profiles/a.default");
    PlacesFixture b(firefox + "/Profiles/b.work");
    QDir().mkpath(firefox + "/Profiles/c.empty");  // no places.sqlite: left out
    // Each entry is "name|path". The last argument picks b.work as the default.
    WriteProfilesIni(firefox,
                     {"default|Profiles/a.default", "工作|Profiles/b.work", "empty|Profiles/c.empty"},
                     "Profiles/b.work");
    const std::vector<BrowserProfile> profiles = FirefoxProfiles(firefox);
    // c.empty has no places.sqlite, so only two profiles come back, in profiles.ini order.
    QCOMPARE(int(profiles.size()), 2);
    QCOMPARE(profiles[0].name, QString("default"));
    QCOMPARE(profiles[1].name, QString("工作"));
    QVERIFY(!profiles[0].isDefault && profiles[1].isDefault);
    // Reading a profile with no places database is an error, not an empty tree.
    QVERIFY(!ReadFirefoxPlaces(firefox + "/Profiles/c.empty").ok());
}

void TestBookmarkReaders::html_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QStringList>("outline");

    // A full Netscape preamble, so each row also checks that the DOCTYPE, META, TITLE and H1 lines
    // are passed over.
    const QByteArray head =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
        "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n";
    // Named, decimal and hexadecimal character references are decoded both in the title and in the
    // HREF value.
    QTest::newRow("entities")
        << head +
               "<DL><p>\n"
               "    <DT><A HREF=\"https://a.example/?x=1&amp;y=2\">Tom &amp; Jerry &lt;3&gt; "
               "&#39;q&#39; &#x4E2D;&#25991; &quot;t&quot;</A>\n"
               "</DL><p>\n"
        << QStringList{"Tom & Jerry <3> 'q' 中文 \"t\" <https://a.example/?x=1&y=2>"};
    // Nesting follows <DL> and </DL> alone. After the inner </DL>, mid returns to 外层, and after
    // the next one top returns to the root, with no <p> needed.
    QTest::newRow("nested folders, <p> missing")
        << head +
               "<DL>\n"
               "<DT><H3>外层</H3>\n"
               "<DL>\n"
               "<DT><H3 ADD_DATE=\"1\">内层</H3>\n"
               "<DL><p>\n"
               "<DT><A HREF=\"http://in/\">in</A>\n"
               "</DL>\n"
               "<DT><A HREF=\"http://mid/\">mid</A>\n"
               "</DL>\n"
               "<DT><A HREF=\"http://top/\">top</A>\n"
               "</DL>\n"
        << QStringList{"外层/", "  内层/", "    in <http://in/>", "  mid <http://mid/>", "top <http://top/>"};
    // Neither a <DD> text with a bare "<" and an unclosed quote nor a <DD that never closes may
    // swallow the next <DT>. Descriptions do not appear in the outline.
    QTest::newRow("descriptions, broken <DD>")
        << head +
               "<DL><p>\n"
               "<DT><A HREF=\"http://one/\">one</A>\n"
               "<DD>a description with a < b and <unclosed \"quote\n"
               "<DT><A HREF=\"http://two/\">two</A>\n"
               "<DD\n"
               "<DT><A HREF=\"http://three/\">three</A>\n"
               "</DL><p>\n"
        << QStringList{"one <http://one/>", "two <http://two/>", "three <http://three/>"};
    // The anchor whose HREF quote never closes and the anchor with no HREF are both dropped, and
    // the entry between them still comes through.
    QTest::newRow("a broken entry costs only itself") << head +
                                                             "<DL><p>\n"
                                                             "<DT><A HREF=\"http://broken ADD_DATE=\"1\n"
                                                             "<DT><A HREF=\"http://fine/\">fine</A>\n"
                                                             "<DT><A>no address</A>\n"
                                                             "</DL><p>\n"
                                                      << QStringList{"fine <http://fine/>"};
    // Tag and attribute names match in either case, single-quoted values are read, and an empty
    // folder is still kept as a folder.
    QTest::newRow("lower-case tags, single quotes, empty folder")
        << QByteArray("<dl><p><dt><h3>空</h3><dl><p></dl><p><dt><a href='http://x/'>x</a></dl>")
        << QStringList{"空/", "x <http://x/>"};
    // A UTF-7 file can hold half of a surrogate pair, which pattern matching refuses to look through.
    QTest::newRow("title with a lone surrogate still ends at its line")
        << QByteArray(
               "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-7\">\n"
               "<DL><p>\n<DT><A HREF=\"http://x/\">x+3+E-\nnot the title</A>\n</DL>\n")
        << QStringList{QStringLiteral("x") + QChar(0xDFE1) + QStringLiteral(" <http://x/>")};
    // The surplus </DL> at top level closes nothing further, and the entry after it still lands in
    // the root.
    QTest::newRow("stray </DL> does not lose the rest")
        << head + "<DL><p>\n</DL>\n</DL>\n<DT><A HREF=\"http://after/\">after</A>\n"
        << QStringList{"after <http://after/>"};
}

void TestBookmarkReaders::html()
{
    QFETCH(QByteArray, html);
    QFETCH(QStringList, outline);
    const BookmarkRead read = ParseNetscapeHtml(html);
    QVERIFY(read.ok());
    // Every row must parse as ok and give exactly the listed outline.
    QCOMPARE(Outline(read.root), outline);
}

void TestBookmarkReaders::htmlDatesAndHugeIcons()
{
    // A 300000-byte ICON value inside the first tag must not keep the reader from the ADD_DATE
    // before it or from the entry after it.
    const QByteArray icon = "data:image/png;base64," + QByteArray(300000, 'A');
    const QByteArray html = "<DL><p>\n<DT><A HREF=\"http://a/\" ADD_DATE=\"1600000000\" ICON=\"" + icon +
                            "\">a</A>\n<DT><A HREF=\"http://b/\" ADD_DATE=\"junk\">b</A>\n</DL>";
    const BookmarkRead read = ParseNetscapeHtml(html);
    QCOMPARE(read.root.children.size(), size_t(2));
    QCOMPARE(read.root.children[0].added.toSecsSinceEpoch(), 1600000000LL);
    // ADD_DATE is whole seconds since 1970. "junk" leaves the date invalid but keeps the entry.
    QVERIFY(!read.root.children[1].added.isValid());
    // Text with no bookmark structure is an error.
    QVERIFY(!ParseNetscapeHtml("just some text").ok());
}

void TestBookmarkReaders::shortcutFolderKeepsDottedNames()
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("Qt 6.5.url"), "[InternetShortcut]\nURL=https://doc.qt.io/qt-6.5/\n");
    WriteFile(dir.filePath("v1.2.3 Release Notes.URL"), "[InternetShortcut]\nURL=https://r.example/\n");
    WriteFile(dir.filePath("链接.v2/Sina.url"), "[InternetShortcut]\nURL=https://www.sina.com.cn/\n");
    WriteFile(dir.filePath("readme.txt"), "not a shortcut");
    // Only files ending in .url, in either case, are read, so readme.txt is left out.
    const BookmarkRead read = ReadShortcutFolder(dir.path());
    QVERIFY(read.ok());
    // Only the last extension is cut from a file name, so "Qt 6.5.url" keeps "6.5" and the dotted
    // folder stays a folder. Titles come out in lower case.
    QCOMPARE(Outline(read.root),
             QStringList({"qt 6.5 <https://doc.qt.io/qt-6.5/>", "v1.2.3 release notes <https://r.example/>",
                          "链接.v2/", "  sina <https://www.sina.com.cn/>"}));
}

void TestBookmarkReaders::defaultBrowser_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QString>("label");
    // systemName may be a desktop entry name or a program id.
    QTest::newRow("chrome desktop entry") << "google-chrome.desktop"
                                          << "Chrome - Work";
    QTest::newRow("chrome program id") << "ChromeHTML"
                                       << "Chrome - Work";
    // chromium.desktop must not match Chrome, and chromium_chromium.desktop picks the snap copy
    // even though a plain Chromium profile also exists.
    QTest::newRow("chromium is not chrome") << "chromium.desktop"
                                            << "Chromium - Default";
    QTest::newRow("snap prefers the snap") << "chromium_chromium.desktop"
                                           << "Chromium (Snap) - Default";
    QTest::newRow("firefox program id") << "FirefoxURL-308046B0AF4A39CB"
                                        << "Firefox - default-release";
    QTest::newRow("flatpak firefox falls back") << "org.mozilla.firefox.desktop"
                                                << "Firefox - default-release";
    // A name for which no profile exists in the roots, an unknown name and an empty name all yield
    // no source.
    QTest::newRow("not installed") << "brave-browser.desktop"
                                   << "";
    QTest::newRow("unknown") << "org.gnome.Epiphany.desktop"
                             << "";
    QTest::newRow("none") << ""
                          << "";
}

void TestBookmarkReaders::defaultBrowser()
{
    QFETCH(QString, systemName);
    QFETCH(QString, label);
    QTemporaryDir dir;
    BrowserRoots roots;
    roots.home = dir.path();
    roots.configHome = dir.filePath(".config");
    const QByteArray one = ChromiumBookmarksJson({ChromiumUrl("a", "http://a/")});
    WriteFile(roots.configHome + "/google-chrome/Default/Bookmarks", one);
    WriteFile(roots.configHome + "/google-chrome/Profile 1/Bookmarks", one);
    // Profile 1 (Work) is the Chrome default, so a Chrome match must give "Chrome - Work", not
    // "Chrome - Home".
    WriteChromiumLocalState(roots.configHome + "/google-chrome", {{"Default", "Home"}, {"Profile 1", "Work"}},
                            "Profile 1");
    WriteFile(roots.configHome + "/chromium/Default/Bookmarks", one);
    WriteFile(roots.home + "/snap/chromium/common/chromium/Default/Bookmarks", one);
    PlacesFixture places(roots.home + "/.mozilla/firefox/abc.default-release");
    WriteProfilesIni(roots.home + "/.mozilla/firefox", {"default-release|abc.default-release"});

    const std::optional<BookmarkSource> source = DefaultBrowserSource(FindBookmarkSources(roots), systemName);
    // An empty expected label stands for no source.
    QCOMPARE(source ? source->Label() : QString(), label);
}

QTEST_GUILESS_MAIN(TestBookmarkReaders)
#include "tst_bookmark_readers.moc"
