/*
 * Checks how the data folder is chosen, found, filled and vetted, each test in a fresh temporary
 * tree that init() builds. ChooseDataFolder must keep data in the program folder only for a
 * writable copy without the installed marker, and UserDataFolder must sit under XDG_DATA_HOME.
 * FillDataFolder must copy the shipped files except App.db, make folders readable by the owner
 * only, and never overwrite what the user has. It must also succeed when two calls race.
 * IsFolderWritable and UserDataFolderRefusal are checked against real folders, a symbolic link and
 * a folder owned by someone else.
 */
#include "core/settings/DataFolder.h"
#include "core/settings/FolderAccess.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>
#include <thread>

using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

const QByteArray shippedConfig = "[Tools]\r\nItemCount=0\r\n";
const QByteArray shippedSearch = "[Search]\r\nDefault=0\r\n";
const QByteArray shippedFavorites = "empty favourites database";
const QByteArray shippedPicture = "BM picture";

}  // namespace

class TestDataFolder final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void choosesFolder_data();
    void choosesFolder();
    void userFolderFollowsXdgDataHome();
    void fillsNewFolderWithShippedData();
    void keepsWhatTheUserHas();
    void removedPictureStaysRemoved();
    void leavesOutWhatIsNotShipped();
    void reportsFolderItCannotMake();
    void twoStartsAtOnce();
    void writableFolders_data();
    void writableFolders();
    void refusesALinkOrAnotherUsersFolder_data();
    void refusesALinkOrAnotherUsersFolder();

private:
    // Both paths end in '/', so file names can be appended directly.
    QString program() const { return dir_->filePath("program/"); }
    QString data() const { return dir_->filePath("home/nimbo-desktop/"); }
    void ship(const QString& relative, const QByteArray& bytes)
    {
        WriteFileBytes(program() + relative, bytes);
    }

    // Held by pointer so init() can replace it for each test, which deletes the previous temporary
    // tree.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestDataFolder::init()
{
    // QTest calls init() before every test function and every data row, so no test sees files left
    // by another.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(program() + "toolimgs"));
    ship("config.ini", shippedConfig);
    ship("Search.db", shippedSearch);
    ship("Favorites.db", shippedFavorites);
    // Shipped but expected to stay in the program folder; fillsNewFolderWithShippedData checks
    // that it is not copied.
    ship("App.db", "catalogue");
    ship("toolimgs/Shipped.bmp", shippedPicture);
}

void TestDataFolder::choosesFolder_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("inProgramFolder");
    QTest::newRow("portable copy") << true << false << true;
    QTest::newRow("read-only folder") << false << false << false;
    QTest::newRow("installed, administrator") << true << true << false;
    QTest::newRow("installed, user") << false << true << false;
}

void TestDataFolder::choosesFolder()
{
    QFETCH(bool, writable);
    QFETCH(bool, installed);
    QFETCH(bool, inProgramFolder);
    // The marker file in the program folder means an installed copy, whose data goes to the user
    // folder even when the program folder is writable.
    if (installed)
        ship(InstalledMarkerName, "");
    const QString chosen = ChooseDataFolder(program(), writable, data());
    // Only the "portable copy" row, writable and not installed, expects the program folder.
    QCOMPARE(chosen, inProgramFolder ? program() : data());
}

void TestDataFolder::userFolderFollowsXdgDataHome()
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_->filePath("xdg").toUtf8());
    const QString folder = UserDataFolder();
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the variable changed for later tests.
    qputenv("XDG_DATA_HOME", before);
    // The user folder is the XDG data folder plus nimbo-desktop and a trailing slash.
    QCOMPARE(folder, dir_->filePath("xdg/nimbo-desktop/"));
}

void TestDataFolder::fillsNewFolderWithShippedData()
{
    QString error;
    QVERIFY2(FillDataFolder(program(), data(), error), qPrintable(error));
    QCOMPARE(ReadFileBytes(data() + "config.ini"), shippedConfig);
    QCOMPARE(ReadFileBytes(data() + "Search.db"), shippedSearch);
    QCOMPARE(ReadFileBytes(data() + "Favorites.db"), shippedFavorites);
    QCOMPARE(ReadFileBytes(data() + "toolimgs/Shipped.bmp"), shippedPicture);
    // For the user alone.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto allBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                         QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masking with the nine owner, group and other bits ignores Qt's separate user bits, which
    // depend on who runs the test.
    QCOMPARE(QFile::permissions(data()) & allBits, ownerOnly);
    QCOMPARE(QFile::permissions(data() + "toolimgs") & allBits, ownerOnly);
    // A folder left open to everyone by an earlier version is closed at the next start.
    QVERIFY(QFile::setPermissions(data(), allBits));
    QVERIFY2(FillDataFolder(program(), data(), error), qPrintable(error));
    QCOMPARE(QFile::permissions(data()) & allBits, ownerOnly);
    // App.db is read where the package put it, and no temporary of the copies stays behind.
    const QStringList expected{"Favorites.db", "Search.db", "config.ini", "toolimgs"};
    // Hidden entries are listed too, so a dot-named temporary left by a copy would make the
    // comparison fail.
    QCOMPARE(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
    QVERIFY(QFileInfo(program()).isDir());
}

void TestDataFolder::keepsWhatTheUserHas()
{
    QVERIFY(QDir().mkpath(data() + "toolimgs"));
    const QByteArray userConfig = "[Tools]\r\nItemCount=1\r\nItem0=Editor\r\n";
    WriteFileBytes(data() + "config.ini", userConfig);
    WriteFileBytes(data() + "Favorites.db", "the user's favourites");

    QString error;
    QVERIFY2(FillDataFolder(program(), data(), error), qPrintable(error));
    // Existing files are kept byte for byte, even though they differ from the shipped ones.
    QCOMPARE(ReadFileBytes(data() + "config.ini"), userConfig);
    QCOMPARE(ReadFileBytes(data() + "Favorites.db"), QByteArray("the user's favourites"));
    // A file a half-finished first start did not get to is completed.
    QCOMPARE(ReadFileBytes(data() + "Search.db"), shippedSearch);
}

void TestDataFolder::removedPictureStaysRemoved()
{
    QString error;
    QVERIFY2(FillDataFolder(program(), data(), error), qPrintable(error));
    // Unlike a missing top-level file, which a later fill completes, a picture the user removed
    // must not be copied back.
    QVERIFY(QFile::remove(data() + "toolimgs/Shipped.bmp"));
    QVERIFY2(FillDataFolder(program(), data(), error), qPrintable(error));
    QVERIFY(!QFile::exists(data() + "toolimgs/Shipped.bmp"));
}

void TestDataFolder::leavesOutWhatIsNotShipped()
{
    QVERIFY(QFile::remove(program() + "Search.db"));
    QVERIFY(QDir(program() + "toolimgs").removeRecursively());
    QString error;
    QVERIFY2(FillDataFolder(program(), data(), error), qPrintable(error));
    // A shipped file that is absent is skipped without error, and the toolimgs folder is still
    // made.
    QVERIFY(!QFile::exists(data() + "Search.db"));
    QCOMPARE(ReadFileBytes(data() + "config.ini"), shippedConfig);
    QVERIFY(QFileInfo(data() + "toolimgs").isDir());
}

void TestDataFolder::reportsFolderItCannotMake()
{
    // A plain file where the folder should be: nothing can be made below it.
    WriteFileBytes(dir_->filePath("home"), "a file");
    QString error;
    // The fill fails, the error names the folder it could not make, and the blocking file is left
    // untouched.
    QVERIFY(!FillDataFolder(program(), data(), error));
    QVERIFY2(error.contains(data()), qPrintable(error));
    QCOMPARE(ReadFileBytes(dir_->filePath("home")), QByteArray("a file"));
}

void TestDataFolder::twoStartsAtOnce()
{
    // DesktopNimbo and a runner may make the folder at the same moment: both succeed, each file whole.
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        // A new folder each round, so both calls race to create it from scratch.
        const QString folder = dir_->filePath(QStringLiteral("race%1/").arg(round));
        bool first = false;
        bool second = false;
        QString firstError;
        QString secondError;
        // The other call runs on its own thread and writes its results by reference; they are read
        // only after join().
        std::thread other([&] { second = FillDataFolder(program(), folder, secondError); });
        first = FillDataFolder(program(), folder, firstError);
        other.join();
        QVERIFY2(first, qPrintable(firstError));
        QVERIFY2(second, qPrintable(secondError));
        QCOMPARE(ReadFileBytes(folder + "config.ini"), shippedConfig);
        QCOMPARE(ReadFileBytes(folder + "toolimgs/Shipped.bmp"), shippedPicture);
        // Exactly the three shipped files and no temporaries; QDir::Files leaves out toolimgs.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }
}

void TestDataFolder::writableFolders_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("writable");
    QTest::newRow("own folder") << true << false << true;
    QTest::newRow("missing folder") << false << false << false;
    QTest::newRow("read-only folder") << true << true << false;
}

void TestDataFolder::writableFolders()
{
    QFETCH(bool, exists);
    QFETCH(bool, readOnly);
    QFETCH(bool, writable);
    // Root can write into a folder without write permission, so the read-only row would fail.
    if (readOnly && geteuid() == 0)
        QSKIP("root writes into read-only folders; the end-to-end test covers them as another user");
    const QString folder = dir_->filePath("folder");
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (exists) {
        QVERIFY(QDir().mkpath(folder));
        // The read-only row gets the owner bits without WriteOwner.
        QVERIFY(QFile::setPermissions(folder, readOnly ? owner & ~QFile::WriteOwner : owner));
    }
    const bool answer = IsFolderWritable(folder);
    // Restored before the comparison so a failure still lets the temporary tree be removed. For
    // the missing folder the call has nothing to act on, and its result is ignored.
    QFile::setPermissions(folder, owner);  // so the temporary folder can be removed
    QCOMPARE(answer, writable);
}

void TestDataFolder::refusesALinkOrAnotherUsersFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");  // a part of the message; "" when the folder may be used
    QTest::newRow("not there yet") << "missing"
                                   << "";
    QTest::newRow("the user's own") << "own"
                                    << "";
    QTest::newRow("a link to a folder") << "link"
                                        << "符号链接";
    // The link must also be found when the path ends with a separator.
    QTest::newRow("a link, named with a trailing separator") << "link/"
                                                             << "符号链接";
    QTest::newRow("another user's") << "other"
                                    << "不属于当前用户";
}

void TestDataFolder::refusesALinkOrAnotherUsersFolder()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    const QString folder = dir_->filePath("home/nimbo-desktop");
    QVERIFY(QDir().mkpath(dir_->filePath("elsewhere")));
    if (kind == "own")
        QVERIFY(QDir().mkpath(folder));
    if (kind.startsWith("link")) {
        QVERIFY(QDir().mkpath(dir_->filePath("home")));
        QVERIFY(QFile::link(dir_->filePath("elsewhere"), folder));
    }
    if (kind == "other") {
        if (geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        QVERIFY(QDir().mkpath(folder));
        // Gives the folder to another user and group id; chown returns 0 on success.
        QCOMPARE(chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    }
    const QString given = kind == "link/" ? folder + "/" : folder;
    const QString said = UserDataFolderRefusal(given);
    // An empty expected refusal means the folder may be used, so the answer must be an empty
    // string. Otherwise the message must contain the given fragment and the folder path in native
    // form.
    if (refusal.isEmpty())
        QCOMPARE(said, QString());
    else
        QVERIFY2(said.contains(refusal) && said.contains(QDir::toNativeSeparators(folder)), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_DataFolder.moc"
