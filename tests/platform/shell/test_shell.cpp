/*
 * Checks how StartCommandLine splits a command line into a program and arguments and where it
 * finds that program. The real starter is swapped out for a lambda that records each start and
 * returns starterResult_. initTestCase builds an application folder, registered through
 * SetAppPathOverride, and a search-path folder, both holding small executable sh scripts, and
 * narrows PATH to that folder plus /bin and /usr/bin. init installs the recording starter before
 * each test and cleanup removes both the starter and the shell-opener seams. Later tests cover
 * RunProgram and ShellOpen, with and without an opener seam, and one start of a real program.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/AppPath.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"

namespace {

// One recorded call to the command starter.
struct Start {
    QString program;
    QStringList arguments;
};

// Writes a two-line sh script that exits with 0 and makes it owner-executable; returns false if
// the open or the permission change fails.
bool WriteProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // Without the execute bit the lookup would treat the file like readme.txt, as something that
    // cannot be started.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class TestShell final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void splitsAndLooksUp_data();
    void splitsAndLooksUp();
    void nothingToStart_data();
    void nothingToStart();
    void unquotedFolderWithBlanks();
    void reportsStarterFailure();
    void startsRealProgram();
    void shellOpenSeamCatchesTargets();
    void shellOpenStartsProgramFile();
    void noInternetExplorerHere();

private:
    QTemporaryDir appDir_;
    QTemporaryDir pathDir_;
    QByteArray savedPath_;
    QList<Start> starts_;
    bool starterResult_ = true;
};

void TestShell::initTestCase()
{
    QVERIFY(appDir_.isValid() && pathDir_.isValid());
    // Update is in the application folder and on the path: the application folder wins.
    QVERIFY(WriteProgram(appDir_.filePath(QStringLiteral("Update"))));
    QVERIFY(WriteProgram(appDir_.filePath(QStringLiteral("Webkiosk"))));
    QVERIFY(WriteProgram(pathDir_.filePath(QStringLiteral("Update"))));
    QVERIFY(WriteProgram(pathDir_.filePath(QStringLiteral("onpath"))));
    // Left empty and not executable; it serves the "not executable" row and the opener test.
    QFile notProgram(appDir_.filePath(QStringLiteral("readme.txt")));
    QVERIFY(notProgram.open(QIODevice::WriteOnly));
    SetAppPathOverride(appDir_.path());
    savedPath_ = qgetenv("PATH");
    // The test folder comes first so that "onpath" and "Update" are found there; /bin and /usr/bin
    // stay so that sh can be found in startsRealProgram.
    qputenv("PATH", pathDir_.path().toLocal8Bit() + ":/bin:/usr/bin");
}

void TestShell::cleanupTestCase()
{
    SetAppPathOverride(QString());
    qputenv("PATH", savedPath_);
}

void TestShell::init()
{
    starts_.clear();
    starterResult_ = true;
    // Each start is recorded, and the returned starterResult_ becomes the result of
    // StartCommandLine, as reportsStarterFailure relies on.
    platform::SetCommandStarter([this](const QString& program, const QStringList& arguments) {
        starts_.append({program, arguments});
        return starterResult_;
    });
}

void TestShell::cleanup()
{
    // Empty functions remove the seams, so the next test's init starts from the real starter and
    // opener.
    platform::SetCommandStarter({});
    platform::SetShellOpener({});
}

void TestShell::splitsAndLooksUp_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>(
        "program");  // relative to the application folder ("@app/") or the path ("@path/")
    QTest::addColumn<QStringList>("arguments");
    // The semicolon stays inside the single argument; only blanks separate words.
    QTest::newRow("bare name in app folder") << "Webkiosk surl=http://x;nwidth=800"
                                             << "@app/Webkiosk" << QStringList{"surl=http://x;nwidth=800"};
    QTest::newRow("app folder before path") << "Update"
                                            << "@app/Update" << QStringList{};
    QTest::newRow("found on path") << "onpath -a"
                                   << "@path/onpath" << QStringList{"-a"};
    QTest::newRow("quoted argument with blanks")
        << "Webkiosk \"stitle=我的 应用;sIco=a b.bmp\" x"
        << "@app/Webkiosk" << QStringList{"stitle=我的 应用;sIco=a b.bmp", "x"};
    // An absolute path is used as given, with no folder lookup.
    QTest::newRow("absolute path") << "/bin/sh -c true"
                                   << "/bin/sh" << QStringList{"-c", "true"};
    QTest::newRow("leading blanks") << "   onpath"
                                    << "@path/onpath" << QStringList{};
}

void TestShell::splitsAndLooksUp()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // The temporary paths are not known when the rows are built, so "@app/Webkiosk" becomes
    // "<appDir>/Webkiosk" here.
    program.replace(QLatin1String("@app/"), appDir_.path() + QLatin1Char('/'));
    program.replace(QLatin1String("@path/"), pathDir_.path() + QLatin1Char('/'));
    QVERIFY(platform::StartCommandLine(commandLine));
    QCOMPARE(starts_.size(), 1);
    QCOMPARE(starts_.first().program, program);
    QCOMPARE(starts_.first().arguments, arguments);
}

void TestShell::nothingToStart_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("unknown program") << "no-such-program-here --x";
    QTest::newRow("not executable") << "readme.txt";
    // Every row in this set must return false without reaching the starter.
    QTest::newRow("missing absolute path") << "/no/such/program";
}

void TestShell::nothingToStart()
{
    QFETCH(QString, commandLine);
    QVERIFY(!platform::StartCommandLine(commandLine));
    QVERIFY(starts_.isEmpty());
}

void TestShell::unquotedFolderWithBlanks()
{
    // The runner's command line: application folder + "Webkiosk " + argument, the folder unquoted.
    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("Nimbo 桌面 2"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteProgram(folder + QStringLiteral("/Webkiosk")));
    // The expected split keeps the whole unquoted folder, blanks included, in the program path,
    // and passes only the text after Webkiosk as one argument.
    QVERIFY(platform::StartCommandLine(folder + QStringLiteral("/Webkiosk surl=http://a/;nwidth=800")));
    QCOMPARE(starts_.size(), 1);
    QCOMPARE(starts_.first().program, folder + QStringLiteral("/Webkiosk"));
    QCOMPARE(starts_.first().arguments, QStringList{QStringLiteral("surl=http://a/;nwidth=800")});

    // Quoted, the first argument is taken as it stands and nothing else is tried.
    starts_.clear();
    // The quoted "<folder>/Web" does not exist, and it must not be joined with "kiosk" into the
    // real Webkiosk path.
    QVERIFY(!platform::StartCommandLine(QStringLiteral("\"%1/Web\" kiosk").arg(folder)));
    QVERIFY(starts_.isEmpty());
}

void TestShell::reportsStarterFailure()
{
    starterResult_ = false;
    // The starter is still called once; its false result is passed on unchanged.
    QVERIFY(!platform::StartCommandLine(QStringLiteral("Update")));
    QCOMPARE(starts_.size(), 1);
}

void TestShell::startsRealProgram()
{
    // Uses the real starter for this test only; cleanup clears the seam again in any case.
    platform::SetCommandStarter({});
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("started-marker"));
    // sh is found on the search path; the quoted script is one argument, the marker path the next.
    QVERIFY(platform::StartCommandLine(QStringLiteral("sh -c \"echo ran > $0\" %1").arg(marker)));
    const auto markerText = [&marker] {
        QFile file(marker);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The program runs on its own, so the file is polled for up to 5 seconds rather than read
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(markerText(), QByteArray("ran\n"), 5000);
}

void TestShell::shellOpenSeamCatchesTargets()
{
    QStringList opened;
    platform::SetShellOpener([&opened](const QString& target) { opened << target; });
    // With an opener seam, both a URL and a non-program file go to the opener, and the starter is
    // never used.
    RunProgram(QStringLiteral("http://www.example.com/"));
    RunProgram(appDir_.filePath(QStringLiteral("readme.txt")));
    QCOMPARE(opened,
             (QStringList{"http://www.example.com/", appDir_.filePath(QStringLiteral("readme.txt"))}));
    QVERIFY(starts_.isEmpty());
}

void TestShell::shellOpenStartsProgramFile()
{
    // Without an opener seam a program file is started, not handed to a desktop opener.
    const QString program = appDir_.filePath(QStringLiteral("Update"));
    // An executable file goes to the starter with no arguments.
    platform::ShellOpen(program);
    QCOMPARE(starts_.size(), 1);
    QCOMPARE(starts_.first().program, program);
    QVERIFY(starts_.first().arguments.isEmpty());
}

void TestShell::noInternetExplorerHere()
{
    // Expected to be empty on this platform.
    QCOMPARE(platform::InternetExplorerPath(), QString());
}

QTEST_GUILESS_MAIN(TestShell)
#include "test_shell.moc"
