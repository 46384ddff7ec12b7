/*
 * Runs the update check end to end against two local HTTP servers that play the portal and the
 * mirror, inside an isolated app folder. Each test publishes a GBK manifest and its signature by
 * the trusted key, and serves some release files. runCheck then wires the real download functions
 * into UpdateSteps with callbacks that record notices, answer the offer and snapshot the update
 * folder when the updater would start, and runs RunUpdateCheck under a claimed ticket. Assertions
 * compare the outcome, the notices, what was started, the folder's files and which paths either
 * server was asked for. init and cleanup rebuild the servers and the app and reset the recorded
 * state for every test and data row.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "UpdateSigning.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/system/Download.h"
#include "logic/ReleaseFiles.h"
#include "logic/UpdateCheck.h"
#include "logic/UpdateTrust.h"
#include "logic/Version.h"
#include "support/FileBytes.h"
#include "support/IsolatedApp.h"
#include "support/SmallDisk.h"
#include "support/TestHttpServer.h"

using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

using Delivery = TestHttpServer::Delivery;

// Builds a canned server answer, a complete 200 by default; the Truncated and Endless deliveries
// let tests send an answer that is cut short or never ends.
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
    // Every line ends in CR LF, the last one too, so {"[Update]", "Ver=V2"} becomes
    // "[Update]\r\nVer=V2\r\n" before the GBK encoding.
    return ToGbk(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString DigestLine(int item, const QByteArray& body)
{
    // Lets tests write manifests by hand whose digest matches the bytes the server will send; item
    // 0 gives a line starting "Sha2560=", the prefix trustsOnlyWhatWasSigned looks for.
    return QStringLiteral("Sha256%1=").arg(item) + QString::fromLatin1(Sha256Hex(body));
}

QString SizeLine(int item, const QByteArray& body)
{
    // The signed byte count for an item: SizeLine(0, "new") gives "Size0=3".
    return QStringLiteral("Size%1=%2").arg(item).arg(body.size());
}

// How a published release differs from what its publisher signed.
enum class Fault {
    // The release is published exactly as signed.
    None,
    // One manifest byte is changed after the signature was made, so the signature no longer covers
    // the served bytes.
    ManifestChangedAfterSigning,
    SignedWithAnotherKey,
    NoSignature,
    // A valid signature by the trusted key, but over a different manifest.
    SignatureOfAnotherManifest,
    UpdaterNotAsSigned,
    DataFileNotAsSigned,
    // The data file's Sha2561 line is taken out before signing, so the signed manifest names a
    // file it gives no digest for.
    DigestMissing,
    // The portal answers 404 for the signature and only the mirror serves it, while the manifest
    // still comes from the portal.
    SignatureOnlyOnMirror,
    // The manifest and the signature are both replaced by an HTML error page.
    ErrorPagesInstead,
};

}  // namespace

// QtTest runs the private slots in declaration order and calls init before and cleanup after each
// of them, once per data row for the data-driven ones.
class TestUpdateCheck final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void decides_data();
    void decides();
    void laterVersion_data();
    void laterVersion();
    void neverTakesAnOlderReleaseAgain();
    void laterIsOfferedFirst();
    void packagedInstallIsOnlyTold();
    void trustsOnlyWhatWasSigned_data();
    void trustsOnlyWhatWasSigned();
    void updaterIsCheckedAgainAtItsStart_data();
    void updaterIsCheckedAgainAtItsStart();
    void hostileItemNamesStayInsideTheFolder_data();
    void hostileItemNamesStayInsideTheFolder();
    void incompleteDownloadKeepsOldFile();
    void takesNoMoreThanWasSigned_data();
    void takesNoMoreThanWasSigned();
    void replacesPreviousManifest();
    void fullDiskKeepsThePreviousRelease();
    void missingUpdateFolderEndsSilently();
    void updateFolderThatIsALinkIsNotUsed();
    void oneCheckAtATime();
    void safeNames_data();
    void safeNames();

private:
    UpdateOutcome runCheck(bool interactive);
    // The manifest as sign-update leaves it: Sha256<n> filled from the release folder wherever its count
    // lets the tool do so.
    QByteArray withDigests(QByteArray manifest) const;
    // Puts the manifest and its signature by the trusted key on the server.
    void publish(TestHttpServer& server, const QByteArray& manifest) const;

    QByteArray key_;                          // the publisher's private key; the check trusts its public half
    QByteArray anotherKey_;                   // anybody else's
    // Holds "Update" and "data.pak", each with the bytes "release file <name>"; tests serve those
    // same bytes, so the digests withDigests fills in match what is downloaded.
    std::unique_ptr<QTemporaryDir> release_;  // the publisher's copy of every release file
    // Recreated for every test, so the update folder, its Update.seen record and the stored
    // Update.log never carry over from one test to the next.
    std::unique_ptr<testing::IsolatedApp> app_;
    std::unique_ptr<TestHttpServer> portal_;
    std::unique_ptr<TestHttpServer> mirror_;
    // Every text passed to notify or offer, in order; stays empty when the check ends without a
    // word.
    QStringList notices_;
    // Each program path passed to startUpdater; an empty list means nothing was run.
    QStringList started_;
    // What the updater start saw on disk: the check must have finished every download before.
    QStringList filesAtStart_;
    // Whether the program file could be executed at the moment startUpdater was called.
    bool executableAtStart_ = false;
    // Runs while the new-version notice is open.
    std::function<void()> whileNoticeOpen_;
    // The user's answer to it: "确定" or "稍后".
    bool takeOffer_ = true;
    // The program was installed by a package manager.
    bool packaged_ = false;
};

void TestUpdateCheck::initTestCase()
{
    // Short time limits keep the failing-server cases quick; takesNoMoreThanWasSigned raises them
    // for its own run and restores them afterwards.
    SetDownloadTimeLimits({2000, 5000});
    key_ = NewUpdateKeyPem();
    anotherKey_ = NewUpdateKeyPem();
    QVERIFY(!key_.isEmpty() && !anotherKey_.isEmpty());
    // Only the public half of key_ is trusted, so a manifest signed with anotherKey_ must be
    // rejected.
    SetTrustedUpdateKey(PublicUpdateKey(key_));
    release_ = std::make_unique<QTemporaryDir>();
    QVERIFY(release_->isValid());
    // The publisher's release files are written once and shared by all tests, which only read them
    // through withDigests.
    for (const QString& name : {QStringLiteral("Update"), QStringLiteral("data.pak")})
        WriteFileBytes(release_->filePath(name), "release file " + name.toUtf8());
}

void TestUpdateCheck::cleanupTestCase()
{
    // Leaves no trusted key set once this test object is done.
    SetTrustedUpdateKey({});
}

QByteArray TestUpdateCheck::withDigests(QByteArray manifest) const
{
    // The manifest is taken by value, so the copy the tool fills in is returned and the caller's
    // bytes are left unchanged.
    if (!FillReleaseDigests(manifest, release_->path()).isEmpty()) {
        // A count the tool refuses: published without digests, as a careless publisher could.
    }
    return manifest;
}

void TestUpdateCheck::publish(TestHttpServer& server, const QByteArray& manifest) const
{
    // The manifest lives at /Update/update.dll and its detached signature at
    // /Update/update.dll.sig; the signature is made over these exact bytes.
    server.setResponse("/Update/update.dll", Body(manifest));
    server.setResponse("/Update/update.dll.sig", Body(SignUpdateData(manifest, key_)));
}

void TestUpdateCheck::init()
{
    // A fresh isolated app per test or data row, with its own environment and update folder.
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    portal_ = std::make_unique<TestHttpServer>();
    mirror_ = std::make_unique<TestHttpServer>();
    QVERIFY(portal_->start());
    QVERIFY(mirror_->start());
    // Points the check at the two local servers; decides overrides the portal address for its
    // portal-down rows.
    app_->setEnv("NIMBO_PORTAL_URL", portal_->baseUrl().toUtf8());
    app_->setEnv("NIMBO_MIRROR_URL", mirror_->baseUrl().toUtf8());
    notices_.clear();
    started_.clear();
    filesAtStart_.clear();
    executableAtStart_ = false;
    // Clears any hook from a previous test so it cannot run during this one.
    whileNoticeOpen_ = nullptr;
    takeOffer_ = true;
    packaged_ = false;
}

void TestUpdateCheck::cleanup()
{
    portal_.reset();
    mirror_.reset();
    app_.reset();
}

UpdateOutcome TestUpdateCheck::runCheck(bool interactive)
{
    UpdateSteps steps;
    steps.fetch = &DownloadBytes;
    steps.fetchRelease = &DownloadReleaseFile;
    steps.notify = [this](const QString& text) { notices_ << text; };
    steps.offer = [this](const QString& text) {
        notices_ << text;
        if (whileNoticeOpen_)
            whileNoticeOpen_();
        return takeOffer_;
    };
    steps.startUpdater = [this](const QString& program) {
        started_ << program;
        // The folder is listed at the moment the updater would start, so decides can prove that
        // every download had already landed by then.
        filesAtStart_ = QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name);
        // Records whether the updater was executable at the start; updaterIsCheckedAgainAtItsStart
        // shows it is not executable while the notice is open.
        executableAtStart_ = QFileInfo(program).isExecutable();
    };
    steps.updaterName = "Update";
    steps.installedVersion = "V1.0.0.0";
    steps.packaged = packaged_;
    auto ticket = UpdateCheckTicket::Claim(interactive);
    if (!ticket)
        qFatal("a check is still running");
    return RunUpdateCheck(*ticket, steps);
}

void TestUpdateCheck::decides_data()
{
    // Data for decides: one row per manifest shape and server state, with the outcome, notices and
    // update-folder contents each one must leave.
    QTest::addColumn<QByteArray>("manifest");  // empty: the manifest is on neither server
    QTest::addColumn<bool>("portalDown");      // then the mirror serves everything
    QTest::addColumn<QStringList>("served");   // release files the server has ("name")
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("updaterStarted");
    QTest::addColumn<QStringList>("folderAfter");  // files in the update folder afterwards

    const QString latest = UpToDateNotice();
    const QString found = NewVersionNotice("V1.0.0.1");
    const QString found2 = NewVersionNotice("V2.0.0.0");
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
                               << QStringList{"Update", "Update.log", "Update.seen", "data.pak"};
    QTest::newRow("one file missing on both servers")
        << twoFiles << false << QStringList{"Update"} << true << int(UpdateOutcome::Incomplete)
        << QStringList{found} << false << QStringList{"Update", "Update.log", "Update.seen"};
    // The portal cannot be reached, so the manifest, the signature and both files must come from
    // the mirror.
    QTest::newRow("portal down, mirror up")
        << twoFiles << true << QStringList{"Update", "data.pak"} << false
        << int(UpdateOutcome::UpdaterStarted) << QStringList{found} << true
        << QStringList{"Update", "Update.log", "Update.seen", "data.pak"};
    // A release that does not name the updater gives it no digest: whatever lies in the folder is not run.
    QTest::newRow("count 0") << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=0"}) << false << QStringList{}
                             << false << int(UpdateOutcome::UpdaterUnverified) << QStringList{found2} << false
                             << QStringList{"Update.log", "Update.seen"};
    // Only data.pak is listed, so it is fetched and stored, but the served Update is never fetched
    // and nothing is run.
    QTest::newRow("updater not named")
        << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=1", "Item0=data.pak"}) << false
        << QStringList{"Update", "data.pak"} << false << int(UpdateOutcome::UpdaterUnverified)
        << QStringList{found2} << false << QStringList{"Update.log", "Update.seen", "data.pak"};
    // A later version with no Count ends in NoCount without any notice, even when the user asked;
    // Update.seen is still written.
    QTest::newRow("no count") << Manifest({"[Update]", "Ver=V2.0.0.0", "Item0=Update"}) << false
                              << QStringList{"Update"} << true << int(UpdateOutcome::NoCount) << QStringList{}
                              << false << QStringList{"Update.log", "Update.seen"};
    // A count of 2000000000 is refused as BadCount before any release file is requested.
    QTest::newRow("count beyond any release")
        << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=2000000000", "Item0=Update"}) << false
        << QStringList{"Update"} << true << int(UpdateOutcome::BadCount) << QStringList{} << false
        << QStringList{"Update.log", "Update.seen"};
    QTest::newRow("count not a number")
        << Manifest({"[Update]", "Ver=V2.0.0.0", "Count=two", "Item0=Update"}) << false
        << QStringList{"Update"} << true << int(UpdateOutcome::BadCount) << QStringList{} << false
        << QStringList{"Update.log", "Update.seen"};
    // Versions are numbers: neither letter case nor a missing ".0" makes another version.
    QTest::newRow("version differs in letter case only")
        << Manifest({"[Update]", "Ver=v1.0.0.0", "Count=1", "Item0=Update"}) << false << QStringList{"Update"}
        << true << int(UpdateOutcome::UpToDate) << QStringList{latest} << false << QStringList{"Update.log"};
    // An old signed release, replayed by anyone on the way, starts nothing.
    QTest::newRow("older version on the server")
        << Manifest({"[Update]", "Ver=V0.9.0.0", "Count=1", "Item0=Update"}) << false << QStringList{"Update"}
        << false << int(UpdateOutcome::UpToDate) << QStringList{} << false << QStringList{"Update.log"};
    QTest::newRow("a version that is no version")
        << Manifest({"[Update]", "Ver=latest", "Count=1", "Item0=Update"}) << false << QStringList{"Update"}
        << true << int(UpdateOutcome::UpToDate) << QStringList{latest} << false << QStringList{"Update.log"};
    // Nothing is published, so the check finds no manifest, stays silent even though the user
    // asked, and leaves no files in the update folder.
    QTest::newRow("manifest on neither server")
        << QByteArray() << false << QStringList{} << true << int(UpdateOutcome::NoManifest) << QStringList{}
        << false << QStringList{};
}

void TestUpdateCheck::laterVersion_data()
{
    // Each row checks IsLaterVersion(offered, installed) against the expected answer.
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("later");
    QTest::newRow("last number") << "V1.0.0.1"
                                 << "V1.0.0.0" << true;
    QTest::newRow("first number beats the rest") << "V2.0.0.0"
                                                 << "V1.9.9.9" << true;
    // Parts are compared as numbers: 10 beats 9, whereas a comparison of text would put "10"
    // before "9".
    QTest::newRow("numbers, not letters") << "V1.0.0.10"
                                          << "V1.0.0.9" << true;
    QTest::newRow("older") << "V0.9.0.0"
                           << "V1.0.0.0" << false;
    QTest::newRow("same") << "V1.0.0.0"
                          << "V1.0.0.0" << false;
    QTest::newRow("letter case") << "v1.0.0.0"
                                 << "V1.0.0.0" << false;
    QTest::newRow("shorter is the same") << "V1.0"
                                         << "V1.0.0.0" << false;
    // The leading "V" may be left out: "1.1" is later than V1.0.0.0.
    QTest::newRow("shorter and later") << "1.1"
                                       << "V1.0.0.0" << true;
    QTest::newRow("blanks around") << " V1.0.0.1 "
                                   << "V1.0.0.0" << true;
    QTest::newRow("words") << "latest"
                           << "V1.0.0.0" << false;
    QTest::newRow("empty") << ""
                           << "V1.0.0.0" << false;
    // Five parts, an explicit sign or a part too large to read all make the offered text no
    // version, so it is never later.
    QTest::newRow("five numbers") << "V1.0.0.0.1"
                                  << "V1.0.0.0" << false;
    QTest::newRow("sign") << "V1.0.0.+1"
                          << "V1.0.0.0" << false;
    QTest::newRow("number too large") << "V9999999999"
                                      << "V1.0.0.0" << false;
    // When the installed text is no version, no offer counts as later.
    QTest::newRow("installed is no version") << "V9.0.0.0"
                                             << "garbage" << false;
}

void TestUpdateCheck::laterVersion()
{
    QFETCH(QString, offered);
    QFETCH(QString, installed);
    QTEST(IsLaterVersion(offered, installed), "later");
}

void TestUpdateCheck::neverTakesAnOlderReleaseAgain()
{
    // The manifest's Sha2560 comes from release_, whose Update holds the same bytes served below.
    publish(*portal_, withDigests(Manifest({"[Update]", "Ver=V1.0.0.2", "Count=1", "Item0=Update"})));
    portal_->setResponse("/Update/Update", Body("release file Update"));
    QCOMPARE(runCheck(false), UpdateOutcome::UpdaterStarted);
    // The version that was offered is recorded, and it is remembered across checks within this
    // test.
    QCOMPARE(HighestOfferedVersion(), QString("V1.0.0.2"));

    // Later the servers offer a signed release older than that, though later than the installed one.
    started_.clear();
    notices_.clear();
    publish(*portal_, withDigests(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=1", "Item0=Update"})));
    QCOMPARE(runCheck(true), UpdateOutcome::UpToDate);
    QCOMPARE(notices_, QStringList{UpToDateNotice()});
    QVERIFY(started_.isEmpty());
    QCOMPARE(HighestOfferedVersion(), QString("V1.0.0.2"));

    // The release offered before is offered again, and a later one after it.
    for (const char* version : {"V1.0.0.2", "V1.0.0.3"}) {
        started_.clear();
        publish(*portal_, withDigests(Manifest({"[Update]", QStringLiteral("Ver=%1").arg(version), "Count=1",
                                                "Item0=Update"})));
        QCOMPARE(runCheck(false), UpdateOutcome::UpdaterStarted);
    }
    QCOMPARE(HighestOfferedVersion(), QString("V1.0.0.3"));
    // A record that is no version counts as none.
    WriteFileBytes(UpdateFolder() + "Update.seen", "junk");
    QCOMPARE(HighestOfferedVersion(), QString());
}

void TestUpdateCheck::packagedInstallIsOnlyTold()
{
    // With packaged set, the check only tells the user about a later release and never downloads
    // or runs anything.
    packaged_ = true;
    const auto release = [this](const char* version) {
        publish(*portal_, withDigests(Manifest({"[Update]", QStringLiteral("Ver=%1").arg(version), "Count=1",
                                                "Item0=Update"})));
    };
    portal_->setResponse("/Update/Update", Body("release file Update"));
    release("V1.0.0.1");
    QCOMPARE(runCheck(false), UpdateOutcome::ToldPackaged);
    QCOMPARE(notices_, QStringList{PackagedNewVersionNotice("V1.0.0.1")});
    // The packaged notice points the user to the system package manager.
    QVERIFY(notices_.first().contains("apt"));
    // Nothing of the release is fetched, nothing started.
    QVERIFY(started_.isEmpty());
    // Only the manifest and its signature are requested; the served updater is never fetched.
    for (const QString& path : portal_->requestedPaths())
        QVERIFY2(path == "/Update/update.dll" || path == "/Update/update.dll.sig", qPrintable(path));
    QVERIFY(!QFile::exists(UpdateFolder() + "Update"));

    // The hourly check does not tell the same release again; the user who asks hears of it.
    notices_.clear();
    // The automatic check returns ToldPackaged again but stays silent about a release it already
    // told of.
    QCOMPARE(runCheck(false), UpdateOutcome::ToldPackaged);
    QVERIFY(notices_.isEmpty());
    // An interactive check repeats the notice for the same release.
    QCOMPARE(runCheck(true), UpdateOutcome::ToldPackaged);
    QCOMPARE(notices_, QStringList{PackagedNewVersionNotice("V1.0.0.1")});
    // A later release is told again.
    notices_.clear();
    release("V1.0.0.2");
    // A release above the one already told of is announced again, even by the automatic check.
    QCOMPARE(runCheck(false), UpdateOutcome::ToldPackaged);
    QCOMPARE(notices_, QStringList{PackagedNewVersionNotice("V1.0.0.2")});
    QVERIFY(started_.isEmpty());
}

void TestUpdateCheck::laterIsOfferedFirst()
{
    publish(*portal_, withDigests(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=1", "Item0=Update"})));
    portal_->setResponse("/Update/Update", Body("release file Update"));
    // The user declines the offer: the check returns Postponed and starts nothing.
    takeOffer_ = false;
    QCOMPARE(runCheck(false), UpdateOutcome::Postponed);
    QCOMPARE(notices_, QStringList{NewVersionNotice("V1.0.0.1")});
    QVERIFY(notices_.first().contains("V1.0.0.1"));
    QVERIFY(started_.isEmpty());
    // The next check offers it again.
    takeOffer_ = true;
    // Declining left nothing behind that blocks the same release, so the next automatic check
    // offers it again and starts it.
    QCOMPARE(runCheck(false), UpdateOutcome::UpdaterStarted);
}

void TestUpdateCheck::decides()
{
    QFETCH(QByteArray, manifest);
    QFETCH(bool, portalDown);
    QFETCH(QStringList, served);
    QFETCH(bool, interactive);

    // In portal-down rows the mirror must serve everything, since the check will reach nothing
    // else.
    TestHttpServer& server = portalDown ? *mirror_ : *portal_;
    // The portal address is set to one where nothing answers, so the check has to fall back to the
    // mirror.
    if (portalDown)
        qputenv("NIMBO_PORTAL_URL", TestHttpServer::unreachableBaseUrl().toUtf8());
    // An empty manifest column leaves update.dll on neither server.
    if (!manifest.isEmpty())
        publish(server, withDigests(manifest));
    for (const QString& name : served)
        server.setResponse("/Update/" + name, Body("release file " + name.toUtf8()));

    const UpdateOutcome outcome = runCheck(interactive);
    QTEST(int(outcome), "outcome");
    QTEST(notices_, "notices");
    QFETCH(bool, updaterStarted);
    QFETCH(QStringList, folderAfter);
    // When the updater ran, the folder it saw at the start must already be the final one, so no
    // download finished after the updater started.
    if (updaterStarted) {
        QCOMPARE(started_, QStringList{UpdateFolder() + "Update"});
        QCOMPARE(filesAtStart_, folderAfter);
    } else {
        QVERIFY(started_.isEmpty());
    }
    QCOMPARE(QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name), folderAfter);
    // A served file that stayed in the folder must hold exactly the served bytes.
    for (const QString& name : served) {
        if (folderAfter.contains(name))
            QCOMPARE(ReadFileBytes(UpdateFolder() + name), "release file " + name.toUtf8());
    }
    // A check that finds nothing to do fetches nothing but the manifest and its signature.
    if (outcome == UpdateOutcome::NoManifest || outcome == UpdateOutcome::UpToDate ||
        outcome == UpdateOutcome::NoCount || outcome == UpdateOutcome::BadCount) {
        for (const QString& path : portal_->requestedPaths() + mirror_->requestedPaths())
            QVERIFY2(path == "/Update/update.dll" || path == "/Update/update.dll.sig", qPrintable(path));
    }
}

void TestUpdateCheck::trustsOnlyWhatWasSigned_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("folderAfter");  // files in the update folder afterwards

    const QStringList none;
    QTest::newRow("signature and digests valid")
        << int(Fault::None) << int(UpdateOutcome::UpdaterStarted)
        << QStringList{"Update", "Update.log", "Update.seen", "data.pak"};
    // Any fault in the manifest's trust makes it count as missing: NoManifest, no files at all in
    // the update folder.
    QTest::newRow("manifest byte changed after signing")
        << int(Fault::ManifestChangedAfterSigning) << int(UpdateOutcome::NoManifest) << none;
    QTest::newRow("signature from another key")
        << int(Fault::SignedWithAnotherKey) << int(UpdateOutcome::NoManifest) << none;
    QTest::newRow("no signature file") << int(Fault::NoSignature) << int(UpdateOutcome::NoManifest) << none;
    QTest::newRow("signature of another manifest")
        << int(Fault::SignatureOfAnotherManifest) << int(UpdateOutcome::NoManifest) << none;
    QTest::newRow("error pages in place of manifest and signature")
        << int(Fault::ErrorPagesInstead) << int(UpdateOutcome::NoManifest) << none;
    // The updater's bytes differ from its signed digest, so it is not kept, while the correct
    // data.pak is.
    QTest::newRow("updater with a wrong digest")
        << int(Fault::UpdaterNotAsSigned) << int(UpdateOutcome::Incomplete)
        << QStringList{"Update.log", "Update.seen", "data.pak"};
    QTest::newRow("data file with a wrong digest")
        << int(Fault::DataFileNotAsSigned) << int(UpdateOutcome::Incomplete)
        << QStringList{"Update", "Update.log", "Update.seen"};
    // data.pak has no digest, so it is never requested (checked at the end of the test) and the
    // release is Incomplete.
    QTest::newRow("a digest missing") << int(Fault::DigestMissing) << int(UpdateOutcome::Incomplete)
                                      << QStringList{"Update", "Update.log", "Update.seen"};
    // The check accepts a signature fetched from the mirror for the portal's manifest, and the
    // release proceeds as normal.
    QTest::newRow("signature only on the mirror")
        << int(Fault::SignatureOnlyOnMirror) << int(UpdateOutcome::UpdaterStarted)
        << QStringList{"Update", "Update.log", "Update.seen", "data.pak"};
}

void TestUpdateCheck::trustsOnlyWhatWasSigned()
{
    QFETCH(int, fault);
    const Fault what = Fault(fault);
    const QStringList release{"[Update]", "Ver=V1.0.0.1", "Count=2", "Item0=Update", "Item1=data.pak"};
    // withDigests fills in Sha2560 and Sha2561 from the publisher's copies of the files.
    QByteArray manifest = withDigests(Manifest(release));
    if (what == Fault::DigestMissing)
        manifest.replace(ToGbk(DigestLine(1, "release file data.pak") + "\r\n"), "");
    // Confirms that the digests were really filled in, so the other rows fail only for the fault
    // they set up.
    QVERIFY(manifest.contains("Sha2560="));
    QByteArray signature = SignUpdateData(manifest, what == Fault::SignedWithAnotherKey ? anotherKey_ : key_);
    if (what == Fault::SignatureOfAnotherManifest)
        signature = SignUpdateData(withDigests(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=0"})), key_);
    if (what == Fault::ManifestChangedAfterSigning)
        manifest.replace("Ver=V1.0.0.1", "Ver=V1.0.0.2");

    const QByteArray tampered("#!/bin/sh\necho somebody else's program\n");
    const QByteArray errorPage("<html><body>Service unavailable</body></html>");
    if (what == Fault::ErrorPagesInstead) {
        manifest = errorPage;
        signature = errorPage;
    }
    portal_->setResponse("/Update/update.dll", Body(manifest));
    if (what == Fault::SignatureOnlyOnMirror) {
        // The portal answers the signature request with a 404, and only the mirror serves the
        // valid signature.
        portal_->setResponse("/Update/update.dll.sig", Body("not found", 404));
        mirror_->setResponse("/Update/update.dll.sig", Body(signature));
    } else if (what != Fault::NoSignature) {
        portal_->setResponse("/Update/update.dll.sig", Body(signature));
    }
    for (const QString& name : {QStringLiteral("Update"), QStringLiteral("data.pak")}) {
        // Only the file the row names gets the tampered script; the other is served as signed.
        const bool forged = (name == "Update" && what == Fault::UpdaterNotAsSigned) ||
                            (name == "data.pak" && what == Fault::DataFileNotAsSigned);
        portal_->setResponse("/Update/" + name, Body(forged ? tampered : "release file " + name.toUtf8()));
    }

    // Asked for by the user: a manifest that is not trusted still ends the check without a word.
    const UpdateOutcome outcome = runCheck(true);
    QTEST(int(outcome), "outcome");
    // NoManifest is the only outcome in which the manifest was rejected; every other outcome means
    // the user was told of V1.0.0.1.
    const bool trusted = outcome != UpdateOutcome::NoManifest;
    QCOMPARE(notices_, trusted ? QStringList{NewVersionNotice("V1.0.0.1")} : QStringList{});
    if (outcome == UpdateOutcome::UpdaterStarted) {
        QCOMPARE(started_, QStringList{UpdateFolder() + "Update"});
        QVERIFY(executableAtStart_);
    } else {
        QVERIFY(started_.isEmpty());
    }
    QTEST(QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name), "folderAfter");
    // Whatever the outcome, no file in the folder may hold the tampered bytes.
    for (const QString& name : QDir(UpdateFolder()).entryList(QDir::Files))
        QVERIFY2(ReadFileBytes(UpdateFolder() + name) != tampered, qPrintable(name));
    if (!trusted) {
        // A forged manifest makes us fetch nothing else.
        for (const QString& path : portal_->requestedPaths() + mirror_->requestedPaths())
            QVERIFY2(path == "/Update/update.dll" || path == "/Update/update.dll.sig", qPrintable(path));
    }
    // A file without a digest is never even downloaded.
    if (what == Fault::DigestMissing)
        QVERIFY(!portal_->requestedPaths().contains("/Update/data.pak"));
}

void TestUpdateCheck::updaterIsCheckedAgainAtItsStart_data()
{
    QTest::addColumn<bool>("earlierUpdater");     // a runnable updater of an earlier release is in the folder
    QTest::addColumn<QByteArray>("replacement");  // written over the updater while the notice is open
    QTest::addColumn<bool>(
        "asLink");  // the replacement is put elsewhere and the updater becomes a link to it
    QTest::newRow("left alone") << false << QByteArray() << false;
    QTest::newRow("over an earlier runnable updater") << true << QByteArray() << false;
    // Exercises the final check made just before the updater starts: the bytes are changed after
    // the download was verified.
    QTest::newRow("replaced while the notice is open")
        << false << QByteArray("#!/bin/sh\necho swapped\n") << false;
    // The bytes are right, but whoever can write the link's target could change them after the check.
    QTest::newRow("replaced by a link to the signed bytes elsewhere")
        << false << QByteArray("release file Update") << true;
}

void TestUpdateCheck::updaterIsCheckedAgainAtItsStart()
{
    QFETCH(bool, earlierUpdater);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, asLink);
    publish(*portal_, withDigests(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=1", "Item0=Update"})));
    portal_->setResponse("/Update/Update", Body("release file Update"));
    const QString updater = UpdateFolder() + "Update";
    // A runnable updater from an earlier release is already present; the freshly stored one must
    // still not be runnable while the notice is open.
    if (earlierUpdater) {
        QVERIFY(QDir().mkpath(UpdateFolder()));
        WriteFileBytes(updater, "#!/bin/sh\necho earlier release\n");
        QVERIFY(
            QFile::setPermissions(updater, QFile::permissions(updater) | QFile::ExeOwner | QFile::ExeOther));
    }
    bool executableBeforeStart = true;
    QFile::Permissions folderWhileOpen;
    // Runs while the offer is open: it records the updater's mode and the folder's permissions,
    // then swaps the updater in place or through a link.
    whileNoticeOpen_ = [&] {
        executableBeforeStart = QFileInfo(updater).isExecutable();
        folderWhileOpen = QFileInfo(UpdateFolder()).permissions();
        if (replacement.isEmpty())
            return;
        if (asLink) {
            WriteFileBytes(app_->path("elsewhere"), replacement);
            QVERIFY(QFile::remove(updater));
            QVERIFY(QFile::link(app_->path("elsewhere"), updater));
        } else {
            WriteFileBytes(updater, replacement);
        }
    };

    const UpdateOutcome outcome = runCheck(false);
    // Downloaded, checked, but not runnable until the check right before the start; nobody else may change
    // the folder meanwhile.
    QVERIFY(!executableBeforeStart);
    // While the notice is open, the update folder is neither writable by the group or others nor
    // readable by others.
    QVERIFY(!(folderWhileOpen & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther)));
    if (replacement.isEmpty()) {
        // Untouched, the updater is made executable only at the start and holds the signed bytes.
        QCOMPARE(outcome, UpdateOutcome::UpdaterStarted);
        QCOMPARE(started_, QStringList{updater});
        QVERIFY(executableAtStart_);
        QCOMPARE(ReadFileBytes(updater), QByteArray("release file Update"));
    } else {
        // Any swap ends the check as UpdaterUnverified, with nothing started and the updater not
        // executable; a file replaced in place is also removed.
        QCOMPARE(outcome, UpdateOutcome::UpdaterUnverified);
        QVERIFY(started_.isEmpty());
        QVERIFY(!QFileInfo(updater).isExecutable());
        if (!asLink)
            QVERIFY(!QFile::exists(updater));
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
    // These two names differ from the check's own Update.log and Update.seen only in letter case,
    // and they are refused as well.
    QTest::newRow("the manifest's own copy") << "update.LOG";
    QTest::newRow("the record of the versions offered") << "Update.Seen";
}

void TestUpdateCheck::hostileItemNamesStayInsideTheFolder()
{
    QFETCH(QString, name);
    // Item 0 carries a valid digest and size, so the hostile name of item 1 is the only reason the
    // release fails.
    publish(*portal_,
            Manifest({"[Update]", "Ver=V1.0.0.1", "Count=2", "Item0=Update", DigestLine(0, "updater"),
                      SizeLine(0, "updater"), "Item1=" + name, DigestLine(1, "should never be written"),
                      SizeLine(1, "should never be written")}));
    portal_->setResponse("/Update/Update", Body("updater"));
    const QByteArray evil("should never be written");
    // The bad bytes wait at every path a hostile name could lead to, so any request made for them
    // would show up in what gets written.
    for (const QString& path :
         QStringList{"/Update/" + name, "/evil.txt", "/Update/sub/evil.txt", "/tmp/evil.txt"})
        portal_->setResponse(path, Body(evil));

    QCOMPARE(runCheck(false), UpdateOutcome::Incomplete);
    QCOMPARE(notices_, QStringList{NewVersionNotice("V1.0.0.1")});
    QVERIFY(started_.isEmpty());
    // Refused before any request: only the manifest and the good file were asked for.
    QCOMPARE(portal_->requestedPaths(),
             (QStringList{"/Update/update.dll", "/Update/update.dll.sig", "/Update/Update"}));
    QVERIFY(!QFile::exists(app_->path("evil.txt")));
    QVERIFY(!QFile::exists(app_->path("Update/sub/evil.txt")));
    // Only the good updater, the stored manifest and the offer record are in the folder.
    QCOMPARE(QDir(UpdateFolder()).entryList(QDir::Files, QDir::Name),
             (QStringList{"Update", "Update.log", "Update.seen"}));
}

void TestUpdateCheck::takesNoMoreThanWasSigned_data()
{
    QTest::addColumn<QString>("case_");
    QTest::addColumn<int>("outcome");
    QTest::newRow("an answer without end for a release file")
        << "endless item" << int(UpdateOutcome::Incomplete);
    QTest::newRow("a release file without a size") << "no size" << int(UpdateOutcome::Incomplete);
    QTest::newRow("a release file longer than signed") << "longer" << int(UpdateOutcome::Incomplete);
    QTest::newRow("a manifest without end") << "endless manifest" << int(UpdateOutcome::NoManifest);
    QTest::newRow("a signature without end") << "endless signature" << int(UpdateOutcome::NoManifest);
    // Size0 declares 2000000000 bytes, and the check returns TooLarge without requesting the file.
    QTest::newRow("a release past a gigabyte") << "huge release" << int(UpdateOutcome::TooLarge);
}

// A hostile path to the servers can send anything for as long as it likes: the check takes no more than the
// signed manifest allows, gives a longer answer up as it arrives (long before the time limits set here), and
// keeps the previous release's file.
void TestUpdateCheck::takesNoMoreThanWasSigned()
{
    QFETCH(QString, case_);
    // SetDownloadTimeLimits returns the limits it replaces; the destructor puts them back even
    // when a failed QVERIFY leaves the function early.
    struct LimitsBack {
        DownloadTimeLimits limits;
        ~LimitsBack() { SetDownloadTimeLimits(limits); }
    } limitsBack{SetDownloadTimeLimits({60000, 60000})};
    QVERIFY(QDir().mkpath(UpdateFolder()));
    WriteFileBytes(UpdateFolder() + "data.pak", "the previous release file");
    TestHttpServer::Response endless;
    endless.delivery = TestHttpServer::Delivery::Endless;
    // Item 0 is signed as the bytes "new", three of them, unless the row leaves out the size or
    // declares a huge one.
    QStringList lines{"[Update]", "Ver=V1.0.0.1", "Count=1", "Item0=data.pak", DigestLine(0, "new")};
    if (case_ != "no size")
        lines << (case_ == "huge release" ? QStringLiteral("Size0=2000000000") : SizeLine(0, "new"));
    const QByteArray manifest = Manifest(lines);
    publish(*portal_, manifest);
    portal_->setResponse("/Update/data.pak", case_ == "endless item" ? endless
                                             : case_ == "longer"     ? Body("new and more")
                                                                     : Body("new"));
    if (case_ == "endless manifest")
        portal_->setResponse("/Update/update.dll", endless);
    if (case_ == "endless signature")
        portal_->setResponse("/Update/update.dll.sig", endless);
    // For the endless cases the mirror misbehaves the same way, so falling back to it gains
    // nothing.
    if (case_.startsWith("endless")) {
        // The mirror answers the same way.
        mirror_->setResponse("/Update/update.dll", case_ == "endless manifest" ? endless : Body(manifest));
        mirror_->setResponse("/Update/update.dll.sig",
                             case_ == "endless signature" ? endless : Body(SignUpdateData(manifest, key_)));
        mirror_->setResponse("/Update/data.pak", case_ == "endless item" ? endless : Body("new"));
    }
    QTEST(int(runCheck(false)), "outcome");
    QCOMPARE(ReadFileBytes(UpdateFolder() + "data.pak"), QByteArray("the previous release file"));
    QVERIFY(started_.isEmpty());
    // The bytes sent by endless answers on both servers stay under 64 MiB, so a longer answer is
    // dropped as it arrives.
    const qint64 sent = portal_->endlessBytesSent() + mirror_->endlessBytesSent();
    QVERIFY2(sent < 64 * 1024 * 1024, qPrintable(QString::number(sent)));
    if (case_ == "huge release") {
        for (const QString& path : portal_->requestedPaths())
            QVERIFY2(path != "/Update/data.pak", "a release past the limit is not fetched");
    }
}

void TestUpdateCheck::incompleteDownloadKeepsOldFile()
{
    QVERIFY(QDir().mkpath(UpdateFolder()));
    WriteFileBytes(UpdateFolder() + "data.pak", "the previous release file");
    publish(*portal_, Manifest({"[Update]", "Ver=V1.0.0.1", "Count=2", "Item0=Update",
                                DigestLine(0, "updater"), SizeLine(0, "updater"), "Item1=data.pak",
                                DigestLine(1, "cut short"), SizeLine(1, "cut short")}));
    portal_->setResponse("/Update/Update", Body("updater"));
    // The portal cuts the data file short and the mirror answers 500, so data.pak can be fetched
    // complete from neither server.
    portal_->setResponse("/Update/data.pak", Body("cut short", 200, Delivery::Truncated));
    mirror_->setResponse("/Update/data.pak", Body("error", 500));

    QCOMPARE(runCheck(true), UpdateOutcome::Incomplete);
    // The previous release's data.pak is kept untouched, while the updater that arrived whole is
    // stored.
    QCOMPARE(ReadFileBytes(UpdateFolder() + "data.pak"), QByteArray("the previous release file"));
    QCOMPARE(ReadFileBytes(UpdateFolder() + "Update"), QByteArray("updater"));
    QVERIFY(started_.isEmpty());
}

void TestUpdateCheck::replacesPreviousManifest()
{
    QVERIFY(QDir().mkpath(UpdateFolder()));
    // Leaves an old stored manifest with V9 in place, to show the newly fetched copy replaces it.
    WriteFileBytes(UpdateFolder() + "Update.log", Manifest({"[Update]", "Ver=V9", "Count=5"}));
    // A manifest with no Count still ends in UpToDate here, since its Ver equals the installed
    // version.
    publish(*portal_, Manifest({"[Update]", "Ver=V1.0.0.0"}));
    QCOMPARE(runCheck(true), UpdateOutcome::UpToDate);
    QCOMPARE(ReadIniValue("Update", "Ver", UpdateFolder() + "Update.log"), QString("V1.0.0.0"));

    // When neither server answers, the old copy is neither read nor replaced.
    portal_->setResponse("/Update/update.dll", Body("gone", 404));
    notices_.clear();
    QCOMPARE(runCheck(true), UpdateOutcome::NoManifest);
    QVERIFY(notices_.isEmpty());
    QCOMPARE(ReadIniValue("Update", "Ver", UpdateFolder() + "Update.log"), QString("V1.0.0.0"));
}

void TestUpdateCheck::fullDiskKeepsThePreviousRelease()
{
    // A small disk, with the app path moved onto it so the update folder lives there.
    NIMBO_SMALL_DISK(disk);
    SetAppPathOverride(disk.path());
    QVERIFY(QDir().mkpath(UpdateFolder()));
    const QByteArray oldManifest = Manifest({"[Update]", "Ver=V1.0.0.0", "Count=1", "Item0=data.pak"});
    WriteFileBytes(UpdateFolder() + "Update.log", oldManifest);
    WriteFileBytes(UpdateFolder() + "data.pak", "the previous release file");
    publish(*portal_, Manifest({"[Update]", "Ver=V1.0.0.1", "Count=1", "Item0=data.pak", DigestLine(0, "new"),
                                SizeLine(0, "new")}));
    portal_->setResponse("/Update/data.pak", Body("new"));
    QVERIFY(disk.fill());

    // Storing the new Update.log fails on the full disk and logs a warning that names that file;
    // the check ends as NoManifest.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("磁盘空间不足，未能保存 ") +
                                                  QDir::toNativeSeparators(UpdateFolder() + "Update.log")));
    QCOMPARE(runCheck(true), UpdateOutcome::NoManifest);
    // The old manifest and the previous data file both stay byte for byte, and nothing is started.
    QCOMPARE(ReadFileBytes(UpdateFolder() + "Update.log"), oldManifest);
    QCOMPARE(ReadFileBytes(UpdateFolder() + "data.pak"), QByteArray("the previous release file"));
    QVERIFY(started_.isEmpty());
    // The stored manifest stays what it was, so a release file alone is what the full disk stops.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("磁盘空间不足，未能保存 ") +
                                                  QDir::toNativeSeparators(UpdateFolder() + "data.pak")));
    // Calling StoreReleaseFile directly on the full disk returns false and leaves the previous
    // data.pak in place.
    QVERIFY(!StoreReleaseFile(UpdateFolder() + "data.pak", "new"));
    QCOMPARE(ReadFileBytes(UpdateFolder() + "data.pak"), QByteArray("the previous release file"));
}

void TestUpdateCheck::updateFolderThatIsALinkIsNotUsed()
{
    // Update/ pointing elsewhere: the folder it points to keeps its permissions and gets nothing.
    const QString elsewhere = app_->scratch("elsewhere");
    const auto permissions = QFile::permissions(elsewhere);
    // cleanPath drops the trailing separator, so the link takes the update folder's own name.
    QVERIFY(QFile::link(elsewhere, QDir::cleanPath(UpdateFolder())));
    publish(*portal_, withDigests(Manifest({"[Update]", "Ver=V1.0.0.1", "Count=1", "Item0=Update"})));
    portal_->setResponse("/Update/Update", Body("release file Update"));
    // The check will not work through a linked folder: it reports NoManifest, leaves the target's
    // permissions unchanged and writes nothing into it.
    QCOMPARE(runCheck(true), UpdateOutcome::NoManifest);
    QCOMPARE(QFile::permissions(elsewhere), permissions);
    QVERIFY(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    QVERIFY(started_.isEmpty());
}

void TestUpdateCheck::missingUpdateFolderEndsSilently()
{
    // A plain file where the folder should be: the folder cannot be made, so nothing can be stored in it.
    WriteFileBytes(app_->path("Update"), "not a folder");
    publish(*portal_, Manifest({"[Update]", "Ver=V2", "Count=0"}));
    QCOMPARE(runCheck(true), UpdateOutcome::NoManifest);
    QVERIFY(notices_.isEmpty());
    QVERIFY(started_.isEmpty());
}

void TestUpdateCheck::oneCheckAtATime()
{
    {
        auto first = UpdateCheckTicket::Claim(false);
        QVERIFY(first);
        // A ticket claimed for an automatic check starts out non-interactive.
        QVERIFY(!first->interactive());
        // A second automatic claim is refused and changes nothing.
        QVERIFY(!UpdateCheckTicket::Claim(false));
        QVERIFY(!first->interactive());
        // The user asks while an automatic check runs: that check now tells its answer.
        QVERIFY(!UpdateCheckTicket::Claim(true));
        QVERIFY(first->interactive());
    }
    // The ticket is freed when first leaves its scope; the next claim succeeds and does not
    // inherit the interactive mark.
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
    // A ".." sequence is refused even in the middle of a name.
    QTest::newRow("dots inside") << "a..b" << false;
    QTest::newRow("blank only") << "  " << false;
    QTest::newRow("query") << "x?y" << false;
    // Percent escapes are refused, so escaped dots cannot reach a request path.
    QTest::newRow("escape") << "%2e%2e" << false;
    QTest::newRow("control") << "a\tb" << false;
}

void TestUpdateCheck::safeNames()
{
    QFETCH(QString, name);
    // IsSafeReleaseFileName must return the row's expected answer.
    QTEST(IsSafeReleaseFileName(name), "safe");
}

// Builds main, which runs this test object under a QCoreApplication without any GUI.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
