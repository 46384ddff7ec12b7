#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
class SqlQuery;

// Values bound to a statement: positional ("?") as a list, or named (":name") as a map.
// A value never becomes part of the SQL text.
using SqlParams = QVariant;  // QVariantList or QVariantMap; an invalid QVariant binds nothing

// One SQLCipher connection (the stand-in for an ADO connection). Owns the sqlite3 handle.
class SqlConnection final {
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens the file with the key and proves the key by reading the schema. On failure the connection stays
    // closed and error (when given) says why. A missing file is a failure, never created.
    // An empty file (a broken copy) is refused too, although the engine would take it as an empty database.
    bool open(const QString& filePath, const QString& password, QString* error = nullptr);
    // Makes a new database file encrypted with the password; refuses a path that exists. For the tools that
    // build the shipped files; the programs themselves only open.
    bool create(const QString& filePath, const QString& password, QString* error = nullptr);
    // A plain SQLite file of another program (a browser's history and bookmarks), opened without any key.
    // Read-write, so a write-ahead log lying beside the file is taken in; never created.
    bool openUnencrypted(const QString& filePath, QString* error = nullptr);
    // Makes a new plain SQLite file; refuses a path that exists. For tests that build such files.
    bool createUnencrypted(const QString& filePath, QString* error = nullptr);
    // Also closes every query over this connection: no rows of one opening survive into the next.
    void close();
    bool isOpen() const;
    QString filePath() const;

    // Runs one statement that returns no rows. False on failure, with the engine's message in error.
    bool exec(const QString& sql, const SqlParams& params = {}, QString* error = nullptr);

    sqlite3* handle() const;

private:
    friend class SqlQuery;
    // A null password opens without a key.
    bool openWithKey(const QString& filePath, const QString* password, int flags, QString* error);

    sqlite3* db_ = nullptr;
    QString path_;
    std::vector<SqlQuery*> queries_;  // the live queries over this connection, told when it closes
};

// A query over one connection whose rows are held as a static cursor once opened. Closing or reopening the
// connection closes the query.
class SqlQuery final {
public:
    explicit SqlQuery(SqlConnection& connection);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    // Runs a statement and keeps all its rows; positioned on the first (eof() when none).
    // Throws NimboError on bad SQL or a closed connection.
    void open(const QString& sql, const SqlParams& params = {});
    // Runs a statement that returns no rows; false on any failure (the message in lastError()).
    bool exec(const QString& sql, const SqlParams& params = {});
    void close();  // drops the rows
    bool isActive() const;

    int recordCount() const;
    void first();
    void next();
    bool eof() const;
    int position() const;            // remember ...
    void setPosition(int position);  // ... and return
    // Moves to the first row whose field equals value (text compared exactly); false leaves the position.
    bool locate(const QString& field, const QVariant& value);

    // Fields are found without regard to case. Invalid when there is no current row, no such field, or the
    // stored value is NULL (text() then gives "", integer() 0).
    QVariant value(const QString& field) const;
    QString text(const QString& field) const;
    qint64 integer(const QString& field) const;
    QByteArray blob(const QString& field) const;
    QStringList fieldNames() const;

    QString lastError() const;
    SqlConnection& connection() const;

private:
    friend class SqlConnection;
    int fieldIndex(const QString& field) const;

    SqlConnection* connection_;  // null once the connection is gone
    QStringList fields_;
    std::vector<QVariantList> rows_;
    int pos_ = 0;
    bool active_ = false;
    QString lastError_;
};

// Runs a statement and hands each row to visit as it is read, its fields in the statement's order, without
// keeping the rows: for reading tens of thousands of rows once. False on failure, with the engine's message
// in error (rows visited before the failure stay visited).
bool ForEachRow(SqlConnection& connection, const QString& sql,
                const std::function<void(const QVariantList& row)>& visit, QString* error = nullptr,
                const SqlParams& params = {});

// The password of both database files.
extern const char* const DatabasePassword;

// Closes the connection, opens the file with the password and proves the key. On any failure shows
// ShowMsg(3, "数据库连接出错，请检查配置！") and returns false with the connection closed.
bool ConnectDatabase(SqlConnection& connection, const QString& filePath, const QString& password);

// mode "Open" (exact case): open; true when at least one row, positioned on the first. Errors propagate.
// mode "Exec": execute; true on success, false on any failure without a message; closed afterwards.
// Any other mode: false, nothing runs.
bool RunQuery(SqlQuery& query, const QString& sql, const QString& mode, const SqlParams& params = {});
