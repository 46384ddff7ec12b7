// The quick launcher's palette over copies of the shipped data files: keys, mouse, what Enter runs, the use
// counts it leaves, and the list holding still. The shell opener and the command starter are caught.
#include "app/quick/FuzzyRulesButton.h"
#include "app/quick/QuickDropDown.h"
#include "app/quick/QuickKeySettings.h"
#include "app/quick/QuickLauncher.h"
#include "app/quick/QuickPalette.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"
#include "logic/favorites/FavoritesStore.h"
#include "platform/Platform.h"
#include "support/FakeClock.h"
#include "support/FileBytes.h"
#include "support/ModelFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Qt Test case: each private slot is one test, and Qt calls init before and cleanup after every
// one of them, so each test gets fresh data files, fresh catchers and a new launcher.
class TestQuickPalette : public QObject {
    Q_OBJECT

private:
    // One temporary directory serves every test of the run; init removes and recopies its data
    // files each time, so one test's writes, including the use counts, never reach the next.
    QTemporaryDir dir_;
    // Targets handed to the caught shell opener, in call order; tests compare this to see what
    // Enter, a click or Alt+n opened.
    QStringList opened_;
    // Each caught start as one string, program and arguments joined by single spaces, e.g.
    // "/bin/sh -c true".
    QStringList started_;
    QList<int> tabs_;
    // Commands the host was asked to run, held as their int values so they compare against
    // static_cast<int>(quick::Command::Quit).
    QList<int> commands_;
    std::unique_ptr<testing::ModelFixture> model_;
    // The launcher is built on model_->model(), so cleanup resets it before model_.
    std::unique_ptr<QuickLauncher> launcher_;

    QuickPalette* palette() const { return launcher_->palette(); }

    // Reads the display text of every result row, top to bottom, at the moment of the call, so a
    // call right after a keystroke already sees the list that keystroke produced.
    QStringList names() const
    {
        QStringList rows;
        for (int i = 0; i < launcher_->results()->rowCount(); ++i)
            rows << launcher_->results()->index(i).data().toString();
        return rows;
    }

    // keyClicks sends one key press per character, so the palette handles one change per
    // character, as when a user types.
    void type(const QString& text) { QTest::keyClicks(palette()->field(), text); }
    // Keys go to the search field, not the list: moving, Tab and Alt+n must all work while focus
    // stays in the field.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(palette()->field(), k, modifiers);
    }

    // Adds three top-level favourites that are not folders (RootId 0, Depth 0, IsDir 0) with
    // ClassIds 1 to 3, on top of whatever the copied database already holds. A failed QVERIFY here
    // returns only from this helper, but the test is still marked failed.
    static void seedFavorites(const QString& path)
    {
        SqlConnection connection;
        QVERIFY(connection.open(path, QString::fromLatin1(DatabasePassword)));
        // Columns per row: ClassId, ClassName, RootId, FavUrl; the numeric ones are kept as text
        // here and turned into ints when bound.
        const char* rows[][4] = {{"1", "哔哩哔哩", "0", "https://www.bilibili.com/"},
                                 {"2", "百度网盘", "0", "https://pan.baidu.com/"},
                                 {"3", "GitHub", "0", "https://github.com/"}};
        for (const auto& row : rows) {
            QVERIFY(connection.exec(
                QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                               "AddDateTime, FavMd5) values (?, ?, ?, 0, 0, ?, 0, '', '')"),
                QVariantList{QString::fromLatin1(row[0]).toInt(), QString::fromUtf8(row[1]),
                             QString::fromLatin1(row[2]).toInt(), QString::fromLatin1(row[3])}));
        }
    }

private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        const QString shipped = qEnvironmentVariable("NIMBO_TEST_APP_DIR");
        // Each file is removed first and copied only if the shipped directory has it, so a file
        // the shipped set lacks starts absent instead of keeping an earlier test's contents.
        for (const char* name : {"Favorites.db", "App.db", "config.ini", "Search.db", "QuickUse.dat"}) {
            const QString target = dir_.filePath(QString::fromLatin1(name));
            QFile::remove(target);
            if (QFile::exists(shipped + QLatin1Char('/') + QString::fromLatin1(name))) {
                QVERIFY(QFile::copy(shipped + QLatin1Char('/') + QString::fromLatin1(name), target));
                // The copies get owner read and write, so the app can write to them even if the
                // shipped files are read-only.
                QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            }
        }
        // The path override is set before the model and launcher are built, so they read and write
        // only the copies in dir_.
        SetAppPathOverride(dir_.path());
        seedFavorites(dir_.filePath(QStringLiteral("Favorites.db")));
        opened_.clear();
        started_.clear();
        tabs_.clear();
        commands_.clear();
        // The catchers record instead of opening or starting anything; the command starter always
        // reports success.
        platform::SetShellOpener([this](const QString& target) { opened_ << target; });
        platform::SetCommandStarter([this](const QString& program, const QStringList& arguments) {
            started_ << (QStringList{program} + arguments).join(QLatin1Char(' '));
            return true;
        });
        QuickHost host;
        host.openTab = [this](int tab) { tabs_ << tab; };
        host.runCommand = [this](quick::Command command) { commands_ << static_cast<int>(command); };
        // The model is built after the copy and the seed so it sees the three seeded favourites;
        // the launcher comes last, on that model and the recording host.
        model_ = std::make_unique<testing::ModelFixture>();
        launcher_ = std::make_unique<QuickLauncher>(model_->model(), host);
    }

    void cleanup()
    {
        launcher_.reset();
        model_.reset();
        // Empty functions clear the catchers and an empty path clears the override, so nothing
        // here outlives this test.
        platform::SetShellOpener({});
        platform::SetCommandStarter({});
        SetAppPathOverride(QString());
    }

    void opensFocusedAndEmpty()
    {
        launcher_->show();
        QVERIFY(palette()->isVisible());
        QCOMPARE(palette()->windowTitle(), QStringLiteral("快速启动"));
        QCOMPARE(palette()->accessibleName(), QStringLiteral("快速启动"));
        QCOMPARE(palette()->field()->accessibleName(), QStringLiteral("搜索"));
        QVERIFY(palette()->field()->text().isEmpty());
        // QTRY: focus reaches the field through the event loop after show, not at once.
        QTRY_VERIFY(palette()->field()->hasFocus());
        // Nothing used yet: an empty list, then Esc hides.
        QCOMPARE(launcher_->results()->rowCount(), 0);
        key(Qt::Key_Escape);
        QVERIFY(!palette()->isVisible());
        // The hotkey toggles.
        launcher_->toggle();
        QVERIFY(palette()->isVisible());
        launcher_->toggle();
        QVERIFY(!palette()->isVisible());
    }

    void enterOpensTheFavoriteAndCountsTheUse()
    {
        launcher_->show();
        type(QStringLiteral("blbl"));
        QTRY_COMPARE(names().value(0), QStringLiteral("哔哩哔哩"));
        // Engine rows come last, one per engine.
        QCOMPARE(names().last().left(2), QStringLiteral("用 "));
        QVERIFY(names().contains(QStringLiteral("用 百度 搜索 “blbl”")));
        key(Qt::Key_Return);
        QCOMPARE(opened_, QStringList{QStringLiteral("https://www.bilibili.com/")});
        QVERIFY(!palette()->isVisible());
        // The use file is written as soon as Enter runs the row, not only when the launcher
        // closes.
        QVERIFY(QFile(dir_.filePath(QStringLiteral("QuickUse.dat"))).size() > 0);
        // Next time the used favourite is listed before anything is typed.
        launcher_->show();
        // With nothing typed the list holds exactly the one favourite just used: before typing,
        // only used entries are listed.
        QTRY_COMPARE(names(), QStringList{QStringLiteral("哔哩哔哩")});
    }

    // Both rows match against the favourite's address, not its name: "music" is part of the host,
    // "owner/repo" part of the path.
    void findsFavoritesByAddressKeyByKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("host") << "music"
                              << "音乐台";
        QTest::newRow("path") << "owner/repo"
                              << "代码仓库";
    }

    // Typed one key after the other, as a user types: each key narrows the results of the one before.
    void findsFavoritesByAddressKeyByKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        {
            // The inner braces close this connection before the launcher reads the database.
            SqlConnection connection;
            QVERIFY(connection.open(dir_.filePath(QStringLiteral("Favorites.db")),
                                    QString::fromLatin1(DatabasePassword)));
            QVERIFY(connection.exec(
                QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                               "AddDateTime, FavMd5) values (4, ?, 0, 0, 0, 'https://code.example.org/owner/"
                               "repo', 0, '', ''), (5, ?, 0, 0, 0, 'https://music.example.org/', 0, '', '')"),
                QVariantList{QStringLiteral("代码仓库"), QStringLiteral("音乐台")}));
        }
        launcher_->show();
        // The index is read right after the palette is shown; the user types into the read index.
        QCoreApplication::processEvents();
        type(typed);
        // No QTRY here: after the last key the top row must already be right, since each key
        // narrows the list at once.
        QCOMPARE(names().value(0), found);
        key(Qt::Key_Return);
        QCOMPARE(opened_.size(), 1);
        QVERIFY(opened_.first().contains(typed));
    }

    // Quick add stores a page while the palette is open: typing finds it at once.
    void findsWhatTheStoreJustAdded()
    {
        for (const char* name : {"Favorites.db", "App.db", "config.ini", "Search.db"})
            testing::AgeFile(dir_.filePath(QString::fromLatin1(name)));
        launcher_->show();
        QCoreApplication::processEvents();
        type(QStringLiteral("yyt"));
        // Before the store adds it, 音乐台 is not among the results, since it is not one of the
        // seeded rows.
        QVERIFY(!names().contains(QStringLiteral("音乐台")));
        QVERIFY(model_->favorites().addUrl(0, QStringLiteral("音乐台"),
                                           QStringLiteral("https://music.example.org/")));
        // No waiting: the favourite added while the palette is open is already the top row when
        // addUrl returns.
        QCOMPARE(names().value(0), QStringLiteral("音乐台"));
        // The row the user was on holds still; the next key starts from the top again.
        key(Qt::Key_Backspace);
        type(QStringLiteral("t"));
        key(Qt::Key_Return);
        QCOMPARE(opened_, QStringList{QStringLiteral("https://music.example.org/")});
    }

    void keysMoveAndRun()
    {
        launcher_->show();
        type(QStringLiteral("b"));
        // More than three rows are needed for Down, End and PageDown to show distinct moves.
        QTRY_VERIFY(launcher_->results()->rowCount() > 3);
        const int count = launcher_->results()->rowCount();
        QCOMPARE(palette()->currentRow(), 0);
        key(Qt::Key_Down);
        QCOMPARE(palette()->currentRow(), 1);
        key(Qt::Key_Up);
        // Two Ups from row 1 still end on row 0: Up stops at the top instead of wrapping.
        key(Qt::Key_Up);
        QCOMPARE(palette()->currentRow(), 0);
        key(Qt::Key_End);
        QCOMPARE(palette()->currentRow(), count - 1);
        key(Qt::Key_Home);
        QCOMPARE(palette()->currentRow(), 0);
        key(Qt::Key_PageDown);
        // From row 0, PageDown lands on row 9 or on the last row if there are fewer: 20 rows gives
        // 9, 5 rows gives 4.
        QCOMPARE(palette()->currentRow(), qMin(count - 1, 9));
        // Tab goes to the first row of the next kind, Shift+Tab back.
        key(Qt::Key_Home);
        const int firstKind = launcher_->results()->index(0).data(QuickResults::KindRole).toInt();
        // Tab lands on a row whose kind differs while the row above still has the first kind, so
        // rows of one kind sit together and Tab stops at the border.
        key(Qt::Key_Tab);
        const int row = palette()->currentRow();
        QVERIFY(row > 0);
        QVERIFY(launcher_->results()->index(row).data(QuickResults::KindRole).toInt() != firstKind);
        QCOMPARE(launcher_->results()->index(row - 1).data(QuickResults::KindRole).toInt(), firstKind);
        // Tab is taken by the palette and does not move focus out of the field.
        QVERIFY(palette()->field()->hasFocus());
        // Alt+n runs the n-th row, the last an engine search for the text typed.
        palette()->field()->setText(QStringLiteral("github"));
        const int engineRow = names().indexOf(QStringLiteral("用 百度 搜索 “github”"));
        // Alt with a digit can reach only the first nine rows, so the engine row must be among
        // them.
        QVERIFY(engineRow >= 0 && engineRow < 9);
        // Row 0 is Alt+1, so an engine row at index 3 is Alt+4.
        key(static_cast<Qt::Key>(Qt::Key_1 + engineRow), Qt::AltModifier);
        // The engine row opens the engine's search address with the typed text as the wd
        // parameter.
        QCOMPARE(opened_, QStringList{QStringLiteral("https://www.baidu.com/s?wd=github")});
    }

    // What an input method sends the field: "bai" is text being composed, "=百度" commits 百度 and ends the
    // composition, "=" ends it with nothing committed. Only committed text is looked for.
    void inputMethodComposing_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("found");
        // Composing only: pre-edit text never reaches the field, and no query is sent.
        QTest::newRow("composing") << QStringList{"b", "bai", "baidu"} << QString() << false;
        QTest::newRow("committed") << QStringList{"bai", "baidu", "=百度"} << QStringLiteral("百度") << true;
        QTest::newRow("dropped") << QStringList{"baidu", "="} << QString() << false;
        QTest::newRow("composing after committed")
            << QStringList{"baidu", "=百度", "wang"} << QStringLiteral("百度") << true;
        // Two commits append: 百度 then 网盘 leave 百度网盘 in the field.
        QTest::newRow("committed twice")
            << QStringList{"=百度", "wangpan", "=网盘"} << QStringLiteral("百度网盘") << true;
    }

    void inputMethodComposing()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, field);
        QFETCH(bool, found);
        launcher_->show();
        // Counts queryChanged while the events are sent; the check below needs it to stay at zero
        // when nothing was committed.
        QSignalSpy queries(palette(), &QuickPalette::queryChanged);
        for (const QString& step : events) {
            // A "=" step carries an empty pre-edit, which ends the composition, and the text after
            // "=" as its commit; any other step carries only pre-edit text.
            QInputMethodEvent event(step.startsWith(QLatin1Char('=')) ? QString() : step, {});
            if (step.startsWith(QLatin1Char('=')))
                event.setCommitString(step.mid(1));
            QCoreApplication::sendEvent(palette()->field(), &event);
        }
        QCOMPARE(palette()->field()->text(), field);
        if (found)
            QTRY_VERIFY(names().contains(QStringLiteral("百度网盘")));
        // When nothing was committed, no query went out and the list stays empty.
        if (field.isEmpty()) {
            QCOMPARE(queries.count(), 0);
            QCOMPARE(launcher_->results()->rowCount(), 0);
        }
    }

    // An input method that passes Esc on while composing: the composition goes, the palette stays.
    void escapeWhileComposing()
    {
        launcher_->show();
        QInputMethodEvent composing(QStringLiteral("baidu"), {});
        QCoreApplication::sendEvent(palette()->field(), &composing);
        // The first Esc only drops the pending pre-edit; the palette stays open.
        key(Qt::Key_Escape);
        QVERIFY(palette()->isVisible());
        QVERIFY(palette()->field()->text().isEmpty());
        QCOMPARE(launcher_->results()->rowCount(), 0);
        // Nothing is composed any more: Esc closes.
        key(Qt::Key_Escape);
        QVERIFY(!palette()->isVisible());
    }

    void ctrlEnterCopiesTheAddress()
    {
        launcher_->show();
        type(QStringLiteral("bdwp"));
        QTRY_COMPARE(names().value(0), QStringLiteral("百度网盘"));
        // Ctrl+Return copies the top row's address to the clipboard; it opens nothing and still
        // hides the palette.
        key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("https://pan.baidu.com/"));
        QVERIFY(opened_.isEmpty());
        QVERIFY(!palette()->isVisible());
    }

    void toolsTabsAndCommands()
    {
        // The tool is written into the settings before show; its icon value is derived from its
        // name.
        ToolsList(model_->settings())
            .write(0, {QStringLiteral("记事本工具"), ToolIconValue(QStringLiteral("记事本工具")),
                       QStringLiteral("/bin/sh -c true")});
        launcher_->show();
        type(QStringLiteral("jsbgj"));
        QTRY_COMPARE(names().value(0), QStringLiteral("记事本工具"));
        key(Qt::Key_Return);
        QCOMPARE(started_.size(), 1);
        // The command starter gets program and arguments; joined by spaces they give back the
        // stored command line exactly.
        QCOMPARE(started_[0], QStringLiteral("/bin/sh -c true"));

        launcher_->show();
        type(QStringLiteral("yybk"));
        QTRY_COMPARE(names().value(0), QStringLiteral("应用宝库"));
        key(Qt::Key_Return);
        // The 应用宝库 row does not open a page: it asks the host to open tab 6.
        QCOMPARE(tabs_, QList<int>{6});

        launcher_->show();
        type(QStringLiteral("tuichu"));
        QTRY_COMPARE(names().value(0), QStringLiteral("退出"));
        // A left click at the centre of the first row's rectangle runs that row as Enter would;
        // for 退出 that is the host's Quit command.
        QTest::mouseClick(palette()->list()->viewport(), Qt::LeftButton, {},
                          palette()->list()->visualRect(launcher_->results()->index(0)).center());
        QCOMPARE(commands_, QList<int>{static_cast<int>(quick::Command::Quit)});
    }

    void listHoldsStillOnceSeen()
    {
        // QuickResults is tested alone here, with no launcher or palette.
        QuickResults results;
        const auto row = [](const char* name) {
            QuickResults::Row r;
            r.entry.name = QString::fromUtf8(name);
            r.key = r.entry.name;
            return r;
        };
        const auto shown = [&results] {
            QStringList rows;
            for (int i = 0; i < results.rowCount(); ++i)
                rows << results.index(i).data().toString();
            return rows;
        };
        // The clock is moved by hand below so the SettleMs window is crossed exactly.
        testing::FakeClock clock;
        results.replaceRows({row("a"), row("b")});
        // Within the first moment a late result may still reorder the list.
        clock.advance(QuickResults::SettleMs - 1);
        // Still inside the window: the update replaces the order outright, and "b", missing from
        // it, is dropped.
        results.updateRows({row("c"), row("a")});
        QCOMPARE(shown(), (QStringList{"c", "a"}));
        // Now 2 × SettleMs − 1 ms after replaceRows, well past the window.
        clock.advance(QuickResults::SettleMs);
        QuickResults::Row engine = row("用 百度 搜索");
        engine.engine = 0;
        results.updateRows({row("d"), row("c"), engine, row("e")});
        // After settling, shown rows keep their places, new rows are appended in the order given,
        // and the engine row moves to the end though it was given third.
        QCOMPARE(shown(), (QStringList{"c", "a", "d", "e", "用 百度 搜索"}));
        QuickResults::Row later = row("f");
        results.updateRows({later});
        // Rows left out of an update stay shown; the late "f" goes in before the engine row, not
        // after it.
        QCOMPARE(shown(), (QStringList{"c", "a", "d", "e", "f", "用 百度 搜索"}));
        // A keystroke replaces the list.
        results.replaceRows({row("e")});
        QCOMPARE(shown(), QStringList{"e"});
    }

    void settingsRow()
    {
        QuickKeySettings row;
        row.load(model_->settings());
        QCOMPARE(row.keyEdit()->text(), QStringLiteral("Ctrl+Alt+Space"));
        QCOMPARE(row.fuzzyButton()->rules(), 0u);
        // The key edit records the pressed combination, not typed text.
        QTest::keyClick(row.keyEdit(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(row.keyEdit()->text(), QStringLiteral("Ctrl+Shift+K"));
        QTest::keyClick(row.keyEdit(), Qt::Key_Home, Qt::AltModifier);  // not a key of the hotkey table
        QCOMPARE(row.keyEdit()->text(), QStringLiteral("Ctrl+Shift+K"));
        // FuzzyLN | FuzzyAnAng is saved below as "l-n,an-ang": one comma-separated pair per rule.
        row.fuzzyButton()->setRules(quick::FuzzyLN | quick::FuzzyAnAng);
        row.save(model_->settings());
        QCOMPARE(ReadConfig(QStringLiteral("Options"), QStringLiteral("QuickKey")),
                 QStringLiteral("Ctrl+Shift+K"));
        QCOMPARE(ReadConfig(QStringLiteral("Options"), QStringLiteral("QuickFuzzy")),
                 QStringLiteral("l-n,an-ang"));
        // The main hotkey is not touched.
        QCOMPARE(ReadConfig(QStringLiteral("Options"), QStringLiteral("HotKey")),
                 QStringLiteral("Ctrl+Alt+M"));
        // Backspace clears the hotkey to empty rather than recording Backspace.
        QTest::keyClick(row.keyEdit(), Qt::Key_Backspace);
        QVERIFY(row.keyEdit()->text().isEmpty());
        // setDefault brings back Ctrl+Alt+Space and clears every fuzzy rule.
        row.setDefault();
        QCOMPARE(row.keyEdit()->text(), QStringLiteral("Ctrl+Alt+Space"));
        QCOMPARE(row.fuzzyButton()->rules(), 0u);
    }

    // The main window's search box: a chosen match runs; Enter with none chosen is the web search as before.
    void searchBoxDropDown()
    {
        QLineEdit edit;
        // The drop-down is tied to a plain line edit and runs matches through the launcher, so its
        // results come from the same files.
        QuickDropDown dropDown(&edit, launcher_.get());
        QSignalSpy searches(&edit, &QLineEdit::returnPressed);
        edit.show();
        // The edit must be on screen before keys are sent and the popup is checked for visibility.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("blbl"));
        QTRY_VERIFY(dropDown.popup()->isVisible());
        QCOMPARE(dropDown.popup()->model()->index(0, 0).data().toString(), QStringLiteral("哔哩哔哩"));
        // Down picks a row; only a picked row makes Return run a match instead of the box's own
        // search.
        QTest::keyClick(dropDown.popup(), Qt::Key_Down);
        QTest::keyClick(dropDown.popup(), Qt::Key_Return);
        QCOMPARE(opened_, QStringList{QStringLiteral("https://www.bilibili.com/")});
        QCOMPARE(searches.count(), 0);
        QVERIFY(!dropDown.popup()->isVisible());
        // Text nothing matches shows no drop-down; Enter is the box's own.
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("zzqx"));
        QVERIFY(!dropDown.popup()->isVisible());
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(searches.count(), 1);
        // A drop-down shown but nothing chosen: Enter still reaches the box.
        edit.clear();
        QTest::keyClicks(&edit, QStringLiteral("github"));
        QTRY_VERIFY(dropDown.popup()->isVisible());
        // Popup shown but nothing picked: Return reaches the box, giving returnPressed its second
        // emission, and nothing new is opened.
        QTest::keyClick(dropDown.popup(), Qt::Key_Return);
        QCOMPARE(searches.count(), 2);
        QCOMPARE(opened_.size(), 1);
    }

    void fuzzySettingApplies()
    {
        // "1" turns fuzzy matching on; the rows below show an-ang applying under it while nothing
        // turns p into b.
        WriteConfig(QStringLiteral("Options"), QStringLiteral("QuickFuzzy"), QStringLiteral("1"));
        launcher_->show();
        type(QStringLiteral("bilibili"));
        QTRY_COMPARE(names().value(0), QStringLiteral("哔哩哔哩"));
        palette()->field()->setText(QStringLiteral("bdwb"));  // wang/pan: no fuzzy rule turns p into b
        QVERIFY(!names().contains(QStringLiteral("百度网盘")));
        palette()->field()->setText(QStringLiteral("baiduwanpan"));  // an/ang
        QCOMPARE(names().value(0), QStringLiteral("百度网盘"));
        // Rule by rule: only the rules listed apply, read again at the next keystroke.
        WriteConfig(QStringLiteral("Options"), QStringLiteral("QuickFuzzy"), QStringLiteral("z-zh,l-n"));
        // clear first, so the text set next is a fresh change and the QuickFuzzy value is read
        // again.
        palette()->field()->clear();
        palette()->field()->setText(QStringLiteral("baiduwanpan"));
        QVERIFY(!names().contains(QStringLiteral("百度网盘")));
        WriteConfig(QStringLiteral("Options"), QStringLiteral("QuickFuzzy"), QStringLiteral("z-zh,an-ang"));
        palette()->field()->clear();
        palette()->field()->setText(QStringLiteral("baiduwanpan"));
        QCOMPARE(names().value(0), QStringLiteral("百度网盘"));
        // An item naming no rule is skipped, and said once rather than at every keystroke.
        WriteConfig(QStringLiteral("Options"), QStringLiteral("QuickFuzzy"),
                    QStringLiteral("an-ang, wan-pan"));
        QTest::ignoreMessage(QtWarningMsg, "快速启动: [Options] QuickFuzzy 中无法识别的项已忽略：wan-pan");
        // ignoreMessage lets the one expected warning through; failOnWarning fails the test on any
        // other QuickFuzzy warning, so the eleven keys of "baiduwanpan" must not warn again.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QuickFuzzy")));
        palette()->field()->clear();
        type(QStringLiteral("baiduwanpan"));
        QCOMPARE(names().value(0), QStringLiteral("百度网盘"));
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need; the moc include supplies Q_OBJECT's
// code for a class declared in a .cpp file.
QTEST_MAIN(TestQuickPalette)
#include "tst_quick_palette.moc"
