/*
 * Keeps table Fav behind one SqlConnection. Every read goes through forEachRow, which first opens
 * the file silently if needed and throws NimboError naming the file when the query fails; read()
 * turns each result row's six columns into a FavRow. Writes go through exec, which also reopens
 * first and returns the engine's success flag. Adds, updates, moves and removes each emit their
 * own signal, but inserts between begin and commit are only counted, and commit emits one reset
 * for the whole batch. The insert failure notice is a process-wide callable held in a
 * function-local static.
 */
#include "logic/favorites/FavoritesStore.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include "core/db/Database.h"
#include "core/settings/Conversion.h"
#include "core/system/FileTimes.h"
#include "core/system/Messages.h"

namespace {

// A function-local static is built on its first use, so the notice exists before any insert can
// fail, whatever order globals are set up in.
InsertFailureNotice& insertFailureNotice()
{
    static InsertFailureNotice notice;
    return notice;
}

// The order of these columns fixes the field indices read() uses, from 0 for ClassId to 5 for
// AddDateTime. Ordered always goes last, after any where clause.
const QString Columns =
    QStringLiteral("select ClassId, ClassName, RootId, IsDir, FavUrl, AddDateTime from Fav");
// Within one parent, folders (IsDir 1) come before web addresses, and each group is in ascending
// ClassId.
const QString Ordered = QStringLiteral(" order by RootId, IsDir desc, ClassId");

// A row's folder and every row below it at any depth. UNION (not UNION ALL) keeps a table whose rows form a
// loop from running forever.
const QString Subtree = QStringLiteral(
    "with recursive Below(Id) as (select ?1 union select Fav.ClassId from Fav join Below on Fav.RootId = "
    "Below.Id) ");

// An absent text is stored as the empty text, never as NULL.
QString Text(const QString& value)
{
    // A default-constructed QString is null. Replacing it with a non-null empty string makes the
    // binding store the empty text.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

}  // namespace

InsertFailureNotice SetInsertFailureNotice(InsertFailureNotice notice)
{
    // Takes the old notice out before installing the new one and returns it, so a caller can put
    // it back when done.
    InsertFailureNotice previous = std::move(insertFailureNotice());
    insertFailureNotice() = std::move(notice);
    return previous;
}

bool HasInsertFailureNotice()
{
    // An empty std::function converts to false, so this is true only while a callable is
    // installed.
    return bool(insertFailureNotice());
}

QString NowTimestamp()
{
    return FormatTimestamp(QDateTime::currentDateTime());
}

// The connection object is made here but not opened. open(), or the first statement through
// reopen(), opens it.
FavoritesStore::FavoritesStore(const QString& filePath, QObject* parent)
    : QObject(parent), filePath_(filePath), connection_(std::make_unique<SqlConnection>())
{
}

FavoritesStore::~FavoritesStore() = default;

bool FavoritesStore::open()
{
    if (connection_->isOpen())
        return true;
    return ConnectDatabase(*connection_, filePath_, QString::fromLatin1(DatabasePassword));
}

bool FavoritesStore::isOpen() const
{
    return connection_->isOpen();
}

void FavoritesStore::close()
{
    // An open batch is rolled back first. This also clears inBatch_ and the count, so inserts
    // after a reopen signal added again instead of waiting for a commit.
    if (inBatch_)
        rollback();
    connection_->close();
}

void FavoritesStore::reopen()
{
    // The result of open is ignored. If opening fails, the statement that follows fails too, and
    // its error is what the caller gets.
    if (!connection_->isOpen())
        connection_->open(filePath_, QString::fromLatin1(DatabasePassword));
}

void FavoritesStore::forEachRow(const QString& sql, const QVariant& params,
                                const std::function<void(const QVariantList& fields)>& visit)
{
    reopen();
    QString error;
    // ForEachRow fills error when it fails. The message thrown is the file path, ": ", then that
    // error.
    if (!ForEachRow(*connection_, sql, visit, &error, params))
        throw NimboError(filePath_ + QStringLiteral(": ") + error);
}

std::vector<FavRow> FavoritesStore::read(const QString& sql, const QVariant& params)
{
    std::vector<FavRow> rows;
    forEachRow(sql, params, [&rows](const QVariantList& fields) {
        FavRow row;
        row.ClassId = fields[0].toInt();
        row.ClassName = fields[1].toString();
        row.RootId = fields[2].toInt();
        row.IsDir = fields[3].toInt();
        row.FavUrl = fields[4].toString();
        row.AddDateTime = fields[5].toString();
        rows.push_back(std::move(row));
    });
    return rows;
}

bool FavoritesStore::exec(const QString& sql, const QVariant& params)
{
    reopen();
    return connection_->exec(sql, params);
}

std::vector<FavRow> FavoritesStore::folders()
{
    return read(Columns + QStringLiteral(" where IsDir = 1") + Ordered);
}

std::vector<FavRow> FavoritesStore::children(int folderId)
{
    // Top-level rows have RootId 0, so folderId 0 gives the root's direct children.
    return read(Columns + QStringLiteral(" where RootId = ?") + Ordered, QVariantList{folderId});
}

std::vector<FavRow> FavoritesStore::allRows()
{
    return read(Columns + Ordered);
}

std::optional<FavRow> FavoritesStore::row(int id)
{
    // Id 0 is the root, which has no row, so no query is run.
    if (id == 0)
        return std::nullopt;
    // The first row of that id: a table of an older copy may repeat one.
    std::vector<FavRow> rows = read(Columns + QStringLiteral(" where ClassId = ? limit 1"), QVariantList{id});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

int FavoritesStore::nextId()
{
    int id = 1;
    // On an empty table max() gives one NULL row, so id stays 1. If the highest id is 41, the next
    // id is 42.
    forEachRow(QStringLiteral("select max(ClassId) from Fav"), {}, [&id](const QVariantList& fields) {
        if (!fields[0].isNull())
            id = fields[0].toInt() + 1;
    });
    return id;
}

int FavoritesStore::addFolder(int parentId, const QString& name)
{
    const int id = nextId();
    // A folder row is stored with Depth 0, IsDir 1, IcoId 0, and empty url and md5. It returns 0
    // on failure, and 0 is never the id of a row.
    return insertRow(id, parentId, 0, 1, 0, name, QString(), NowTimestamp(), QString()) ? id : 0;
}

int FavoritesStore::addUrl(int parentId, const QString& name, const QString& url)
{
    const int id = nextId();
    return insertRow(id, parentId, 0, 0, 0, name, url, NowTimestamp(), QString()) ? id : 0;
}

bool FavoritesStore::insertRow(int classId, int rootId, int depth, int isDir, int icoId,
                               const QString& className, const QString& favUrl, const QString& addDateTime,
                               const QString& favMd5)
{
    // The isDir value is bound under the name P_Order and goes into column IsDir.
    const QVariantMap params{
        {QStringLiteral("P_ClassId"), classId},  {QStringLiteral("P_ClassName"), Text(className)},
        {QStringLiteral("P_RootId"), rootId},    {QStringLiteral("P_Depth"), depth},
        {QStringLiteral("P_Order"), isDir},      {QStringLiteral("P_Url"), Text(favUrl)},
        {QStringLiteral("P_IcoId"), icoId},      {QStringLiteral("P_AddDateTime"), Text(addDateTime)},
        {QStringLiteral("P_Md5"), Text(favMd5)},
    };
    const bool ok =
        exec(QStringLiteral("   Insert into Fav     (ClassId,ClassName,RootId,Depth,IsDir,FavUrl,"
                            "IcoId,AddDateTime,FavMd5)    values (:P_ClassId,:P_ClassName,"
                            ":P_RootId,:P_Depth,:P_Order,:P_Url,:P_IcoId,:P_AddDateTime,:P_Md5)   "),
             params);
    if (!ok) {
        const QString caption = QStringLiteral("系统提示");
        const QString message = QStringLiteral("存储失败, 可能是主键重复!");
        // The installed notice gets both caption and text. Without one, only the text goes to
        // ShowMsg.
        if (insertFailureNotice())
            insertFailureNotice()(caption, message);
        else
            ShowMsg(1, message);
        return false;
    }
    // Inside a batch, inserts are counted instead of signalled. commit turns a nonzero count into
    // one reset.
    if (inBatch_)
        ++insertedInBatch_;
    else
        emit added(classId, rootId);
    return true;
}

bool FavoritesStore::update(int id, const QString& name, const QString& url)
{
    // An update that matches no row still succeeds in SQL, so existence is checked first to return
    // false for a missing id.
    if (id == 0 || !row(id))
        return false;
    if (!exec(QStringLiteral("update Fav set ClassName = ?, FavUrl = ? where ClassId = ?"),
              QVariantList{Text(name), Text(url), id}))
        return false;
    emit changed(id);
    return true;
}

bool FavoritesStore::isWithin(int candidate, int id)
{
    bool within = false;
    // Subtree starts Below at id (?1) and walks down through RootId. The query gives a row only if
    // candidate (?2) is among those ids. With 3 holding 7 and 7 holding 9, isWithin(9, 3) is true
    // and isWithin(3, 9) is false.
    forEachRow(Subtree + QStringLiteral("select 1 from Below where Id = ?2 limit 1"),
               QVariantList{id, candidate}, [&within](const QVariantList&) { within = true; });
    return within;
}

bool FavoritesStore::move(int id, int newParentId)
{
    const std::optional<FavRow> moving = row(id);
    if (!moving)
        return false;
    // Target 0 is the root, which is always a valid folder, so it needs no row check.
    if (newParentId != 0) {
        const std::optional<FavRow> target = row(newParentId);
        // Refusing a target inside the moving folder keeps a subtree from being cut off from the
        // root in a loop.
        if (!target || target->IsDir != 1 || isWithin(newParentId, id))
            return false;
    }
    // When the row is already in that folder, this counts as success, with no write and no signal.
    if (moving->RootId == newParentId)
        return true;
    if (!exec(QStringLiteral("update Fav set RootId = ? where ClassId = ?"), QVariantList{newParentId, id}))
        return false;
    emit moved(id, moving->RootId, newParentId);
    return true;
}

bool FavoritesStore::remove(int id)
{
    const std::optional<FavRow> removing = row(id);
    if (!removing)
        return false;
    // All ids in Below are deleted in one statement, so the folder and everything under it go
    // together.
    if (!exec(Subtree + QStringLiteral("delete from Fav where ClassId in (select Id from Below)"),
              QVariantList{id}))
        return false;
    emit removed(id, removing->RootId);
    return true;
}

bool FavoritesStore::begin()
{
    if (!exec(QStringLiteral("begin"), {}))
        return false;
    // The batch flags are set only after the engine accepted begin.
    inBatch_ = true;
    insertedInBatch_ = 0;
    return true;
}

bool FavoritesStore::commit()
{
    // If commit fails, inBatch_ stays true, so rollback or close can still end the batch.
    if (!exec(QStringLiteral("commit"), {}))
        return false;
    inBatch_ = false;
    if (insertedInBatch_ > 0)
        emit reset();
    insertedInBatch_ = 0;
    return true;
}

void FavoritesStore::rollback()
{
    // The engine is sent rollback only when the connection is open. The flags are cleared either
    // way.
    if (connection_->isOpen())
        connection_->exec(QStringLiteral("rollback"));
    inBatch_ = false;
    insertedInBatch_ = 0;
}

bool FavoritesStore::backupTo(const QString& target, QString* error)
{
    close();  // the file is copied while nobody writes it
    return BackupFavoritesFile(filePath_, target, error);
}

FavoritesRestore FavoritesStore::restoreFrom(const QString& chosen, QString* error)
{
    // Closing also rolls back any open batch before the file is replaced.
    close();
    const FavoritesRestore result = RestoreFavoritesFile(chosen, filePath_, error);
    // Only a completed restore signals reset. Any other result leaves views as they were.
    if (result == FavoritesRestore::Restored)
        emit reset();
    return result;
}
