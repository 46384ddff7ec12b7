// Backup and restore of the favourites file: a candidate is proven whole before anything is replaced, and the
// user's favourites survive every kind of broken file.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "FavFixture.h"
#include "logic/favorites/FavoritesBackup.h"
#include "logic/favorites/FavoritesFile.h"
#include "support/FileBytes.h"

using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

// Enough rows with long addresses to spread table Fav over dozens of pages.
QStringList ManyEntries(const QString& prefix, int count)
{
    // Each entry reads id|name|root|isDir|address, the fields makeDatabase splits.
    // ManyEntries("saved", 2) gives ids 1 and 2, named saved1 and saved2, both at root 0, neither
    // a folder, each with a 200-character address.
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << QStringLiteral("%1|%2%1|0|0|http://example.test/%3")
                       .arg(QString::number(i), prefix, QString(200, QLatin1Char('p')));
    return entries;
}

// Every page size the engine may use divides this, so a cut or an overwrite at its multiples meets pages
// whole.
constexpr int Block = 4096;

}  // namespace

// Each slot starts from init's fresh fixture, whose live favourites file holds one row, "current".
// A refused restore or backup is checked against that row and the file's bytes.
class TestFavoritesBackup final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreRefusesBrokenFiles_data();
    void restoreRefusesBrokenFiles();
    void restoreOfWholeFiles_data();
    void restoreOfWholeFiles();
    void backupOfDamagedFileKeepsTheOlderBackup();

private:
    // A keyed copy of the shipped empty database holding the given entries, at name in the fixture's folder.
    QString makeDatabase(const QString& name, const QStringList& entries);

    std::unique_ptr<FavFixture> fx;
};

void TestFavoritesBackup::init()
{
    fx = std::make_unique<FavFixture>();
    QVERIFY(fx->ok);
    fx->seed({"1|current|0|0|http://current/"});
}

void TestFavoritesBackup::cleanup()
{
    fx.reset();
}

QString TestFavoritesBackup::makeDatabase(const QString& name, const QStringList& entries)
{
    const QString path = fx->path(name);
    // The candidate starts as a copy of the shipped empty database, so it carries the key and
    // table Fav the check expects. Owner read and write are set so the inserts can write to it.
    QFile::copy(qEnvironmentVariable("NIMBO_TEST_APP_DIR") + QStringLiteral("/Favorites.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SqlConnection connection;
    // A failed open gives an empty path, which callers test with isEmpty.
    if (!connection.open(path, QString::fromLatin1(DatabasePassword)))
        return QString();
    connection.exec(QStringLiteral("begin"));  // one commit, not one per row
    for (const QString& entry : entries) {
        // f.value(4) gives an empty default for four-field folder entries such as "1|a|0|1"
        // instead of indexing past the list. Fields 0 to 3 must be present.
        const QStringList f = entry.split(QLatin1Char('|'));
        connection.exec(
            QStringLiteral("insert into Fav (ClassId, ClassName, RootId, Depth, IsDir, FavUrl, IcoId, "
                           "AddDateTime, FavMd5) values (?, ?, ?, 0, ?, ?, 0, '2020-01-02 03:04:05', '')"),
            QVariantList{f[0].toInt(), f[1], f[2].toInt(), f[3].toInt(), f.value(4)});
    }
    // The path comes back only if the single commit succeeds.
    return connection.exec(QStringLiteral("commit")) ? path : QString();
}

void TestFavoritesBackup::restoreRefusesBrokenFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("random bytes") << "random";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("another key") << "other key";
    QTest::newRow("no key") << "no key";
    QTest::newRow("another Fav shape") << "other shape";
    QTest::newRow("cut at a page boundary") << "cut at page";
    QTest::newRow("one page overwritten") << "page overwritten";
    QTest::newRow("last 100 bytes cut") << "tail cut";
}

// Builds a candidate of the given kind at chosen.db. The restore must refuse it with a reason, and
// the live file must keep its bytes, its one row and no sibling file.
void TestFavoritesBackup::restoreRefusesBrokenFiles()
{
    QFETCH(QString, kind);
    const QString chosen = fx->path(QStringLiteral("chosen.db"));
    if (kind == QLatin1String("random")) {
        // A fixed-seed linear congruential step makes the 12288 bytes of noise the same on every
        // run. The top byte of each 32-bit state becomes one byte.
        QByteArray noise(3 * Block, '\0');
        quint32 state = 12345;
        for (char& c : noise)
            c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
        WriteFileBytes(chosen, noise);
    } else if (kind == QLatin1String("empty")) {
        WriteFileBytes(chosen, QByteArray());
    } else if (kind == QLatin1String("other key") || kind == QLatin1String("no key")) {
        SqlConnection connection;
        // Both kinds get a complete Fav table, so they differ from a real favourites file only in
        // the key: none, or a different one.
        const bool made = kind == QLatin1String("no key")
                              ? connection.createUnencrypted(chosen)
                              : connection.create(chosen, QStringLiteral("another"));
        QVERIFY(made);
        QVERIFY(
            connection.exec(QStringLiteral("create table Fav (ClassId integer, ClassName text, RootId "
                                           "integer, Depth integer, IsDir integer, FavUrl text, IcoId "
                                           "integer, AddDateTime text, FavMd5 text)")));
    } else if (kind == QLatin1String("other shape")) {
        SqlConnection connection;
        QVERIFY(connection.create(chosen, QString::fromLatin1(DatabasePassword)));
        QVERIFY(connection.exec(QStringLiteral("create table Fav (ClassId integer)")));
    } else {
        // The three damage kinds start from a real 400-row database that passes
        // IsFavoritesDatabase, so its refusal afterwards comes from the damage alone.
        QVERIFY(
            !makeDatabase(QStringLiteral("chosen.db"), ManyEntries(QStringLiteral("saved"), 400)).isEmpty());
        QVERIFY(IsFavoritesDatabase(chosen));
        QByteArray bytes = ReadFileBytes(chosen);
        QVERIFY2(bytes.size() >= 16 * Block, "the damaged database must span many pages");
        // Half the file is kept, rounded down to a whole page. A 21-page file of 86016 bytes gives
        // 21 / 2 = 10 pages, so 40960 bytes remain.
        if (kind == QLatin1String("cut at page"))
            bytes.truncate((bytes.size() / Block / 2) * Block);
        else if (kind == QLatin1String("page overwritten"))
            bytes.replace((bytes.size() / Block / 2) * Block, Block, QByteArray(Block, '\x5a'));
        else
            bytes.chop(100);
        WriteFileBytes(chosen, bytes);
    }
    const QByteArray before = ReadFileBytes(fx->dbPath());
    QString why;
    QCOMPARE(RestoreFavoritesFile(chosen, fx->dbPath(), &why), FavoritesRestore::CandidateNotWhole);
    QVERIFY(!why.isEmpty());
    QCOMPARE(ReadFileBytes(fx->dbPath()), before);
    QCOMPARE(fx->rows(QStringLiteral("select ClassName from Fav")), QStringList{"current"});
    // The pattern also matches any name that begins with Favorites.db, such as a temporary or
    // journal file beside it. Only the file itself may remain.
    QCOMPARE(QDir(fx->app.folder()).entryList({"Favorites.db*"}), QStringList{"Favorites.db"});
}

void TestFavoritesBackup::restoreOfWholeFiles_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("valid empty database") << 0;
    QTest::newRow("many pages") << 400;
}

void TestFavoritesBackup::restoreOfWholeFiles()
{
    QFETCH(int, rows);
    const QString chosen =
        makeDatabase(QStringLiteral("chosen.db"), ManyEntries(QStringLiteral("saved"), rows));
    QVERIFY(!chosen.isEmpty());
    QString why;
    QCOMPARE(RestoreFavoritesFile(chosen, fx->dbPath(), &why), FavoritesRestore::Restored);
    QCOMPARE(fx->rows(QStringLiteral("select count(*) from Fav")), QStringList{QString::number(rows)});
    // Restore replaces the live file byte for byte with the candidate.
    QCOMPARE(ReadFileBytes(fx->dbPath()), ReadFileBytes(chosen));
    QCOMPARE(QDir(fx->app.folder()).entryList({"Favorites.db*"}), QStringList{"Favorites.db"});
}

void TestFavoritesBackup::backupOfDamagedFileKeepsTheOlderBackup()
{
    const QString older = makeDatabase(QStringLiteral("older.db"), {"1|older|0|0|http://older/"});
    QVERIFY(!older.isEmpty());
    const QByteArray olderBytes = ReadFileBytes(older);
    // The favourites file itself is damaged on disk: its copy cannot read back, so it is no backup.
    const QString damaged = makeDatabase(QStringLiteral("damaged.db"), ManyEntries(QStringLiteral("x"), 400));
    QByteArray bytes = ReadFileBytes(damaged);
    // The middle page is overwritten as in the restore test, so damaged.db still exists but no
    // longer reads back whole.
    bytes.replace((bytes.size() / Block / 2) * Block, Block, QByteArray(Block, '\x5a'));
    WriteFileBytes(damaged, bytes);
    QString why;
    // Backing up the damaged file must fail with a reason and leave the older backup exactly as it
    // was.
    QVERIFY(!BackupFavoritesFile(damaged, older, &why));
    QVERIFY(!why.isEmpty());
    QCOMPARE(ReadFileBytes(older), olderBytes);
    // A healthy source then replaces the older backup completely, with no stray older.db* file
    // left beside it.
    QVERIFY(BackupFavoritesFile(fx->dbPath(), older, &why));
    QCOMPARE(ReadFileBytes(older), ReadFileBytes(fx->dbPath()));
    QCOMPARE(QDir(fx->app.folder()).entryList({"older.db*"}), QStringList{"older.db"});
}

QTEST_GUILESS_MAIN(TestFavoritesBackup)
#include "tst_favorites_backup.moc"
