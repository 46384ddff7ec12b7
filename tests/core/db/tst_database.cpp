// Connections, the static-cursor query and the two routines every database caller goes through.
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/db/Database.h"
#include "core/settings/Conversion.h"
#include "core/system/Messages.h"

namespace {

const QString ConnectError = QStringLiteral("数据库连接出错，请检查配置！");

// Makes an encrypted database file straight through the engine, not through the code under test.
void makeDb(const QString& path, const QByteArray& key, const char* sql)
{
    // SQLITE_OPEN_CREATE makes the file when it is absent, which is how init builds good.db in
    // each fresh temporary folder.
    sqlite3* db = nullptr;
    QCOMPARE(
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    // An empty key skips sqlite3_key, so the file is written as a plain, unencrypted database;
    // connectDatabase builds plain.db this way and expects the connect routine to refuse it.
    if (!key.isEmpty()) {
        QCOMPARE(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The engine leaves error null when the script succeeds, so an empty text is used then; the
    // text is copied before sqlite3_free releases the engine's buffer.
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    // The check comes after close, so a failing script still releases the handle before the test
    // stops.
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// Three rows with ids 1 to 3: Alpha at RootId 0, Beta and Gamma under RootId 1, Data NULL in each;
// many tests count on exactly 3 rows and these names.
const char* const ThreeRows =
    "CREATE TABLE Fav (ClassId INTEGER PRIMARY KEY, ClassName TEXT, RootId INTEGER, Data BLOB);"
    "INSERT INTO Fav VALUES (1, 'Alpha', 0, NULL);"
    "INSERT INTO Fav VALUES (2, 'Beta', 1, NULL);"
    "INSERT INTO Fav VALUES (3, 'Gamma', 1, NULL);";

// One message caught by the handler that init installs: its kind and its text.
struct Shown {
    int kind;
    QString text;
};

}  // namespace

class TestDatabase final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectDatabase_data();
    void connectDatabase();
    void connectReplacesOpenConnection();
    void reconnectClosesTheQueriesOfThatConnection_data();
    void reconnectClosesTheQueriesOfThatConnection();
    void createMakesOnlyNewFiles();

    void runQueryOpen_data();
    void runQueryOpen();
    void runQueryUnknownModeRunsNothing_data();
    void runQueryUnknownModeRunsNothing();
    void runQueryOpenErrorsPropagate_data();
    void runQueryOpenErrorsPropagate();
    void runQueryExec();
    void runQueryExecFailureIsSilent();
    void runQueryDropsPreviousResult();

    void boundTextStaysText_data();
    void boundTextStaysText();
    void namedParameters();
    void forEachRowStreamsInOrder();
    void blobRoundTrip_data();
    void blobRoundTrip();
    void nullAndTypes();

    void positionsRememberAndReturn();
    void locate();

    void twoConnectionsStayApart();

private:
    // Path of the encrypted three-row database that init makes anew for every test function and
    // every data row.
    QString good() const { return dir_->filePath(QStringLiteral("good.db")); }
    // Recreated in init and dropped in cleanup, so changes one test makes to good.db never reach
    // the next.
    std::unique_ptr<QTemporaryDir> dir_;
    // Messages the code under test sent during the current test instead of showing them; cleared
    // in init.
    std::vector<Shown> shown_;
    // The handler in place before init; SetMessageHandler hands it back, and cleanup puts it back.
    MessageHandler previous_;
};

void TestDatabase::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Written with the real password, so ConnectDatabase with DatabasePassword must succeed on it.
    makeDb(good(), DatabasePassword, ThreeRows);
    shown_.clear();
    // The lambda captures this, so messages land in shown_; cleanup restores previous_ so the
    // lambda never outlives the test object.
    previous_ = SetMessageHandler([this](int kind, const QString& text) { shown_.push_back({kind, text}); });
}

void TestDatabase::cleanup()
{
    SetMessageHandler(previous_);
    dir_.reset();
}

void TestDatabase::connectDatabase_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("expected");

    // DatabasePassword is converted with fromLatin1 to the QString that ConnectDatabase takes;
    // only this row is expected to connect.
    QTest::newRow("right password") << "good.db" << QString::fromLatin1(DatabasePassword) << true;
    QTest::newRow("wrong password") << "good.db"
                                    << "mopa7469" << false;
    QTest::newRow("no password") << "good.db" << QString() << false;
    QTest::newRow("missing file") << "missing.db" << QString::fromLatin1(DatabasePassword) << false;
    // garbage.db, empty.db, folder.db and plain.db are built by connectDatabase itself before each
    // row connects.
    QTest::newRow("garbage file") << "garbage.db" << QString::fromLatin1(DatabasePassword) << false;
    QTest::newRow("empty file") << "empty.db" << QString::fromLatin1(DatabasePassword) << false;
    QTest::newRow("folder") << "folder.db" << QString::fromLatin1(DatabasePassword) << false;
    QTest::newRow("plain unencrypted database")
        << "plain.db" << QString::fromLatin1(DatabasePassword) << false;
}

void TestDatabase::connectDatabase()
{
    QFETCH(QString, file);
    QFETCH(QString, password);
    QFETCH(bool, expected);

    // The decoys are rebuilt for every row, because init gives each row a new folder: 8192 copies
    // of one byte value that form no database, a zero-length file, a directory under a file name,
    // and an unencrypted copy of the three rows.
    QFile garbage(dir_->filePath(QStringLiteral("garbage.db")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, '\x5a'));
    garbage.close();
    QFile empty(dir_->filePath(QStringLiteral("empty.db")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.db")));
    makeDb(dir_->filePath(QStringLiteral("plain.db")), QByteArray(), ThreeRows);

    SqlConnection connection;
    const QString path = dir_->filePath(file);
    // Both the returned flag and the connection's own state must match the row's expectation.
    QCOMPARE(ConnectDatabase(connection, path, password), expected);
    QCOMPARE(connection.isOpen(), expected);
    if (expected) {
        QVERIFY(shown_.empty());
    } else {
        // A failure shows exactly one message, of kind 3, with ConnectError as its text, and
        // leaves the connection with no file path.
        QCOMPARE(shown_.size(), size_t(1));
        QCOMPARE(shown_.front().kind, 3);
        QCOMPARE(shown_.front().text, ConnectError);
        QCOMPARE(connection.filePath(), QString());
    }
    // A missing or refused file must never have been turned into a database by the attempt.
    if (file == QLatin1String("missing.db")) {
        QVERIFY(!QFile::exists(path));
    }
    if (file == QLatin1String("empty.db")) {
        // The refused attempt must not have written anything into the zero-length file.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // The same connection then opens a correct file.
    shown_.clear();
    // Reusing the same SqlConnection after a failure shows a failed attempt leaves it able to
    // connect again.
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    QVERIFY(connection.isOpen());
    QVERIFY(shown_.empty());
    SqlQuery query(connection);
    // count(*) is aliased n so it can be read by field name; ThreeRows gives 3.
    QVERIFY(RunQuery(query, QStringLiteral("select count(*) as n from Fav"), QStringLiteral("Open")));
    QCOMPARE(query.integer(QStringLiteral("n")), 3);
}

void TestDatabase::connectReplacesOpenConnection()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // A live result on the connection, so the reconnect below has something to close.
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav"), QStringLiteral("Open")));

    // A failed reconnect leaves nothing of the old connection behind.
    QVERIFY(!ConnectDatabase(connection, dir_->filePath(QStringLiteral("missing.db")),
                             QString::fromLatin1(DatabasePassword)));
    // After the failed reconnect the connection is closed and one message was shown.
    QVERIFY(!connection.isOpen());
    QCOMPARE(shown_.size(), size_t(1));
    // The old query can no longer run: open throws NimboError instead of returning false.
    QVERIFY_THROWS_EXCEPTION(NimboError, query.open(QStringLiteral("select * from Fav")));
}

void TestDatabase::reconnectClosesTheQueriesOfThatConnection_data()
{
    // Rows: reconnect to another file, to the same file again, or to a file that is not there.
    QTest::addColumn<QString>("next");  // the file the connection is connected to next
    QTest::addColumn<bool>("connects");
    QTest::newRow("another database") << "other.db" << true;
    QTest::newRow("the same database again") << "good.db" << true;
    QTest::newRow("a file that is missing") << "missing.db" << false;
}

void TestDatabase::reconnectClosesTheQueriesOfThatConnection()
{
    QFETCH(QString, next);
    QFETCH(bool, connects);
    // other.db holds one row, id 7, so the row count after reconnecting tells which file the query
    // reads.
    makeDb(dir_->filePath(QStringLiteral("other.db")), DatabasePassword,
           "CREATE TABLE Fav (ClassId INTEGER PRIMARY KEY, ClassName TEXT);"
           "INSERT INTO Fav VALUES (7, 'Other');");

    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav order by ClassId"), QStringLiteral("Open")));
    // Moves off the first row so the query holds a position when its connection is replaced.
    query.next();
    // A query over another connection keeps its rows.
    SqlConnection otherConnection;
    // A second connection to the very same good.db, which the reconnect of the first must not
    // touch.
    QVERIFY(ConnectDatabase(otherConnection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery otherQuery(otherConnection);
    QVERIFY(
        RunQuery(otherQuery, QStringLiteral("select * from Fav order by ClassId"), QStringLiteral("Open")));

    // Whether the reconnect succeeds or fails, the query bound to connection must lose its result.
    QCOMPARE(ConnectDatabase(connection, dir_->filePath(next), QString::fromLatin1(DatabasePassword)),
             connects);
    // The closed query is inactive, has no rows, reports eof, yields an invalid value and lists no
    // fields.
    QVERIFY(!query.isActive());
    QCOMPARE(query.recordCount(), 0);
    QVERIFY(query.eof());
    QVERIFY(!query.value(QStringLiteral("ClassName")).isValid());
    QVERIFY(query.fieldNames().isEmpty());
    QVERIFY(otherQuery.isActive());
    // otherQuery still sits on its first row, Alpha, id 1 in ClassId order.
    QCOMPARE(otherQuery.text(QStringLiteral("ClassName")), QStringLiteral("Alpha"));

    if (connects) {
        // The query reads the new connection's rows only.
        QVERIFY(RunQuery(query, QStringLiteral("select * from Fav"), QStringLiteral("Open")));
        // other.db gives 1 row; good.db reopened gives its 3.
        QCOMPARE(query.recordCount(), next == QLatin1String("other.db") ? 1 : 3);
    }
}

void TestDatabase::createMakesOnlyNewFiles()
{
    const QString fresh = dir_->filePath(QStringLiteral("fresh.db"));
    {
        SqlConnection connection;
        // The file is created under a key other than DatabasePassword, so the two opens below show
        // the given key is the one used.
        QVERIFY(connection.create(fresh, QStringLiteral("secret")));
        QVERIFY(connection.exec(QStringLiteral("create table T (a INTEGER)")));
    }
    SqlConnection connection;
    QVERIFY(!connection.open(fresh, QString::fromLatin1(DatabasePassword)));
    QVERIFY(connection.open(fresh, QStringLiteral("secret")));

    // An existing file is never replaced or reused.
    const QByteArray before = [&] {
        QFile f(good());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QString error;
    // create on an existing path must fail, fill error and leave the connection closed.
    QVERIFY(!connection.create(good(), QString::fromLatin1(DatabasePassword), &error));
    QVERIFY(!connection.isOpen());
    QVERIFY(!error.isEmpty());
    QFile after(good());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
    // create reports through its error argument only, never through the message handler.
    QVERIFY(shown_.empty());
}

// Rows: the statement, what RunQuery returns, the row count, and ClassName of the current row
// right after opening.
void TestDatabase::runQueryOpen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstName");

    // No match: the statement is valid, yet RunQuery returns false because no row came back.
    QTest::newRow("no row") << "select * from Fav where ClassId = 42" << false << 0 << QString();
    QTest::newRow("one row") << "select * from Fav where ClassId = 2" << true << 1 << "Beta";
    // Descending order gives 3 rows with the cursor on the first, Gamma (id 3).
    QTest::newRow("three rows, first current")
        << "select * from Fav order by ClassId desc" << true << 3 << "Gamma";
    // Beta and Gamma have RootId 1; ordered by id, limit 1 keeps Beta.
    QTest::newRow("limit replaces top 1")
        << "select * from Fav where RootId = 1 order by ClassId limit 1" << true << 1 << "Beta";
    // Ids 1 and 3 give 2 rows, the first Alpha.
    QTest::newRow("in-list") << "select * from Fav where ClassId in (1, 3) order by ClassId" << true << 2
                             << "Alpha";
}

void TestDatabase::runQueryOpen()
{
    QFETCH(QString, sql);
    QFETCH(bool, expected);
    QFETCH(int, rows);
    QFETCH(QString, firstName);

    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // In Open mode the return value tells whether any row came back, not whether the statement
    // ran.
    QCOMPARE(RunQuery(query, sql, QStringLiteral("Open")), expected);
    // The empty result stays open: the caller may still ask for its size.
    QVERIFY(query.isActive());
    QCOMPARE(query.recordCount(), rows);
    // eof is true only for the empty result.
    QCOMPARE(query.eof(), rows == 0);
    // On the empty result text() yields an empty QString, matching the row's QString().
    QCOMPARE(query.text(QStringLiteral("ClassName")), firstName);
    QVERIFY(shown_.empty());
}

// Each row differs from "Open" or "Exec" only by case, by being empty, or by a trailing blank;
// only the exact words select a mode.
void TestDatabase::runQueryUnknownModeRunsNothing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("open in lower case") << "open";
    QTest::newRow("exec in lower case") << "exec";
    QTest::newRow("OPEN in upper case") << "OPEN";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing blank") << "Exec ";
}

void TestDatabase::runQueryUnknownModeRunsNothing()
{
    QFETCH(QString, mode);
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // An active result first, so the test can see that an unknown mode drops it.
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav"), QStringLiteral("Open")));

    // With an unknown mode the insert is not run, false comes back and the earlier result is
    // closed.
    QVERIFY(!RunQuery(query, QStringLiteral("insert into Fav (ClassId, ClassName) values (9, 'new')"), mode));
    QVERIFY(!query.isActive());
    QVERIFY(RunQuery(query, QStringLiteral("select count(*) as n from Fav"), QStringLiteral("Open")));
    // Still 3: the insert of id 9 never reached the table.
    QCOMPARE(query.integer(QStringLiteral("n")), 3);
}

void TestDatabase::runQueryOpenErrorsPropagate_data()
{
    // With connected false the query is bound to a connection that was never opened.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("sql");
    QTest::newRow("bad SQL") << true << "select * from Fav where";
    QTest::newRow("no such table") << true << "select * from Nowhere";
    // TOP is not SQLite syntax, so the statement fails to prepare.
    QTest::newRow("Jet dialect") << true << "select top 1 * from Fav";
    // Two statements in one text are refused in Open mode as well.
    QTest::newRow("two statements") << true << "select * from Fav; select * from Fav";
    QTest::newRow("closed connection") << false << "select * from Fav";
}

void TestDatabase::runQueryOpenErrorsPropagate()
{
    QFETCH(bool, connected);
    QFETCH(QString, sql);
    SqlConnection connection;
    if (connected) {
        QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    }
    SqlQuery query(connection);
    // Open-mode failures are thrown as NimboError rather than returned; afterwards the query is
    // inactive, lastError is filled and no message was shown.
    QVERIFY_THROWS_EXCEPTION(NimboError, RunQuery(query, sql, QStringLiteral("Open")));
    QVERIFY(!query.isActive());
    QVERIFY(!query.lastError().isEmpty());
    QVERIFY(shown_.empty());
}

void TestDatabase::runQueryExec()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // Exec returns true on success and leaves the query with no result.
    QVERIFY(RunQuery(query, QStringLiteral("update Fav set RootId = 7 where ClassId = 1"),
                     QStringLiteral("Exec")));
    QVERIFY(!query.isActive());
    QVERIFY(RunQuery(query, QStringLiteral("delete from Fav where ClassId = 3"), QStringLiteral("Exec")));

    // The change is in the file, seen by a second connection (another program).
    SqlConnection other;
    // A separate connection to the same file sees the update and the delete, so Exec changes are
    // already in the file.
    QVERIFY(ConnectDatabase(other, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery check(other);
    QVERIFY(RunQuery(check, QStringLiteral("select * from Fav order by ClassId"), QStringLiteral("Open")));
    // 3 rows less the deleted id 3 leaves 2; the first by id is 1, whose RootId was set to 7.
    QCOMPARE(check.recordCount(), 2);
    QCOMPARE(check.integer(QStringLiteral("RootId")), 7);
}

void TestDatabase::runQueryExecFailureIsSilent()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // An active result first, to see the failing Exec drop it.
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav"), QStringLiteral("Open")));

    // Id 1 already exists, so the insert breaks the primary key; Exec mode returns false instead
    // of throwing.
    QVERIFY(!RunQuery(query, QStringLiteral("insert into Fav (ClassId, ClassName) values (1, 'twice')"),
                      QStringLiteral("Exec")));
    QVERIFY(!query.isActive());
    QCOMPARE(query.recordCount(), 0);
    // lastError keeps the engine's text, which names the UNIQUE constraint.
    QVERIFY(query.lastError().contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive));
    QVERIFY(!RunQuery(query, QStringLiteral("not a statement"), QStringLiteral("Exec")));
    // Two statements in one text: refused as a whole, not half run.
    QVERIFY(!RunQuery(query, QStringLiteral("delete from Fav where ClassId = 2; delete from Fav"),
                      QStringLiteral("Exec")));
    // One statement with a trailing semicolon is accepted, and matching no row still counts as
    // success.
    QVERIFY(RunQuery(query, QStringLiteral("delete from Fav where ClassId = 42;"), QStringLiteral("Exec")));
    QVERIFY(shown_.empty());

    SqlConnection closed;
    SqlQuery onClosed(closed);
    // Exec on a never-opened connection also just returns false, with no message.
    QVERIFY(!RunQuery(onClosed, QStringLiteral("delete from Fav"), QStringLiteral("Exec")));
    QVERIFY(shown_.empty());

    // Nothing of the failed statements reached the table.
    QVERIFY(RunQuery(query, QStringLiteral("select count(*) as n from Fav"), QStringLiteral("Open")));
    QCOMPARE(query.integer(QStringLiteral("n")), 3);
    QVERIFY(RunQuery(query, QStringLiteral("select ClassName from Fav where ClassId = 1"),
                     QStringLiteral("Open")));
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("Alpha"));
}

void TestDatabase::runQueryDropsPreviousResult()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav"), QStringLiteral("Open")));
    // The empty result for id 0 replaces the three-row result rather than leaving it readable.
    QVERIFY(!RunQuery(query, QStringLiteral("select * from Fav where ClassId = 0"), QStringLiteral("Open")));
    QCOMPARE(query.recordCount(), 0);
    QVERIFY(!query.value(QStringLiteral("ClassName")).isValid());
    // An unknown mode such as "Nope" closes the query entirely.
    QVERIFY(!RunQuery(query, QStringLiteral("select * from Fav"), QStringLiteral("Nope")));
    QVERIFY(!query.isActive());
    QCOMPARE(query.recordCount(), 0);
}

void TestDatabase::boundTextStaysText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << "O'Reilly";
    QTest::newRow("statement inside") << "x'); DROP TABLE Fav; --";
    // ?1 and :name inside a bound value must stay literal text, never be taken as placeholders.
    QTest::newRow("double quotes and percent") << "\"50%\" of ?1 :name";
    QTest::newRow("Chinese") << "收藏夹 新建文件夹";
    QTest::newRow("empty") << "";
}

void TestDatabase::boundTextStaysText()
{
    QFETCH(QString, name);
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // The QVariantList fills the ? placeholders in order; id 10 is new.
    QVERIFY(RunQuery(query, QStringLiteral("insert into Fav (ClassId, ClassName, RootId) values (?, ?, ?)"),
                     QStringLiteral("Exec"), QVariantList{10, name, 0}));
    // Looking the row up by the same bound text finds exactly one row, so the text came back
    // unchanged.
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav where ClassName = ?"), QStringLiteral("Open"),
                     QVariantList{name}));
    QCOMPARE(query.recordCount(), 1);
    QCOMPARE(query.integer(QStringLiteral("ClassId")), 10);
    QCOMPARE(query.text(QStringLiteral("ClassName")), name);
    // The empty text is stored as text, not as NULL.
    QVERIFY(query.value(QStringLiteral("ClassName")).isValid());
    QVERIFY(RunQuery(query, QStringLiteral("select count(*) as n from Fav"), QStringLiteral("Open")));
    // 3 original rows plus 1 inserted gives 4, so the statement-like text ran nothing of its own.
    QCOMPARE(query.integer(QStringLiteral("n")), 4);
}

void TestDatabase::namedParameters()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    const QString insert =
        QStringLiteral("insert into Fav (ClassId, ClassName, RootId) values (:id, :name, :root)");
    // Map keys are accepted with or without the leading colon, as id and :name show.
    QVERIFY(query.exec(insert, QVariantMap{{QStringLiteral("id"), 20},
                                           {QStringLiteral(":name"), QStringLiteral("O'Reilly")},
                                           {QStringLiteral("root"), 3}}));
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav where ClassId = 20"), QStringLiteral("Open")));
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("O'Reilly"));
    QCOMPARE(query.integer(QStringLiteral("RootId")), 3);

    // A name the statement does not have, or a count that does not match, is refused before anything runs.
    QVERIFY(
        !query.exec(insert, QVariantMap{{QStringLiteral("id"), 21}, {QStringLiteral("nmae"), QString()}}));
    // One ? with two values is a count mismatch and is refused.
    QVERIFY(!query.exec(QStringLiteral("delete from Fav where ClassId = ?"), QVariantList{1, 2}));
    QVERIFY(RunQuery(query, QStringLiteral("select count(*) as n from Fav"), QStringLiteral("Open")));
    // Still 4: the 3 originals plus id 20; neither refused call inserted or deleted anything.
    QCOMPARE(query.integer(QStringLiteral("n")), 4);
}

// Rows handed over one by one, in the statement's order, with bound values; a bad statement says why.
void TestDatabase::forEachRowStreamsInOrder()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    QStringList seen;
    QString error;
    // ForEachRow works on the connection with no SqlQuery and passes each row as a QVariantList in
    // column order; the bound 2 keeps ids 3 and 2, newest first.
    QVERIFY(ForEachRow(
        connection,
        QStringLiteral("select ClassId, ClassName from Fav where ClassId >= ? order by ClassId desc"),
        [&seen](const QVariantList& row) {
            seen << row[0].toString() + QLatin1Char('|') + row[1].toString();
        },
        &error, QVariantList{2}));
    // error stays empty on success; its text is printed if not.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(seen, (QStringList{QStringLiteral("3|Gamma"), QStringLiteral("2|Beta")}));
    seen.clear();
    // On a bad statement ForEachRow returns false, fills error with a message naming the table,
    // and never calls the callback.
    QVERIFY(!ForEachRow(
        connection, QStringLiteral("select nothing from Nowhere"),
        [&seen](const QVariantList&) { seen << "row"; }, &error));
    QVERIFY(error.contains(QStringLiteral("Nowhere")));
    QVERIFY(seen.isEmpty());
}

void TestDatabase::blobRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray all;
    // Every byte value from 0 to 255, once each, in order.
    for (int i = 0; i < 256; ++i) {
        all.append(char(i));
    }
    QTest::newRow("every byte value") << all;
    // The length 7 is given so the literal is not cut at its first zero byte.
    QTest::newRow("zeros inside") << QByteArray("BM\0\0\0\x36\0", 7);
    QTest::newRow("large") << QByteArray(300000, '\xff');
    // The empty row still expects typeof blob, so an empty byte array must not be stored as NULL.
    QTest::newRow("empty") << QByteArray("");
}

void TestDatabase::blobRoundTrip()
{
    QFETCH(QByteArray, bytes);
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // A QByteArray bound value must be stored with the blob type, which typeof checks below.
    QVERIFY(RunQuery(query, QStringLiteral("update Fav set Data = ? where ClassId = 2"),
                     QStringLiteral("Exec"), QVariantList{bytes}));
    QVERIFY(RunQuery(query, QStringLiteral("select Data, typeof(Data) as t from Fav where ClassId = 2"),
                     QStringLiteral("Open")));
    QCOMPARE(query.text(QStringLiteral("t")), QStringLiteral("blob"));
    QCOMPARE(query.blob(QStringLiteral("Data")), bytes);
}

void TestDatabase::nullAndTypes()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // 1 << 40 is 1099511627776, beyond 32 bits, so the id must be bound and read back as a 64-bit
    // integer; QVariant() binds NULL and true binds as integer 1.
    QVERIFY(RunQuery(query, QStringLiteral("insert into Fav values (?, ?, ?, ?)"), QStringLiteral("Exec"),
                     QVariantList{qlonglong(1) << 40, QVariant(), 2.5, true}));
    QVERIFY(
        RunQuery(query,
                 QStringLiteral("select ClassId, ClassName, RootId, Data, typeof(ClassName) as t from Fav "
                                "where ClassId = ?"),
                 QStringLiteral("Open"), QVariantList{qlonglong(1) << 40}));
    QCOMPARE(query.integer(QStringLiteral("classid")), qlonglong(1) << 40);  // field names ignore case
    QCOMPARE(query.text(QStringLiteral("t")), QStringLiteral("null"));
    // NULL reads as an invalid QVariant, while text() turns it into an empty QString.
    QVERIFY(!query.value(QStringLiteral("ClassName")).isValid());
    QCOMPARE(query.text(QStringLiteral("ClassName")), QString());
    // 2.5 stays a real in the INTEGER column, because SQLite converts a real there only when no
    // fraction is lost.
    QCOMPARE(query.value(QStringLiteral("RootId")).toDouble(), 2.5);
    QCOMPARE(query.integer(QStringLiteral("Data")), 1);
    QVERIFY(!query.value(QStringLiteral("NoSuchField")).isValid());
    // fieldNames keeps the statement's spelling and order, alias t included.
    QCOMPARE(query.fieldNames(), (QStringList{"ClassId", "ClassName", "RootId", "Data", "t"}));
}

void TestDatabase::positionsRememberAndReturn()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav order by ClassId"), QStringLiteral("Open")));
    // After one next the cursor is on the second row, Beta, and position() records it.
    query.next();
    const int remembered = query.position();
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("Beta"));

    // Walking to the end (as a nested listing does) and returning.
    QStringList seen;
    for (query.first(); !query.eof(); query.next()) {
        seen << query.text(QStringLiteral("ClassName"));
    }
    QCOMPARE(seen, (QStringList{"Alpha", "Beta", "Gamma"}));
    // Calling next at eof must not move or fail.
    query.next();  // past the end stays at the end
    QVERIFY(query.eof());
    QVERIFY(!query.value(QStringLiteral("ClassName")).isValid());
    // Returning to the remembered position gives Beta again.
    query.setPosition(remembered);
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("Beta"));
    // A position past the end gives eof; a negative one is expected to land on the first row,
    // Alpha.
    query.setPosition(99);
    QVERIFY(query.eof());
    query.setPosition(-5);
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("Alpha"));

    // The rows were all read on open: changes made meanwhile do not show in the held result.
    QVERIFY(connection.exec(QStringLiteral("delete from Fav")));
    // Still 3 rows after every row was deleted; position 2 is the third row, Gamma, so positions
    // count from 0.
    QCOMPARE(query.recordCount(), 3);
    query.setPosition(2);
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("Gamma"));
}

void TestDatabase::locate()
{
    SqlConnection connection;
    QVERIFY(ConnectDatabase(connection, good(), QString::fromLatin1(DatabasePassword)));
    SqlQuery query(connection);
    // Lower-case beta with id 4 sits beside Beta with id 2, telling an exact match from one that
    // ignores case.
    QVERIFY(connection.exec(QStringLiteral("insert into Fav values (4, 'beta', 0, NULL)")));
    QVERIFY(RunQuery(query, QStringLiteral("select * from Fav order by ClassId"), QStringLiteral("Open")));

    QVERIFY(query.locate(QStringLiteral("ClassName"), QStringLiteral("beta")));  // text compared exactly
    QCOMPARE(query.integer(QStringLiteral("ClassId")), 4);
    QVERIFY(query.locate(QStringLiteral("ClassId"), 3));  // numbers by their value
    QCOMPARE(query.text(QStringLiteral("ClassName")), QStringLiteral("Gamma"));
    QVERIFY(query.locate(QStringLiteral("RootId"), 1));  // the first match from the top
    // Ids 2 and 3 both have RootId 1; the cursor was on 3 after the previous locate, yet 2 is
    // found.
    QCOMPARE(query.integer(QStringLiteral("ClassId")), 2);

    // Position 3 is the fourth row, id 4, set before the failing searches.
    query.setPosition(3);
    QVERIFY(!query.locate(QStringLiteral("ClassName"), QStringLiteral("Delta")));
    QVERIFY(!query.locate(QStringLiteral("NoSuchField"), QStringLiteral("Alpha")));
    QVERIFY(!query.locate(QStringLiteral("Data"), QString()));  // NULL is no text
    // Failed searches leave the cursor where it was.
    QCOMPARE(query.position(), 3);
}

void TestDatabase::twoConnectionsStayApart()
{
    // app.db has a DBClass table with one row, id 21, nFlag 2.
    makeDb(dir_->filePath(QStringLiteral("app.db")), DatabasePassword,
           "CREATE TABLE DBClass (ClassId INTEGER PRIMARY KEY, ClassName TEXT, nFlag INTEGER, sUrl TEXT);"
           "INSERT INTO DBClass VALUES (21, '实用工具', 2, '');");
    // Favorites.db and App.db, each on a connection of its own as the program holds them.
    SqlConnection favorites;
    SqlConnection apps;
    // Queries are made before their connections open and stay bound to them; connection() returns
    // the very object each was given.
    SqlQuery favoritesQuery(favorites);
    SqlQuery appsQuery(apps);
    QVERIFY(ConnectDatabase(favorites, good(), QString::fromLatin1(DatabasePassword)));
    QVERIFY(ConnectDatabase(apps, dir_->filePath(QStringLiteral("app.db")),
                            QString::fromLatin1(DatabasePassword)));
    QCOMPARE(&favoritesQuery.connection(), &favorites);
    QCOMPARE(&appsQuery.connection(), &apps);
    QVERIFY(RunQuery(favoritesQuery, QStringLiteral("select * from Fav"), QStringLiteral("Open")));
    QVERIFY(RunQuery(appsQuery, QStringLiteral("select * from DBClass where nFlag = 2 order by ClassId"),
                     QStringLiteral("Open")));
    QCOMPARE(appsQuery.text(QStringLiteral("ClassName")), QStringLiteral("实用工具"));
    QCOMPARE(favoritesQuery.recordCount(), 3);  // the other query's result is untouched

    // Closing one connection (the favourites backup does) leaves the other working.
    favorites.close();
    // Closing favorites makes its query inactive.
    QVERIFY(!favoritesQuery.isActive());
    // The query on the other connection still runs.
    QVERIFY(RunQuery(appsQuery, QStringLiteral("select * from DBClass"), QStringLiteral("Open")));
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
