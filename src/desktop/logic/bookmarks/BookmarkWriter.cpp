#include "logic/bookmarks/BookmarkWriter.h"

#include <QHash>
#include <QSet>

#include "core/system/FileTimes.h"
#include "logic/favorites/FavoritesStore.h"

namespace {
constexpr int FolderRow = 1;
constexpr int AddressRow = 0;
}  // namespace

// A folder of the table being written into, with what it held before and what this write put there.
struct BookmarkWriter::Folder {
    int id = 0;
    bool loaded = false;             // what it held before is known
    QHash<QString, int> oldFolders;  // sub-folders from before this write, by name (the first of a name)
    QSet<QString> urls;              // addresses present, from before and from this write
};

QString BookmarkTimestamp(const QDateTime& added)
{
    return added.isValid() ? FormatTimestamp(added.toLocalTime()) : NowTimestamp();
}

QString BookmarkName(const BookmarkNode& node)
{
    // Kept exactly as the source has it, blanks included; only a name of nothing but blanks is replaced.
    if (!node.title.trimmed().isEmpty())
        return node.title;
    return node.isFolder ? QStringLiteral("未命名文件夹") : node.url;
}

BookmarkWriter::BookmarkWriter(FavoritesStore& store, int& counter) : store_(&store), counter_(&counter) {}

void BookmarkWriter::SetProgress(std::function<bool(int written)> progress)
{
    progress_ = std::move(progress);
}

BookmarkWriter::Result BookmarkWriter::Write(const std::vector<BookmarkBatch>& batches, int targetFolderId)
{
    added_ = 0;
    addedAddresses_ = 0;
    skipped_ = 0;
    batchFolders_.clear();
    error_.clear();
    const int firstCounter = *counter_;
    const auto undo = [&](Result result) {
        store_->rollback();
        *counter_ = firstCounter;
        added_ = 0;
        addedAddresses_ = 0;
        batchFolders_.clear();
        return result;
    };
    if (!store_->begin()) {
        error_ = QStringLiteral("the transaction could not be started");
        return Result::Failed;
    }
    try {
        Folder target;
        target.id = targetFolderId;
        for (const BookmarkBatch& batch : batches) {
            if (!batch.root)
                continue;
            if (batch.asFolder.isEmpty()) {
                batchFolders_.push_back(target.id);
                if (!WriteChildren(*batch.root, target))
                    return undo(Result::Cancelled);
                continue;
            }
            Folder created;
            const bool goOn = FolderFor(batch.asFolder, QDateTime(), target, created);
            batchFolders_.push_back(created.id);
            if (!goOn || !WriteChildren(*batch.root, created))
                return undo(Result::Cancelled);
        }
    } catch (...) {
        undo(Result::Failed);
        throw;
    }
    if (!store_->commit()) {
        error_ = QStringLiteral("the transaction could not be committed");
        return undo(Result::Failed);
    }
    return Result::Done;
}

bool BookmarkWriter::Step()
{
    return !progress_ || progress_(added_ + skipped_);
}

void BookmarkWriter::Load(Folder& folder)
{
    if (folder.loaded)
        return;
    folder.loaded = true;
    for (const FavRow& row : store_->children(folder.id)) {
        if (row.IsDir == FolderRow) {
            if (!folder.oldFolders.contains(row.ClassName))
                folder.oldFolders.insert(row.ClassName, row.ClassId);
        } else if (!row.FavUrl.isEmpty()) {
            folder.urls.insert(row.FavUrl);
        }
    }
}

// Puts a folder of that name into parent: an old folder of the same name is reused, else a new row is made.
// created receives the folder. False when the write was cancelled.
bool BookmarkWriter::FolderFor(const QString& name, const QDateTime& added, Folder& parent, Folder& created)
{
    Load(parent);
    const auto old = parent.oldFolders.constFind(name);
    if (old != parent.oldFolders.cend()) {
        created.id = *old;
        return Step();
    }
    created.id = ++*counter_;
    created.loaded = true;  // new: nothing in it yet
    // A failed insert is reported by the store; its children still go under the id, as in the first import.
    if (store_->insertRow(created.id, parent.id, 0, FolderRow, 0, name, QString(), BookmarkTimestamp(added),
                          QString()))
        ++added_;
    return Step();
}

bool BookmarkWriter::WriteChildren(const BookmarkNode& node, Folder& target)
{
    Load(target);
    for (const BookmarkNode& child : node.children) {
        const QString name = BookmarkName(child);
        if (child.isFolder) {
            Folder sub;
            if (!FolderFor(name, child.added, target, sub) || !WriteChildren(child, sub))
                return false;
            continue;
        }
        const QString url = child.url.trimmed();
        if (!url.isEmpty() && target.urls.contains(url)) {
            ++skipped_;
        } else {
            target.urls.insert(url);
            if (store_->insertRow(++*counter_, target.id, 0, AddressRow, 0, name, url,
                                  BookmarkTimestamp(child.added), QString())) {
                ++added_;
                ++addedAddresses_;
            }
        }
        if (!Step())
            return false;
    }
    return true;
}
