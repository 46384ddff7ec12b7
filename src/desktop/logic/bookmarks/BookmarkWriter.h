#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "logic/bookmarks/BookmarkNode.h"

class FavoritesStore;

// One tree to write and the folder it goes into.
struct BookmarkBatch {
    const BookmarkNode* root = nullptr;  // its children are written
    QString asFolder;                    // "" writes them straight into the target folder
};

// Writes bookmark trees into table Fav, all in one transaction: either every row is there afterwards or,
// when cancelled or when the transaction fails, none. Rows are numbered from a counter (the last id handed
// out, raised before each insert) and written depth first, each folder before its contents.
// A web address already present in the folder it would go into is not added again; a folder whose name a
// folder of the target already has (from before this write) is filled rather than made twice, so importing
// the same source again adds only what is new.
class BookmarkWriter final {
public:
    enum class Result { Done, Cancelled, Failed };

    BookmarkWriter(FavoritesStore& store, int& counter);

    // Called after each row with the rows written so far; returning false cancels the whole write.
    void SetProgress(std::function<bool(int written)> progress);

    Result Write(const std::vector<BookmarkBatch>& batches, int targetFolderId);

    int Added() const { return added_; }
    // Added() split as the user counts it: web addresses and folders.
    int AddedAddresses() const { return addedAddresses_; }
    int AddedFolders() const { return added_ - addedAddresses_; }
    int Skipped() const { return skipped_; }
    // The folder each batch went into, in batch order (the target itself for a batch without a folder name);
    // empty after a write that was cancelled or failed.
    const std::vector<int>& BatchFolders() const { return batchFolders_; }
    QString Error() const { return error_; }

private:
    struct Folder;
    void Load(Folder& folder);
    bool FolderFor(const QString& name, const QDateTime& added, Folder& parent, Folder& created);
    bool WriteChildren(const BookmarkNode& node, Folder& target);
    bool Step();

    FavoritesStore* store_;
    int* counter_;
    std::function<bool(int)> progress_;
    int added_ = 0;
    int addedAddresses_ = 0;
    int skipped_ = 0;
    std::vector<int> batchFolders_;
    QString error_;
};

// The time stamp text a bookmark is stored with: its own time when the source has one, else now.
QString BookmarkTimestamp(const QDateTime& added);
// The name a bookmark is stored under. A nameless address takes its address as name and a nameless folder a
// name of its own, so that every entry shows something the user can recognise.
QString BookmarkName(const BookmarkNode& node);
