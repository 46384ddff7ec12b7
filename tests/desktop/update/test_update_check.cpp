#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/system/Download.h"
#include "logic/UpdateCheck.h"
#include "support/TestHttpServer.h"

namespace {

using Delivery = TestHttpServer::Delivery;

TestHttpServer::Response Body(const QByteArray& body, int status = 200,
                              Delivery delivery = Delivery::Complete)
{
    TestHttpServer::Response response;
    response.status = status;
    response.body = body;
    response.delivery = delivery;
    return response;
}

// A manifest as the server publishes it: GBK ini text with CR LF.
QByteArray Manifest(const QStringList& lines)
{
    return ToGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

}  // namespace

class TestUpdateCheck final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decides_data();
    void decides();
    void hostileItemNamesStayInsideTheFolder_data();
    void hostileItemNamesStayInsideTheFolder();
    void incompleteDownloadKeepsOldFile();
    void replacesPreviousManifest();
    void missingUpdateFolderEndsSilently();
    void oneCheckAtATime();
    void safeNames_data();
    void safeNames();

private:
    UpdateOutcome runCheck(bool interactive);

    std::unique_ptr<QTemporaryDir> app_;
    std::unique_ptr<TestHttpServer> portal_;
    std::unique_ptr<TestHttpServer> mirror_;
    QStringList notices_;
    QStringList started_;
    // What the updater start saw on disk: the check must have finished every download before.
    QStringList filesAtStart_;
};

void TestUpdateCheck::initTestCase()
{
    SetDownloadTimeLimits({2000, 5000});
}

void TestUpdateCheck::init()
{
    app_ = std::make_unique<QTemporaryDir>();
    QVERIFY(app_->isValid());
    SetAppPathOverride(app_->path());
    WriteConfig("Update", "Ver", "V1.0.0.0");
    portal_ = std::make_unique<TestHttpServer>();
    mirror_ = std::make_unique<TestHttpServer>();
    QVERIFY(portal_->start());
    QVERIFY(mirror_->start());
    qputenv("NIMBO_PORTAL_URL", portal_->baseUrl().toUtf8());
    qputenv("NIMBO_MIRROR_URL", mirror_->baseUrl().toUtf8());
    notices_.clear();
    started_.clear();
    filesAtStart_.clear();
}

void TestUpdateCheck::cleanup()
{
    SetAppPathOverride(QString());
    qunsetenv("NIMBO_PORTAL_URL");
    qunsetenv("NIMBO_MIRROR_URL");
    portal_.reset();
    mirror_.reset();
    app_.reset();
}

UpdateOutcome TestUpdateCheck::runCheck(bool interactive)
{
    UpdateSteps steps;
    steps.download = &DownloadFile;
    steps.notify = [this](const QString& text) { notices_ << text; };
    steps.startUpdater = [this](const QString& program) {
        started_ << program;
        filesAtStart_ = QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name);
    };
    steps.updaterName = "Update";
    auto ticket = UpdateCheckTicket::Claim(interactive);
    if (!ticket)
        qFatal("a check is still running");
    return RunUpdateCheck(*ticket, steps);
}

void TestUpdateCheck::decides_data()
{
    QTest::addColumn<QByteArray>("manifest");  // empty: the manifest is on neither server
    QTest::addColumn<bool>("portalDown");      // then the mirror serves everything
    QTest::addColumn<QStringList>("served");   // release files the server has ("name")
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("updaterStarted");
    QTest::addColumn<QStringList>("folderAfter");  // files in the update folder afterwards

    const QString latest = UpToDateNotice();
    const QString found = NewVersionNotice();
    const QByteArray twoFiles =
        Manifest({"[Update]", "Ver=V1.0.0.1", "Count=2", "Item0=Update", "Item1=data.pak"});

    QTest::newRow("same version, interactive")
        << Manifest({"[Update]", "Ver=V1.0.0.0", "Count=1", "Item0=Update"}) << false << QStringList{"Update"}
        << true << int(UpdateOutcome::UpToDate) << QStringList{latest} << false << QStringList{"Update.log"};
    QTest::newRow("same version, automatic")
        << Manifest({"[Update]", "Ver=V1.0.0.0", "Count=1", "Item0=Update"}) << false << QStringList{"Update"}
        << false << int(UpdateOutcome::UpToDate) << QStringList{} << false << QStringList{"Update.log"};
    QTest::newRow("two files") << twoFiles << false << QStringList{"Update", "data.pak"} << false
                               << int(UpdateOutcome::UpdaterStarted) << QStringList{found} << true
                               << QStringList{"Update", "Update.log", "data.pak"};
    QTest::newRow("one file missing on both servers")
        << twoFiles << false << QStringList{"Update"} << true << int(UpdateOutcome::Incomplete)
        << QStringList{found} << false << QStringList{"Update", "Update.log"};
    QTest::newRow("portal down, mirror up") << twoFiles << true << QStringList{"Update", "data.pak"} << false
                                            << int(UpdateOutcome::UpdaterStarted) << QStringList{found}
                                            << true << QStringList{"Update", "Update.log", "data.pak"};
    QTest::newRow("count 0") << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=0"}) << false << QStringList{}
                             << false << int(UpdateOutcome::UpdaterStarted) << QStringList{found} << true
                             << QStringList{"Update.log"};
    QTest::newRow("no count") << Manifest({"[Update]", "Ver=V2.0.0.0", "Item0=Update"}) << false
                              << QStringList{"Update"} << true << int(UpdateOutcome::NoCount) << QStringList{}
                              << false << QStringList{"Update.log"};
    QTest::newRow("count beyond any release")
        << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=2000000000", "Item0=Update"}) << false
        << QStringList{"Update"} << true << int(UpdateOutcome::BadCount) << QStringList{} << false
        << QStringList{"Update.log"};
    QTest::newRow("count not a number")
        << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=two", "Item0=Update"}) << false
        << QStringList{"Update"} << true << int(UpdateOutcome::BadCount) << QStringList{} << false
        << QStringList{"Update.log"};
    QTest::newRow("version differs in letter case only")
        << Manifest({"[Update]", "Ver=v1.0.0.0", "Count=0"}) << false << QStringList{} << true
        << int(UpdateOutcome::UpdaterStarted) << QStringList{found} << true << QStringList{"Update.log"};
    QTest::newRow("older version on the server is a new release")
        << Manifest({"[Update]", "Ver=V0.9.0.0", "Count=0"}) << false << QStringList{} << false
        << int(UpdateOutcome::UpdaterStarted) << QStringList{found} << true << QStringList{"Update.log"};
    QTest::newRow("error page saved as manifest")
        << QByteArray("<html><body>Service unavailable</body></html>") << false << QStringList{} << true
        << int(UpdateOutcome::NoCount) << QStringList{} << false << QStringList{"Update.log"};
    QTest::newRow("manifest on neither server")
        << QByteArray() << false << QStringList{} << true << int(UpdateOutcome::NoManifest) << QStringList{}
        << false << QStringList{};
}

void TestUpdateCheck::decides()
{
    QFETCH(QByteArray, manifest);
    QFETCH(bool, portalDown);
    QFETCH(QStringList, served);
    QFETCH(bool, interactive);

    TestHttpServer& server = portalDown ? *mirror_ : *portal_;
    if (portalDown)
        qputenv("NIMBO_PORTAL_URL", TestHttpServer::unreachableBaseUrl().toUtf8());
    if (!manifest.isEmpty())
        server.setResponse("/Update/update.dll", Body(manifest));
    for (const QString& name : served)
        server.setResponse("/Update/" + name, Body("release file " + name.toUtf8()));

    const UpdateOutcome outcome = runCheck(interactive);
    QTEST(int(outcome), "outcome");
    QTEST(notices_, "notices");
    QFETCH(bool, updaterStarted);
    QFETCH(QStringList, folderAfter);
    if (updaterStarted) {
        QCOMPARE(started_, QStringList{UpdateFolder() + "Update"});
        QCOMPARE(filesAtStart_, folderAfter);
    } else {
        QVERIFY(started_.isEmpty());
    }
    QCOMPARE(QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name), folderAfter);
    for (const QString& name : served) {
        if (folderAfter.contains(name))
            QCOMPARE(ReadAll(UpdateFolder() + name), "release file " + name.toUtf8());
    }
    // A check that finds nothing to do fetches nothing but the manifest.
    if (outcome != UpdateOutcome::UpdaterStarted && outcome != UpdateOutcome::Incomplete) {
        for (const QString& path : portal_->requestedPaths() + mirror_->requestedPaths())
            QCOMPARE(path, QString("/Update/update.dll"));
    }
}

void TestUpdateCheck::hostileItemNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../evil.txt";
    QTest::newRow("parent folder, backslash") << "..\\evil.txt";
    QTest::newRow("just dots") << "..";
    QTest::newRow("sub folder") << "sub/evil.txt";
    QTest::newRow("absolute") << "/tmp/evil.txt";
    QTest::newRow("drive") << "C:evil.txt";
    QTest::newRow("empty") << "";
    QTest::newRow("the manifest's own copy") << "update.LOG";
}

void TestUpdateCheck::hostileItemNamesStayInsideTheFolder()
{
    QFETCH(QString, name);
    portal_->setResponse(
        "/Update/update.dll",
        Body(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=2", "Item0=Update", "Item1=" + name})));
    portal_->setResponse("/Update/Update", Body("updater"));
    const QByteArray evil("should never be written");
    for (const QString& path :
         QStringList{"/Update/" + name, "/evil.txt", "/Update/sub/evil.txt", "/tmp/evil.txt"})
        portal_->setResponse(path, Body(evil));

    QCOMPARE(runCheck(false), UpdateOutcome::Incomplete);
    QCOMPARE(notices_, QStringList{NewVersionNotice()});
    QVERIFY(started_.isEmpty());
    // Refused before any request: only the manifest and the good file were asked for.
    QCOMPARE(portal_->requestedPaths(), (QStringList{"/Update/update.dll", "/Update/Update"}));
    QVERIFY(!QFile::exists(app_->filePath("evil.txt")));
    QVERIFY(!QFile::exists(app_->filePath("Update/sub/evil.txt")));
    QCOMPARE(QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name), (QStringList{"Update", "Update.log"}));
}

void TestUpdateCheck::incompleteDownloadKeepsOldFile()
{
    QVERIFY(QDir().mkpath(UpdateFolder()));
    WriteAll(UpdateFolder() + "data.pak", "the previous release file");
    portal_->setResponse(
        "/Update/update.dll",
        Body(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=2", "Item0=Update", "Item1=data.pak"})));
    portal_->setResponse("/Update/Update", Body("updater"));
    portal_->setResponse("/Update/data.pak", Body("cut short", 200, Delivery::Truncated));
    mirror_->setResponse("/Update/data.pak", Body("error", 500));

    QCOMPARE(runCheck(true), UpdateOutcome::Incomplete);
    QCOMPARE(ReadAll(UpdateFolder() + "data.pak"), QByteArray("the previous release file"));
    QCOMPARE(ReadAll(UpdateFolder() + "Update"), QByteArray("updater"));
    QVERIFY(started_.isEmpty());
}

void TestUpdateCheck::replacesPreviousManifest()
{
    QVERIFY(QDir().mkpath(UpdateFolder()));
    WriteAll(UpdateFolder() + "Update.log", Manifest({"[Update]", "Ver=V9", "Count=5"}));
    portal_->setResponse("/Update/update.dll", Body(Manifest({"[Update]", "Ver=V1.0.0.0"})));
    QCOMPARE(runCheck(true), UpdateOutcome::UpToDate);
    QCOMPARE(ReadIniValue("Update", "Ver", UpdateFolder() + "Update.log"), QString("V1.0.0.0"));

    // When neither server answers, the old copy is neither read nor replaced.
    portal_->setResponse("/Update/update.dll", Body("gone", 404));
    notices_.clear();
    QCOMPARE(runCheck(true), UpdateOutcome::NoManifest);
    QVERIFY(notices_.isEmpty());
    QCOMPARE(ReadIniValue("Update", "Ver", UpdateFolder() + "Update.log"), QString("V1.0.0.0"));
}

void TestUpdateCheck::missingUpdateFolderEndsSilently()
{
    // A plain file where the folder should be: the folder cannot be made, so nothing can be stored in it.
    WriteAll(app_->filePath("Update"), "not a folder");
    portal_->setResponse("/Update/update.dll", Body(Manifest({"[Update]", "Ver=V2", "Count=0"})));
    QCOMPARE(runCheck(true), UpdateOutcome::NoManifest);
    QVERIFY(notices_.isEmpty());
    QVERIFY(started_.isEmpty());
}

void TestUpdateCheck::oneCheckAtATime()
{
    {
        auto first = UpdateCheckTicket::Claim(false);
        QVERIFY(first);
        QVERIFY(!first->interactive());
        QVERIFY(!UpdateCheckTicket::Claim(false));
        QVERIFY(!first->interactive());
        // The user asks while an automatic check runs: that check now tells its answer.
        QVERIFY(!UpdateCheckTicket::Claim(true));
        QVERIFY(first->interactive());
    }
    auto next = UpdateCheckTicket::Claim(false);
    QVERIFY(next);
    QVERIFY(!next->interactive());
}

void TestUpdateCheck::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "Update" << true;
    QTest::newRow("with suffix") << "Update.exe" << true;
    QTest::newRow("chinese") << "桌面.dat" << true;
    QTest::newRow("blank inside") << "new data.pak" << true;
    QTest::newRow("dots inside") << "a..b" << false;
    QTest::newRow("blank only") << "  " << false;
    QTest::newRow("query") << "x?y" << false;
    QTest::newRow("escape") << "%2e%2e" << false;
    QTest::newRow("control") << "a\tb" << false;
}

void TestUpdateCheck::safeNames()
{
    QFETCH(QString, name);
    QTEST(IsSafeReleaseFileName(name), "safe");
}

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
