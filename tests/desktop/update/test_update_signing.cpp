#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "UpdateSigning.h"
#include "core/settings/IniFile.h"
#include "logic/UpdateTrust.h"
#include "support/FileBytes.h"

using testing::ReadFileBytes;
using testing::WriteFileBytes;

// The publisher's side: what sign-update writes is what the update check accepts, and a manifest it cannot
// complete is left as it was, with a message that says why.
class TestUpdateSigning final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void signatureCheck_data();
    void signatureCheck();
    void fillsDigestsKeepingEveryOtherByte();
    void refusesManifestItCannotComplete_data();
    void refusesManifestItCannotComplete();
    void signsManifestFile();
    void refusesWhatIsNoPrivateKey();

private:
    QByteArray key_;
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestUpdateSigning::initTestCase()
{
    key_ = NewUpdateKeyPem();
    QVERIFY(key_.startsWith("-----BEGIN PRIVATE KEY-----"));
    QCOMPARE(PublicUpdateKey(key_).size(), UpdateKeySize);
}

void TestUpdateSigning::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void TestUpdateSigning::signatureCheck_data()
{
    QTest::addColumn<QByteArray>("data");       // what the check reads
    QTest::addColumn<QByteArray>("signature");  // what the server sends as update.dll.sig
    QTest::addColumn<QByteArray>("publicKey");
    QTest::addColumn<bool>("valid");

    const QByteArray manifest = "[Update]\r\nVer=V2\r\nCount=0\r\n";
    const QByteArray signature = SignUpdateData(manifest, key_);
    const QByteArray key = PublicUpdateKey(key_);
    QTest::newRow("as signed") << manifest << signature << key << true;
    QTest::newRow("line end changed")
        << QByteArray(manifest).replace("\r\n", "\n") << signature << key << false;
    QTest::newRow("byte appended") << manifest + " " << signature << key << false;
    QTest::newRow("signature saved with a line end") << manifest << signature + "\n" << key << false;
    QTest::newRow("signature cut short") << manifest << signature.left(63) << key << false;
    QTest::newRow("signature as hex text") << manifest << signature.toHex() << key << false;
    QTest::newRow("another key") << manifest << signature << PublicUpdateKey(NewUpdateKeyPem()) << false;
    QTest::newRow("no key") << manifest << signature << QByteArray() << false;
    QTest::newRow("empty manifest, its own signature")
        << QByteArray() << SignUpdateData(QByteArray(), key_) << key << true;
}

void TestUpdateSigning::signatureCheck()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, publicKey);
    QTEST(IsSignedBy(data, signature, publicKey), "valid");
}

void TestUpdateSigning::fillsDigestsKeepingEveryOtherByte()
{
    // A manifest as a publisher writes it by hand: Chinese text in GBK, CR LF, a stale digest, a second
    // section.
    WriteFileBytes(folder_->filePath("Update"), "updater");
    WriteFileBytes(folder_->filePath(QString::fromUtf8("数据.pak")), "data");
    QByteArray manifest =
        ToGbk(QString::fromUtf8("; 发布说明\r\n[Update]\r\nVer=V2 "
                                "新版\r\nCount=2\r\nItem0=Update\r\nItem1=数据.pak\r\nSha2561=stale\r\n"
                                "\r\n[Other]\r\nSha2560=kept\r\n"));
    QCOMPARE(FillReleaseDigests(manifest, folder_->path()), QString());
    const QByteArray expected =
        ToGbk(QString::fromUtf8("; 发布说明\r\n[Update]\r\nVer=V2 "
                                "新版\r\nCount=2\r\nItem0=Update\r\nItem1=数据.pak\r\nSha2561=%1\r\n"
                                "Sha2560=%2\r\nSize0=7\r\nSize1=4\r\n\r\n[Other]\r\nSha2560=kept\r\n")
                  .arg(QString::fromLatin1(Sha256Hex("data")), QString::fromLatin1(Sha256Hex("updater"))));
    QCOMPARE(manifest, expected);
}

void TestUpdateSigning::refusesManifestItCannotComplete_data()
{
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<QString>("message");  // a part of the message
    QTest::newRow("file missing") << QByteArray("[Update]\r\nCount=2\r\nItem0=Update\r\nItem1=gone.pak\r\n")
                                  << "Item1: cannot read";
    QTest::newRow("no count") << QByteArray("[Update]\r\nItem0=Update\r\n") << "Count is ''";
    QTest::newRow("count not a number") << QByteArray("[Update]\r\nCount=two\r\n") << "Count is 'two'";
    QTest::newRow("count negative") << QByteArray("[Update]\r\nCount=-1\r\n") << "a release names 0 to 1000";
    QTest::newRow("item climbs out") << QByteArray("[Update]\r\nCount=1\r\nItem0=../Update\r\n")
                                     << "must be a plain file name";
    QTest::newRow("item missing") << QByteArray("[Update]\r\nCount=1\r\n") << "Item0 is ''";
}

void TestUpdateSigning::refusesManifestItCannotComplete()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QString, message);
    WriteFileBytes(folder_->filePath("Update"), "updater");
    QByteArray result = manifest;
    const QString problem = FillReleaseDigests(result, folder_->path());
    QVERIFY2(problem.contains(message), qPrintable(problem));
    QCOMPARE(result, manifest);
}

void TestUpdateSigning::signsManifestFile()
{
    WriteFileBytes(folder_->filePath("Update"), "updater");
    WriteFileBytes(folder_->filePath("key.pem"), key_);
    const QString manifest = folder_->filePath("update.dll");
    WriteFileBytes(manifest, "[Update]\r\nVer=V2\r\nCount=1\r\nItem0=Update\r\n");

    QCOMPARE(SignManifestFile(manifest, folder_->filePath("key.pem")), QString());
    const QByteArray signedManifest = ReadFileBytes(manifest);
    QCOMPARE(signedManifest, "[Update]\r\nVer=V2\r\nCount=1\r\nItem0=Update\r\nSha2560=" +
                                 Sha256Hex("updater") + "\r\nSize0=7\r\n");
    QVERIFY(IsSignedBy(signedManifest, ReadFileBytes(manifest + ".sig"), PublicUpdateKey(key_)));
    // Signing again (a release re-signed after a change) gives the same files.
    QCOMPARE(SignManifestFile(manifest, folder_->filePath("key.pem")), QString());
    QCOMPARE(ReadFileBytes(manifest), signedManifest);
}

void TestUpdateSigning::refusesWhatIsNoPrivateKey()
{
    WriteFileBytes(folder_->filePath("Update"), "updater");
    const QString manifest = folder_->filePath("update.dll");
    const QByteArray original = "[Update]\r\nVer=V2\r\nCount=1\r\nItem0=Update\r\n";
    WriteFileBytes(manifest, original);
    // The public key file by mistake: a PEM file, but no private key.
    WriteFileBytes(folder_->filePath("public.pem"),
                   "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA\n-----END PUBLIC KEY-----\n");

    QVERIFY(
        SignManifestFile(manifest, folder_->filePath("public.pem")).contains("holds no Ed25519 private key"));
    QVERIFY(
        SignManifestFile(manifest, folder_->filePath("missing.pem")).contains("cannot read the private key"));
    QCOMPARE(ReadFileBytes(manifest), original);
    QVERIFY(!QFile::exists(manifest + ".sig"));
}

QTEST_GUILESS_MAIN(TestUpdateSigning)
#include "test_update_signing.moc"
