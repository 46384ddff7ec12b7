// The desktop's installed applications as the add-tool dialog offers them: entries laid out under a private
// XDG_DATA_HOME and XDG_DATA_DIRS, and their commands started through the command-starter seam.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/InstalledApps.h"
#include "platform/Platform.h"
#include "platform/linux/DesktopEntry.h"

namespace {

struct Start {
    QString program;
    QStringList arguments;
};

// Prefixes the group header and the Type=Application key that a listed entry needs, so each case
// writes only the keys it varies. refusedEntries_data builds its "link", "no type" and other-group
// rows by hand because those rows must differ in exactly these two lines.
QByteArray Entry(const QByteArray& keys)
{
    return "[Desktop Entry]\nType=Application\n" + keys;
}

}  // namespace

class TestInstalledApps final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsShownApplications();
    void userEntryOverridesSystemEntry();
    void localisedName_data();
    void localisedName();
    void refusedEntries_data();
    void refusedEntries();
    void startsAsTheDesktopWould_data();
    void startsAsTheDesktopWould();

private:
    // Places an entry under <folder>/applications/ and creates any subfolders first, so
    // "kde/viewer.desktop" lands in a kde subfolder; listsShownApplications expects that file to
    // appear with the id "kde-viewer.desktop".
    void write(const QString& folder, const QString& name, const QByteArray& contents) const;

    // Recreated for every test function and data row, so entries written by one case never reach
    // the next.
    std::unique_ptr<QTemporaryDir> dir_;
    QList<Start> starts_;
};

void TestInstalledApps::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // The user's folder is "home"; the system folders are listed system1 before system2, the order
    // that userEntryOverridesSystemEntry relies on when both hold the same file name.
    qputenv("XDG_DATA_HOME", dir_->filePath("home").toUtf8());
    qputenv("XDG_DATA_DIRS", (dir_->filePath("system1") + ":" + dir_->filePath("system2")).toUtf8());
    // A Chinese default locale makes the listing choose Name[zh_CN], which is why
    // listsShownApplications expects the editor under its Chinese name.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    starts_.clear();
    // The starter records the call and reports success, so StartCommandLine returns true without
    // running anything.
    platform::SetCommandStarter([this](const QString& program, const QStringList& arguments) {
        starts_ << Start{program, arguments};
        return true;
    });
}

void TestInstalledApps::cleanup()
{
    // Clearing the starter and the two variables keeps this fixture's seam and folders out of
    // whatever runs after it; resetting dir_ then deletes the folder tree.
    platform::SetCommandStarter({});
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    dir_.reset();
}

void TestInstalledApps::write(const QString& folder, const QString& name, const QByteArray& contents) const
{
    const QString path = dir_->filePath(folder + "/applications/" + name);
    // A failing QVERIFY returns from this helper only; the calling test goes on, but the failure
    // is still recorded.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

void TestInstalledApps::listsShownApplications()
{
    write("home", "editor.desktop",
          Entry("Name=Editor\nName[zh_CN]=编辑器\nExec=editor %F\nIcon=accessories-text-editor\n"));
    write("system1", "calc.desktop", Entry("Name=Calculator\nExec=calc\n"));
    write("system2", "kde/viewer.desktop",
          Entry("Name=Viewer\nExec=viewer --new %u\nIcon=/opt/viewer.png\n"));
    write("system2", "helper.desktop", Entry("Name=Helper\nExec=helper\nNoDisplay=true\n"));
    write("system2", "gone.desktop", Entry("Name=Gone\nExec=gone\nHidden=true\n"));
    write("system2", "readme.txt", Entry("Name=Not an entry\nExec=readme\n"));

    // Each app becomes "id | name | command | icon", so an entry without an icon ends in an empty
    // field, as in the expected "calc | Calculator | calc | ".
    const QList<platform::InstalledApp> apps = platform::InstalledApplications();
    QStringList shown;
    for (const platform::InstalledApp& app : apps)
        shown << QStringList{app.id, app.name, app.command, app.icon}.join(" | ");
    // Sorted by name in the user's language, which may put Chinese names before or after Latin ones.
    QCOMPARE(shown.filter(QRegularExpression("Calculator|Viewer")),
             (QStringList{"calc.desktop | Calculator | calc | ",
                          "kde-viewer.desktop | Viewer | viewer --new | /opt/viewer.png"}));
    QCOMPARE(shown.filter("编辑器"),
             QStringList{"editor.desktop | 编辑器 | editor | accessories-text-editor"});
    // Three apps: editor, calc and viewer. helper has NoDisplay=true, gone has Hidden=true, and
    // readme.txt does not end in .desktop, so none of those three is listed.
    QCOMPARE(shown.size(), 3);
}

void TestInstalledApps::userEntryOverridesSystemEntry()
{
    // The user's copy of an entry replaces the system's, also to hide it; the earlier system folder wins
    // over the later one.
    write("home", "mail.desktop", Entry("Name=Mail\nExec=mail\nHidden=true\n"));
    write("system1", "mail.desktop", Entry("Name=Mail\nExec=mail\n"));
    write("system1", "chat.desktop", Entry("Name=Chat\nExec=chat --first\n"));
    write("system2", "chat.desktop", Entry("Name=Chat\nExec=chat --second\n"));

    const QList<platform::InstalledApp> apps = platform::InstalledApplications();
    // mail is left out because the hidden home copy replaces the visible one in system1. chat
    // appears once, with the command from system1.
    QCOMPARE(apps.size(), 1);
    QCOMPARE(apps[0].command, QString("chat --first"));
}

// Traces the name lookup for each locale. zh_CN matches Name[zh_CN] exactly. The ".UTF-8" encoding
// is dropped before matching. zh_TW has no key of its own and falls back to Name[zh]. sr_RS@latin
// matches Name[sr@latin], while sr_RS without the modifier takes Name[sr]. de_DE and the empty
// locale get the plain Name.
void TestInstalledApps::localisedName_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("language and country") << "zh_CN"
                                          << "简体";
    QTest::newRow("encoding ignored") << "zh_CN.UTF-8"
                                      << "简体";
    QTest::newRow("language only") << "zh_TW"
                                   << "中文";
    QTest::newRow("modifier") << "sr_RS@latin"
                              << "Latinica";
    QTest::newRow("modifier not given") << "sr_RS"
                                        << "Ћирилица";
    QTest::newRow("untranslated") << "de_DE"
                                  << "Files";
    QTest::newRow("no locale") << ""
                               << "Files";
}

void TestInstalledApps::localisedName()
{
    QFETCH(QString, locale);
    const QByteArray entry = Entry(
        "Name=Files\nName[zh]=中文\nName[zh_CN]=简体\nName[sr]=Ћирилица\n"
        "Name[sr@latin]=Latinica\nName[fr]=\nExec=files\n");
    // The locale is passed in directly, so this case does not depend on the QLocale default set in
    // init.
    const std::optional<platform::InstalledApp> app = platform::ReadDesktopApplication(entry, locale);
    QVERIFY(app);
    QTEST(app->name, "name");
}

// Each row must be refused. "only field codes" leaves no program once %U is removed. "keys of
// another group" puts valid keys under [Desktop Action New] rather than [Desktop Entry]. "too
// large" appends '#' and MaxDesktopEntrySize bytes, which exceeds the limit whatever the rest
// contains.
void TestInstalledApps::refusedEntries_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("no display") << Entry("Name=A\nExec=a\nNoDisplay=true\n");
    QTest::newRow("hidden") << Entry("Name=A\nExec=a\nHidden=true\n");
    QTest::newRow("link") << QByteArray("[Desktop Entry]\nType=Link\nName=A\nURL=http://a/\n");
    QTest::newRow("no type") << QByteArray("[Desktop Entry]\nName=A\nExec=a\n");
    QTest::newRow("no name") << Entry("Exec=a\n");
    QTest::newRow("no command") << Entry("Name=A\n");
    QTest::newRow("only field codes") << Entry("Name=A\nExec=%U\n");
    QTest::newRow("unterminated quote") << Entry("Name=A\nExec=\"a b\n");
    QTest::newRow("keys of another group")
        << QByteArray("[Desktop Action New]\nType=Application\nName=A\nExec=a\n");
    QTest::newRow("too large") << Entry("Name=A\nExec=a\n#" + QByteArray(platform::MaxDesktopEntrySize, 'x'));
}

void TestInstalledApps::refusedEntries()
{
    QFETCH(QByteArray, contents);
    QVERIFY(!platform::ReadDesktopApplication(contents, "zh_CN"));
    // Nor does such an entry reach the list; one too large to read is named in the log.
    write("home", "a.desktop", contents);
    // Only the oversized row expects the warning. ignoreMessage must come before the call that
    // logs it, and an expected message that never appears fails the test.
    if (contents.size() > platform::MaxDesktopEntrySize)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("a\\.desktop skipped: larger than"));
    QVERIFY(platform::InstalledApplications().isEmpty());
}

void TestInstalledApps::startsAsTheDesktopWould_data()
{
    QTest::addColumn<QString>("exec");  // after the program
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << "" << QStringList{};
    // No file or URL is passed, so %f, %F, %u and %U produce nothing and only "--x" is left.
    QTest::newRow("file and URL codes") << "%f --x %F %u %U" << QStringList{"--x"};
    QTest::newRow("icon, name and location codes") << "%i %c %k -y" << QStringList{"-y"};
    // The code is removed from inside the word, which leaves "--open=" as one argument.
    QTest::newRow("code inside an argument") << "--open=%u" << QStringList{"--open="};
    QTest::newRow("percent sign") << "--rate=100%%" << QStringList{"--rate=100%"};
    // "%%" becomes a literal percent sign and the following f stays text; it is not read as the %f
    // code.
    QTest::newRow("double percent before a letter") << "%%f" << QStringList{"%f"};
    QTest::newRow("quoted blank") << "\"two words\" last" << QStringList{"two words", "last"};
    // The file's string escapes are undone before the quoting: "\\\\\"" in the file is one quote.
    QTest::newRow("escaped characters in quotes") << "\"say \\\\\"hi\\\\\"\" \"\\\\$HOME\" \"a\\\\\\\\b\""
                                                  << QStringList{"say \"hi\"", "$HOME", "a\\b"};
    QTest::newRow("shell characters stay text") << "\"a;b|c\" \"*\"" << QStringList{"a;b|c", "*"};
    // In the file this is -a\s-b; the \s escape becomes a blank, and that blank then separates two
    // arguments.
    QTest::newRow("tab and string escape") << "-a\\s-b" << QStringList{"-a", "-b"};
}

void TestInstalledApps::startsAsTheDesktopWould()
{
    QFETCH(QString, exec);
    // A program whose path has a blank, so it is quoted in the entry and must stay one argument.
    const QString program = dir_->filePath("my tools/run me");
    QVERIFY(QDir().mkpath(QFileInfo(program).path()));
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // A shell line plus the owner execute bit make the path a runnable program.
    QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));

    // Quoting keeps the blank in the path inside the program name. For the "no arguments" row the
    // value ends in a bare trailing blank.
    const QByteArray value = ("\"" + program + "\" " + exec).toUtf8();
    write("home", "run.desktop", Entry("Name=Run\nExec=" + value + "\n"));
    const QList<platform::InstalledApp> apps = platform::InstalledApplications();
    QCOMPARE(apps.size(), 1);
    // The listed command, with its field codes already removed, is split again into a program and
    // arguments, and the starter captures the result.
    QVERIFY(platform::StartCommandLine(apps[0].command));
    QCOMPARE(starts_.size(), 1);
    // The path comes back without its quotes, and as one string.
    QCOMPARE(starts_[0].program, program);
    QTEST(starts_[0].arguments, "arguments");
}

QTEST_GUILESS_MAIN(TestInstalledApps)
#include "tst_installed_apps.moc"
