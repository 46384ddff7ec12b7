#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "logic/favorites/FavRecords.h"
#include "logic/favorites/FavoritesBackup.h"

class SqlConnection;

// Table Fav of Favorites.db: the one owner of its connection in the program, made by the program's entry and
// handed to every window that shows or changes favourites. Every row is addressed by its ClassId (0 is the
// root, which has no row): names repeat freely (two browsers' "书签栏", a folder and a page of one name), so
// a name never picks a row. Every change is told through a signal, so the page, its dialogs and the floating
// window's quick add stay in step whoever made it. Values are always bound, never written into a statement.
//
// The file is opened on first use and stays open; backup and restore close it around their file work. Reads
// throw NimboError when the file cannot be read; writes return false (an insert shows its notice first).
// Widget-free: the window layer turns rows into tree nodes and list rows.
class FavoritesStore final : public QObject {
    Q_OBJECT
public:
    explicit FavoritesStore(const QString& filePath, QObject* parent = nullptr);
    ~FavoritesStore() override;

    QString filePath() const { return filePath_; }

    // Opens the file when it is not open. On failure shows "数据库连接出错，请检查配置！" and returns false;
    // every later statement tries again, silently.
    bool open();
    bool isOpen() const;
    void close();

    // All folder rows, ordered by RootId, ClassId.
    std::vector<FavRow> folders();
    // The rows of one folder (0: the root): folders first, then web addresses, each in ascending ClassId.
    std::vector<FavRow> children(int folderId);
    // Every row, ordered by RootId, folders first, ClassId.
    std::vector<FavRow> allRows();
    // The row of that id; none for the root, an unknown id or an unreadable file.
    std::optional<FavRow> row(int id);
    // The highest ClassId + 1 (1 in an empty table).
    int nextId();

    // A new folder or web address in the folder parentId, stamped now; its id, 0 when it was not stored.
    int addFolder(int parentId, const QString& name);
    int addUrl(int parentId, const QString& name, const QString& url);
    // Renames and re-addresses the one row of that id. False when there is no such row or the write failed.
    bool update(int id, const QString& name, const QString& url);
    // Puts the row (a folder with everything below it) into the folder newParentId. Refused (false) for the
    // root, an unknown row, a target that is no folder, and a folder into itself or anything below it.
    bool move(int id, int newParentId);
    // Deletes the row with everything below it, in one statement. False when there is no such row or the
    // statement failed.
    bool remove(int id);

    // The one insert, for the importers that number rows themselves. On failure the insert notice is shown
    // and false returned; callers go on regardless. Inside a batch nothing is signalled until it is
    // committed.
    bool insertRow(int classId, int rootId, int depth, int isDir, int icoId, const QString& className,
                   const QString& favUrl, const QString& addDateTime, const QString& favMd5);
    // One transaction around many inserts (an import). A commit that stored rows signals reset().
    bool begin();
    bool commit();
    void rollback();

    // A copy of the file at target (see BackupFavoritesFile); the connection is closed meanwhile.
    [[nodiscard]] bool backupTo(const QString& target, QString* error);
    // The file replaced with the chosen database (see RestoreFavoritesFile); signals reset() when restored.
    [[nodiscard]] FavoritesRestore restoreFrom(const QString& chosen, QString* error);

signals:
    void added(int id, int parentId);
    void changed(int id);
    void moved(int id, int fromParentId, int toParentId);
    // The row and everything that was below it are gone.
    void removed(int id, int parentId);
    // Any number of rows changed at once (an import, a restore): read again whatever is shown.
    void reset();

private:
    // Opens the file silently when it is not open; statements then fail with the engine's message.
    void reopen();
    // Runs a query row by row; throws NimboError, naming the file, when it fails.
    void forEachRow(const QString& sql, const QVariant& params,
                    const std::function<void(const QVariantList& fields)>& visit);
    std::vector<FavRow> read(const QString& sql, const QVariant& params = {});
    bool exec(const QString& sql, const QVariant& params);
    // Whether candidate is id or lies anywhere below it.
    bool isWithin(int candidate, int id);

    QString filePath_;
    std::unique_ptr<SqlConnection> connection_;
    bool inBatch_ = false;
    int insertedInBatch_ = 0;
};

// The notice of a failed insert; the window layer puts a message box behind it. Without one the text goes
// to ShowMsg. Returns the previous notice.
using InsertFailureNotice = std::function<void(const QString& caption, const QString& text)>;
InsertFailureNotice SetInsertFailureNotice(InsertFailureNotice notice);
bool HasInsertFailureNotice();

// The current local time as a time stamp text.
QString NowTimestamp();
