/*
 * Runs every statement on table Fav through one shared connection and query object. Each public
 * method first calls Reopen, then runs its statement with bound values. Listings go through
 * ReadRows, which copies every row out and closes the query so the next call starts clean. A
 * failed insert is reported through a process-wide notice: a callable the window layer may
 * install, with ShowMsg used when none is set. Begin, InsertRow and Commit or Rollback bracket an
 * import in one transaction.
 */
#include "logic/favorites/FavoritesData.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include "core/db/Database.h"
#include "core/system/FileTimes.h"
#include "core/system/Messages.h"

namespace {

// A function-local static built on first use, so every FavoritesData shares one notice.
InsertFailureNotice& insertFailureNotice()
{
    static InsertFailureNotice notice;
    return notice;
}

// Appended to every listing: rows grouped by parent, folders (IsDir 1) before addresses, then
// ascending ClassId.
const QString OrderedColumns = QStringLiteral(" order by RootId,IsDir desc,ClassId");

}  // namespace

InsertFailureNotice SetInsertFailureNotice(InsertFailureNotice notice)
{
    // The old notice is moved out before the new one moves in, so the caller can put it back
    // later.
    InsertFailureNotice previous = std::move(insertFailureNotice());
    insertFailureNotice() = std::move(notice);
    return previous;
}

bool HasInsertFailureNotice()
{
    return bool(insertFailureNotice());
}

QString NowTimestamp()
{
    return FormatTimestamp(QDateTime::currentDateTime());
}

// Only pointers to the connection and query are kept, so both must outlive this object.
FavoritesData::FavoritesData(SqlConnection& connection, SqlQuery& query, const QString& filePath)
    : connection_(&connection), query_(&query), filePath_(filePath)
{
}

bool FavoritesData::Connect()
{
    return ConnectDatabase(*connection_, filePath_, QString::fromLatin1(DatabasePassword));
}

void FavoritesData::Close()
{
    query_->close();
    connection_->close();
}

void FavoritesData::Reopen()
{
    if (!connection_->isOpen())
        connection_->open(filePath_, QString::fromLatin1(DatabasePassword));
}

std::vector<FavRow> FavoritesData::ReadRows()
{
    std::vector<FavRow> rows;
    // recordCount only sizes the vector; the loop itself reads from first to eof.
    rows.reserve(size_t(query_->recordCount()));
    for (query_->first(); !query_->eof(); query_->next()) {
        FavRow row;
        row.ClassId = int(query_->integer(QStringLiteral("ClassId")));
        row.ClassName = query_->text(QStringLiteral("ClassName"));
        row.RootId = int(query_->integer(QStringLiteral("RootId")));
        row.IsDir = int(query_->integer(QStringLiteral("IsDir")));
        row.FavUrl = query_->text(QStringLiteral("FavUrl"));
        row.AddDateTime = query_->text(QStringLiteral("AddDateTime"));
        rows.push_back(std::move(row));
    }
    // Closing here frees the shared query object for the next statement.
    query_->close();
    return rows;
}

std::vector<FavRow> FavoritesData::Folders()
{
    Reopen();
    RunQuery(*query_, QStringLiteral("select * from Fav where IsDir = 1") + OrderedColumns,
             QStringLiteral("Open"));
    return ReadRows();
}

std::vector<FavRow> FavoritesData::Children(int folderId)
{
    Reopen();
    RunQuery(*query_, QStringLiteral("select * from Fav where RootId = ?") + OrderedColumns,
             QStringLiteral("Open"), QVariantList{folderId});
    return ReadRows();
}

std::vector<FavRow> FavoritesData::AllRows()
{
    Reopen();
    RunQuery(*query_, QStringLiteral("select * from Fav") + OrderedColumns, QStringLiteral("Open"));
    return ReadRows();
}

int FavoritesData::FirstIdByName(const QString& name)
{
    Reopen();
    int id = 0;
    if (RunQuery(*query_, QStringLiteral("select ClassId from Fav where ClassName = ?"),
                 QStringLiteral("Open"), QVariantList{name}))
        id = int(query_->integer(QStringLiteral("ClassId")));
    query_->close();
    return id;
}

int FavoritesData::NextId()
{
    Reopen();
    // The descending order with limit 1 yields the largest ClassId. For example, a highest id of
    // 41 gives 42. If the query does not run, the result stays 1.
    int id = 1;
    if (RunQuery(*query_, QStringLiteral("select ClassId from Fav order by ClassId desc limit 1"),
                 QStringLiteral("Open")))
        id = int(query_->integer(QStringLiteral("ClassId"))) + 1;
    query_->close();
    return id;
}

bool FavoritesData::InsertRow(int classId, int rootId, int depth, int isDir, int icoId,
                              const QString& className, const QString& favUrl, const QString& addDateTime,
                              const QString& favMd5)
{
    Reopen();
    // An absent text is stored as the empty text, never as NULL.
    const auto text = [](const QString& value) {
        return value.isNull() ? QString(QLatin1String("")) : value;
    };
    // P_Order carries isDir into column IsDir.
    const QVariantMap params{
        {QStringLiteral("P_ClassId"), classId},  {QStringLiteral("P_ClassName"), text(className)},
        {QStringLiteral("P_RootId"), rootId},    {QStringLiteral("P_Depth"), depth},
        {QStringLiteral("P_Order"), isDir},      {QStringLiteral("P_Url"), text(favUrl)},
        {QStringLiteral("P_IcoId"), icoId},      {QStringLiteral("P_AddDateTime"), text(addDateTime)},
        {QStringLiteral("P_Md5"), text(favMd5)},
    };
    const bool ok = query_->exec(
        QStringLiteral(
            "   Insert into Fav     (ClassId,ClassName,RootId,Depth,IsDir,FavUrl,IcoId,AddDateTime,"
            "FavMd5)    values (:P_ClassId,:P_ClassName,:P_RootId,:P_Depth,:P_Order,:P_Url,:P_IcoId,"
            ":P_AddDateTime,:P_Md5)   "),
        params);
    // An installed notice gets both the caption and the text; ShowMsg gets only the text.
    if (!ok) {
        const QString caption = QStringLiteral("系统提示");
        const QString message = QStringLiteral("存储失败, 可能是主键重复!");
        if (insertFailureNotice())
            insertFailureNotice()(caption, message);
        else
            ShowMsg(1, message);
    }
    return ok;
}

bool FavoritesData::UpdateItem(const QString& oldName, const QString& newName, const QString& oldUrl,
                               const QString& newUrl)
{
    Reopen();
    // A folder row may hold NULL where the empty address is meant; both are matched by an empty old address.
    return RunQuery(*query_,
                    QStringLiteral("Update Fav set ClassName = ?, FavUrl = ? where ClassName = ? and "
                                   "ifnull(FavUrl, '') = ?"),
                    QStringLiteral("Exec"), QVariantList{newName, newUrl, oldName, oldUrl});
}

bool FavoritesData::DeleteFolder(const QString& name)
{
    // The lookup runs in a lambda invoked at once. A result of -1 means no id was read, and then
    // nothing is deleted and true is returned.
    const int id = [&] {
        Reopen();
        int found = -1;
        if (RunQuery(*query_, QStringLiteral("select ClassId from Fav where ClassName = ?"),
                     QStringLiteral("Open"), QVariantList{name}))
            found = int(query_->integer(QStringLiteral("ClassId")));
        query_->close();
        return found;
    }();
    // ?1 is the folder's id. For example, folder 5 holding 9, which holds 12, gives Below = {5, 9,
    // 12}, and all three rows go.
    if (id < 0)
        return true;
    // The folder and every row below it at any depth, in one statement. UNION (not UNION ALL) keeps a table
    // whose rows form a loop from running forever.
    return RunQuery(*query_,
                    QStringLiteral("with recursive Below(Id) as (select ?1 union select Fav.ClassId from Fav "
                                   "join Below on Fav.RootId = Below.Id) "
                                   "delete from Fav where ClassId in (select Id from Below)"),
                    QStringLiteral("Exec"), QVariantList{id});
}

bool FavoritesData::DeleteByName(const QString& name)
{
    Reopen();
    return RunQuery(*query_, QStringLiteral("delete from Fav where ClassName = ?"), QStringLiteral("Exec"),
                    QVariantList{name});
}

bool FavoritesData::Begin()
{
    Reopen();
    return query_->exec(QStringLiteral("begin"));
}

bool FavoritesData::Commit()
{
    // Commit and Rollback skip Reopen: they act on the connection Begin opened.
    return query_->exec(QStringLiteral("commit"));
}

void FavoritesData::Rollback()
{
    // Its result is ignored, so a failed rollback goes unreported.
    query_->exec(QStringLiteral("rollback"));
}
