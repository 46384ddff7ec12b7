/*
 * Wraps SQLite in a connection and query pair. SqlConnection opens or creates a file, optionally
 * keyed, and proves the file is readable by reading sqlite_master before it counts as open. Each
 * SqlQuery registers with its connection, runs one statement, copies every result row into memory
 * and then offers a cursor over those rows; closing the connection empties all its queries and
 * destroying it detaches them. The local helpers prepare exactly one statement, bind parameters by
 * name or by position and turn columns into QVariant values. ForEachRow streams rows without
 * storing them, while ConnectDatabase and RunQuery add a user notice and a mode string on top.
 */
#include "core/db/Database.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QMetaType>

#include <algorithm>

#include "core/settings/Conversion.h"
#include "core/system/Messages.h"

const char* const DatabasePassword = "mopa7468";

namespace {

// Other programs (a second copy, a backup tool) may hold the file for a moment.
constexpr int BusyTimeoutMs = 5000;

// With no connection there is no engine to ask, so a fixed text is returned instead.
QString engineMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no database connection");
}

// Finalizes a prepared statement on every way out.
class Statement final {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // out() gives sqlite3_prepare_v2 the slot to fill; the destructor finalizes whatever was
    // stored, and finalizing a null statement does nothing in SQLite.
    sqlite3_stmt** out() { return &stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Returns the SQLite code of the bind. Integer types, bool and char go through toLongLong, so true
// binds 1; double and float bind as REAL, byte arrays as BLOB, and any other type as the UTF-8 of
// its toString text.
int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    // Invalid and null variants alike bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        return sqlite3_bind_null(stmt, index);
    }
    switch (value.metaType().id()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return sqlite3_bind_int64(stmt, index, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(stmt, index, value.toDouble());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // An empty array is bound as a zero-length blob, so the column holds an empty BLOB and
            // not NULL.
            if (bytes.isEmpty()) {
                return sqlite3_bind_zeroblob(stmt, index, 0);
            }
            return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        default: {
            // A null data pointer would bind NULL; the empty text must stay the empty text.
            const QByteArray utf8 = value.toString().toUtf8();
            return sqlite3_bind_text(stmt, index, utf8.isEmpty() ? "" : utf8.constData(), int(utf8.size()),
                                     SQLITE_TRANSIENT);
        }
    }
}

// An invalid params (the default {}) binds nothing and succeeds. A QVariantMap binds by name;
// anything else is read through toList and bound by position, and the count must match exactly:
// two values for a statement with three ? placeholders fails with "2 values given for 3
// parameters".
bool bindParams(sqlite3* db, sqlite3_stmt* stmt, const SqlParams& params, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (!params.isValid()) {
        return true;
    }
    if (params.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap map = params.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            QString name = it.key();
            // A key without a prefix gets ':', so the key "id" binds :id; a statement written with
            // @id or $id needs its key spelled with that prefix.
            if (!name.startsWith(QLatin1Char(':')) && !name.startsWith(QLatin1Char('@')) &&
                !name.startsWith(QLatin1Char('$'))) {
                name.prepend(QLatin1Char(':'));
            }
            const int index = sqlite3_bind_parameter_index(stmt, name.toUtf8().constData());
            // Index 0 means the statement has no parameter of that name, and the key is reported
            // rather than skipped; parameters the map leaves out stay unbound, which SQLite reads
            // as NULL.
            if (index == 0) {
                return fail(QStringLiteral("unknown parameter %1").arg(name));
            }
            if (bindValue(stmt, index, it.value()) != SQLITE_OK) {
                return fail(engineMessage(db));
            }
        }
        return true;
    }
    const QVariantList list = params.toList();
    if (list.size() != sqlite3_bind_parameter_count(stmt)) {
        return fail(QStringLiteral("%1 values given for %2 parameters")
                        .arg(list.size())
                        .arg(sqlite3_bind_parameter_count(stmt)));
    }
    for (int i = 0; i < list.size(); ++i) {
        if (bindValue(stmt, i + 1, list.at(i)) != SQLITE_OK) {
            return fail(engineMessage(db));
        }
    }
    return true;
}

// Compiles sql into stmt and binds params. Fails with no connection, on a compile error, on text
// holding no statement, or when anything other than blanks and semicolons follows the first
// statement; a statement already compiled is finalized by stmt's destructor.
bool prepare(sqlite3* db, const QString& sql, const SqlParams& params, Statement& stmt, QString* error)
{
    if (!db) {
        if (error) {
            *error = engineMessage(db);
        }
        return false;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), stmt.out(), &tail) != SQLITE_OK) {
        if (error) {
            *error = engineMessage(db);
        }
        return false;
    }
    if (!stmt.get()) {  // only blanks or a comment
        if (error) {
            *error = QStringLiteral("empty statement");
        }
        return false;
    }
    // The engine compiles the first statement only; a second one would be dropped without a word.
    QByteArray rest = QByteArray(tail, int(utf8.constData() + utf8.size() - tail)).trimmed();
    while (rest.startsWith(';')) {
        rest = rest.mid(1).trimmed();
    }
    if (!rest.isEmpty()) {
        if (error) {
            *error = QStringLiteral("more than one statement");
        }
        return false;
    }
    return bindParams(db, stmt.get(), params, error);
}

// NULL and any unlisted type come back as an invalid QVariant, which locate skips and text reads
// as "".
QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, column));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                  sqlite3_column_bytes(stmt, column)));
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(stmt, column);
            return QVariant(QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt, column)));
        }
        default:
            return QVariant();
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

SqlConnection::SqlConnection() = default;

SqlConnection::~SqlConnection()
{
    // close empties every registered query before the handle goes.
    close();
    // A query that outlives its connection fails from now on instead of reaching a dead object.
    for (SqlQuery* query : queries_) {
        query->connection_ = nullptr;
    }
}

// A missing file and a zero-length file are both refused, since SQLite would open an empty file as
// a fresh, empty database.
bool SqlConnection::open(const QString& filePath, const QString& password, QString* error)
{
    close();
    const QFileInfo file(filePath);
    // A missing file is a broken installation, never a new empty database.
    if (!file.isFile()) {
        if (error) {
            *error = QStringLiteral("no such file: %1").arg(filePath);
        }
        return false;
    }
    if (file.size() == 0) {
        if (error) {
            *error = QStringLiteral("empty file: %1").arg(filePath);
        }
        return false;
    }
    return openWithKey(filePath, &password, SQLITE_OPEN_READWRITE, error);
}

// An existing path is refused, so create never keys or writes into a file that is already there.
bool SqlConnection::create(const QString& filePath, const QString& password, QString* error)
{
    close();
    if (QFileInfo::exists(filePath)) {
        if (error) {
            *error = QStringLiteral("file exists: %1").arg(filePath);
        }
        return false;
    }
    return openWithKey(filePath, &password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

// Only a missing file is checked here, so a zero-length file opens as an empty database.
bool SqlConnection::openUnencrypted(const QString& filePath, QString* error)
{
    close();
    if (!QFileInfo(filePath).isFile()) {
        if (error) {
            *error = QStringLiteral("no such file: %1").arg(filePath);
        }
        return false;
    }
    return openWithKey(filePath, nullptr, SQLITE_OPEN_READWRITE, error);
}

bool SqlConnection::createUnencrypted(const QString& filePath, QString* error)
{
    close();
    if (QFileInfo::exists(filePath)) {
        if (error) {
            *error = QStringLiteral("file exists: %1").arg(filePath);
        }
        return false;
    }
    return openWithKey(filePath, nullptr, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

// Every open path runs through here after close(). A null password skips sqlite3_key entirely; any
// failure closes again, so db_ ends up null and path_ empty.
bool SqlConnection::openWithKey(const QString& filePath, const QString* password, int flags, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error) {
            *error = why;
        }
        close();
        return false;
    };
    // SQLite can hand back a handle even when opening fails, which is why fail still closes it.
    if (sqlite3_open_v2(filePath.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        return fail(engineMessage(db_));
    }
    if (password) {
        const QByteArray key = password->toUtf8();
        if (sqlite3_key(db_, key.constData(), int(key.size())) != SQLITE_OK) {
            return fail(engineMessage(db_));
        }
    }
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // The key is only checked when a page is read: read the schema to prove it (and that this is a database).
    Statement probe;
    QString why;
    if (!prepare(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, probe, &why)) {
        return fail(why);
    }
    // The count query always yields one row once the file is readable, so anything but a row means
    // a wrong key or a file that is not a database.
    if (sqlite3_step(probe.get()) != SQLITE_ROW) {
        return fail(engineMessage(db_));
    }
    // path_ is set only on success, so filePath() stays empty for a failed open.
    path_ = filePath;
    return true;
}

void SqlConnection::close()
{
    // The queries keep their connection pointer, so after a later open they can be used again.
    for (SqlQuery* query : queries_) {
        query->close();
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
}

bool SqlConnection::isOpen() const
{
    return db_ != nullptr;
}

QString SqlConnection::filePath() const
{
    return path_;
}

// Steps until done and throws away any rows, so a SELECT passed here succeeds with no output.
bool SqlConnection::exec(const QString& sql, const SqlParams& params, QString* error)
{
    Statement stmt;
    if (!prepare(db_, sql, params, stmt, error)) {
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        if (error) {
            *error = engineMessage(db_);
        }
        return false;
    }
    return true;
}

sqlite3* SqlConnection::handle() const
{
    return db_;
}

// ---------------------------------------------------------------------------------------------------------

SqlQuery::SqlQuery(SqlConnection& connection) : connection_(&connection)
{
    // Registration lets the connection empty this query on close and detach it when the connection
    // is destroyed; the destructor removes the entry again.
    connection_->queries_.push_back(this);
}

SqlQuery::~SqlQuery()
{
    if (connection_) {
        auto& queries = connection_->queries_;
        queries.erase(std::remove(queries.begin(), queries.end(), this), queries.end());
    }
}

// The statement runs to completion into locals first: on any error NimboError is thrown with
// lastError_ set and the query left closed by the close() above. A detached query reaches prepare
// with no handle and throws "no database connection".
void SqlQuery::open(const QString& sql, const SqlParams& params)
{
    close();
    sqlite3* db = connection_ ? connection_->handle() : nullptr;
    Statement stmt;
    QString error;
    if (!prepare(db, sql, params, stmt, &error)) {
        lastError_ = error;
        throw NimboError(error);
    }
    const int columns = sqlite3_column_count(stmt.get());
    QStringList fields;
    for (int c = 0; c < columns; ++c) {
        fields << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
    }
    std::vector<QVariantList> rows;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            row << columnValue(stmt.get(), c);
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        lastError_ = engineMessage(db);
        throw NimboError(lastError_);
    }
    // The result replaces the query's state only after every row was read, and the cursor starts
    // on the first row.
    fields_ = fields;
    rows_ = std::move(rows);
    pos_ = 0;
    active_ = true;
    lastError_.clear();
}

// Follows the same one-statement and binding rules as open, but hands each row to visit as it is
// read. The row list is reused, so visit must copy whatever it keeps; a failure after some rows
// returns false, and those rows have already been visited.
bool ForEachRow(SqlConnection& connection, const QString& sql,
                const std::function<void(const QVariantList& row)>& visit, QString* error,
                const SqlParams& params)
{
    sqlite3* db = connection.handle();
    Statement stmt;
    if (!prepare(db, sql, params, stmt, error))
        return false;
    const int columns = sqlite3_column_count(stmt.get());
    QVariantList row;
    row.reserve(columns);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < columns; ++c)
            row << columnValue(stmt.get(), c);
        visit(row);
    }
    if (rc != SQLITE_DONE) {
        if (error)
            *error = engineMessage(db);
        return false;
    }
    return true;
}

bool SqlQuery::exec(const QString& sql, const SqlParams& params)
{
    close();
    // The error starts as the no-connection text, so a detached query reports that; exec keeps no
    // rows and leaves the query inactive.
    QString error = engineMessage(nullptr);
    const bool ok = connection_ && connection_->exec(sql, params, &error);
    lastError_ = ok ? QString() : error;
    return ok;
}

void SqlQuery::close()
{
    fields_.clear();
    rows_.clear();
    pos_ = 0;
    active_ = false;
}

bool SqlQuery::isActive() const
{
    return active_;
}

int SqlQuery::recordCount() const
{
    return int(rows_.size());
}

void SqlQuery::first()
{
    pos_ = 0;
}

void SqlQuery::next()
{
    // next stops at recordCount, so eof stays true: with two rows the position goes 0, 1, 2 and
    // then stays at 2.
    if (pos_ < recordCount()) {
        ++pos_;
    }
}

bool SqlQuery::eof() const
{
    return pos_ >= recordCount();
}

int SqlQuery::position() const
{
    return pos_;
}

void SqlQuery::setPosition(int position)
{
    // Clamped to [0, recordCount]: -3 gives 0, and 10 with four rows gives 4, which is eof.
    pos_ = qBound(0, position, recordCount());
}

// Compares the text forms, so the integer 5 matches "5"; NULL cells never match. The cursor moves
// to the first matching row and stays put when nothing matches or the field is unknown.
bool SqlQuery::locate(const QString& field, const QVariant& value)
{
    const int column = fieldIndex(field);
    if (column < 0) {
        return false;
    }
    const QString wanted = value.toString();
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant& cell = rows_[size_t(row)].at(column);
        if (cell.isValid() && cell.toString() == wanted) {
            pos_ = row;
            return true;
        }
    }
    return false;
}

QVariant SqlQuery::value(const QString& field) const
{
    const int column = fieldIndex(field);
    // An unknown field or a cursor past the end gives an invalid QVariant, which text turns into
    // "" and integer into 0.
    if (column < 0 || eof()) {
        return QVariant();
    }
    return rows_[size_t(pos_)].at(column);
}

QString SqlQuery::text(const QString& field) const
{
    return value(field).toString();
}

qint64 SqlQuery::integer(const QString& field) const
{
    return value(field).toLongLong();
}

QByteArray SqlQuery::blob(const QString& field) const
{
    return value(field).toByteArray();
}

QStringList SqlQuery::fieldNames() const
{
    return fields_;
}

QString SqlQuery::lastError() const
{
    return lastError_;
}

SqlConnection& SqlQuery::connection() const
{
    return *connection_;
}

int SqlQuery::fieldIndex(const QString& field) const
{
    // Field names are matched as the old database did: without regard to case.
    for (int c = 0; c < fields_.size(); ++c) {
        if (fields_.at(c).compare(field, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------------------

bool ConnectDatabase(SqlConnection& connection, const QString& filePath, const QString& password)
{
    if (connection.open(filePath, password)) {
        return true;
    }
    // The engine's reason is dropped; the user sees only this fixed notice.
    ShowMsg(3, QStringLiteral("数据库连接出错，请检查配置！"));
    return false;
}

// "Open" returns true only when at least one row came back, so an empty result gives false
// although the query succeeded, and errors from open arrive as NimboError. "Exec" returns the
// outcome and leaves the query closed. Any other mode, including a different case, returns false
// with the query closed.
bool RunQuery(SqlQuery& query, const QString& sql, const QString& mode, const SqlParams& params)
{
    query.close();
    if (mode == QLatin1String("Open")) {
        query.open(sql, params);
        if (query.recordCount() > 0) {
            query.first();
            return true;
        }
        return false;
    }
    if (mode == QLatin1String("Exec")) {
        const bool ok = query.exec(sql, params);
        query.close();
        return ok;
    }
    return false;
}
