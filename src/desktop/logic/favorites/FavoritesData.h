#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "logic/favorites/FavRecords.h"

class SqlConnection;
class SqlQuery;

// Every read and write of table Fav, on the favourites connection and its one query object of the data
// module. Values are always bound, never written into the statement, so a name like O'Reilly is stored,
// found and deleted exactly. Without widgets: the window layer turns the rows into tree nodes and list rows.
class FavoritesData final {
public:
    // filePath: the database file, reopened with the database password whenever another store closed the
    // shared connection in between.
    FavoritesData(SqlConnection& connection, SqlQuery& query, const QString& filePath);

    // ConnectDatabase on the file: shows the connection error and returns false when it cannot be opened.
    bool Connect();
    void Close();

    // All folder rows, ordered by RootId, ClassId.
    std::vector<FavRow> Folders();
    // The rows of one folder: folders first, then web addresses, each in ascending ClassId.
    std::vector<FavRow> Children(int folderId);
    // Every row, ordered by RootId, folders first, ClassId.
    std::vector<FavRow> AllRows();
    // ClassId of the first row the database returns for the name, 0 when there is none.
    int FirstIdByName(const QString& name);
    // The highest ClassId + 1 (1 in an empty table).
    int NextId();

    // The one insert. On failure the insert notice is shown and false returned; callers go on regardless.
    bool InsertRow(int classId, int rootId, int depth, int isDir, int icoId, const QString& className,
                   const QString& favUrl, const QString& addDateTime, const QString& favMd5);
    // Renames and re-addresses every row with both old values. False when the statement failed.
    bool UpdateItem(const QString& oldName, const QString& newName, const QString& oldUrl,
                    const QString& newUrl);
    // Deletes the first row of that name with everything below it, in one statement. False when the
    // statement failed; a name no row has deletes nothing.
    bool DeleteFolder(const QString& name);
    // Deletes every row of that name, folders and web addresses alike.
    bool DeleteByName(const QString& name);

    // One transaction around many inserts (the import).
    bool Begin();
    bool Commit();
    void Rollback();

private:
    // Another store may have closed the shared connection; its next statement opens it again, silently.
    void Reopen();
    std::vector<FavRow> ReadRows();

    SqlConnection* connection_;
    SqlQuery* query_;
    QString filePath_;
};

// The notice of a failed insert; the window layer puts a message box behind it. Without one the text goes
// to ShowMsg. Returns the previous notice.
using InsertFailureNotice = std::function<void(const QString& caption, const QString& text)>;
InsertFailureNotice SetInsertFailureNotice(InsertFailureNotice notice);
bool HasInsertFailureNotice();

// The current local time as a time stamp text.
QString NowTimestamp();
