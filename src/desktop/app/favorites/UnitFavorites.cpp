/*
 * Keeps a folder tree and a favourites list in step with a FavoritesStore. The constructor opens
 * the store and connects its added, changed, moved, removed and reset signals to the Show
 * handlers. With ImportNow it imports the favourites folder, and the default browser's bookmarks
 * when that import brings nothing. FillTree builds every folder node off-screen, and FillList
 * fills the list for one folder id, which it records in shownFolder_. The Show handlers then patch
 * only the nodes and rows they find by id: tree nodes carry it in a data role, list rows in the
 * hidden ClassId column.
 */
#include "app/favorites/UnitFavorites.h"
#include "app/favorites/OpenFavorite.h"

#include <QApplication>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/favorites/FavIcons.h"
#include "app/favorites/ImportProgress.h"
#include "app/favorites/SystemBrowsers.h"
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "logic/bookmarks/BookmarkWriter.h"
#include "logic/favorites/FavoritesImport.h"
#include "logic/favorites/FavoritesStore.h"
#include "logic/favorites/FolderTree.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"

namespace {

// The default insert-failure notice: a warning box over whichever window is active, or over none.
void ShowInsertFailureBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// Sorted as the user reads names: "alpha" before "Beta", whatever the case.
class FolderNode final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares case-insensitively first and falls back to the case-sensitive order only for names
    // equal that way: "alpha" < "Beta", and "Beta" < "beta" keeps the order stable.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int order = text(column).compare(other.text(column), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text(column) < other.text(column);
    }
};

// Names may repeat; the id a node carries tells folders of one name apart.
constexpr int FolderIdRole = Qt::UserRole;

QTreeWidgetItem* NewFolderNode(const QString& name, int id)
{
    auto* node = new FolderNode(QStringList{name});
    node->setIcon(0, FavFolderNodeIcon());
    node->setData(0, FolderIdRole, id);
    return node;
}

// Adds a trailing slash unless the path is empty or already has one: "/home/u/Fav" becomes
// "/home/u/Fav/", and an empty path stays empty.
QString FolderOf(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QTreeWidgetItem* NewListRow(const FavRow& row)
{
    // IsDir and ClassId are stored as text in the hidden columns; RowId and OpenListItem read them
    // back from there.
    auto* item = new QTreeWidgetItem(QStringList{row.ClassName, row.FavUrl, row.AddDateTime,
                                                 QString::number(row.IsDir), QString::number(row.ClassId)});
    item->setIcon(ColName, FavIcon(row.IsDir == 1 ? FavPicture::Folder : FavPicture::Page));
    return item;
}

// Whether node is ancestor or lies anywhere below it.
bool IsWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor)
{
    for (; node; node = node->parent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

}  // namespace

TFavorite::TFavorite(FavoritesStore& store, bool ImportNow) : store_(&store)
{
    // A test that catches the notice has installed its catcher before; otherwise the real box.
    if (!HasInsertFailureNotice())
        SetInsertFailureNotice(&ShowInsertFailureBox);
    // changes_ is the context object, so every connection ends when this TFavorite is destroyed
    // and no signal reaches a dead view.
    QObject::connect(store_, &FavoritesStore::added, &changes_,
                     [this](int id, int parentId) { ShowAdded(id, parentId); });
    QObject::connect(store_, &FavoritesStore::changed, &changes_, [this](int id) { ShowChanged(id); });
    QObject::connect(store_, &FavoritesStore::moved, &changes_,
                     [this](int id, int from, int to) { ShowMoved(id, from, to); });
    QObject::connect(store_, &FavoritesStore::removed, &changes_, [this](int id) { ShowRemoved(id); });
    QObject::connect(store_, &FavoritesStore::reset, &changes_, [this] { ShowReset(); });
    ImportOnCreate = ImportNow;
    FavoritesPath = FolderOf(platform::FavoritesFolder());
    // FillTree, ShowRoot, ShowFolderId and ShowReset do nothing unless the store opened.
    Connected = store_->open();
    if (ImportOnCreate && Connected) {
        ImportProgressDisplay progress;
        FavoritesImport import(*store_, ImportCounter,
                               [&progress](int imported) { progress.Update(imported); });
        import.Run(FavoritesPath);
        // Where the system keeps no favourites folder, or the user keeps nothing in it, the bookmarks of the
        // default browser are what the user expects to find.
        if (import.Imported() == 0)
            ImportDefaultBrowser(progress);
    }
}

void TFavorite::ImportDefaultBrowser(ImportProgressDisplay& progress)
{
    const std::optional<BookmarkSource> source = SystemDefaultBrowserSource();
    if (!source)
        return;
    const BookmarkRead read = source->read();
    // A browser whose read finds no bookmarks adds nothing to the store.
    if (read.root.children.empty())
        return;
    BookmarkWriter writer(*store_, ImportCounter);
    writer.SetProgress([&progress](int written) {
        progress.Update(written);
        return true;
    });
    writer.Write({{&read.root, QString()}}, 0);
}

TFavorite::~TFavorite() = default;

void TFavorite::SetTreeView(QTreeWidget* tree)
{
    tree_ = tree;
}

void TFavorite::SetListView(QTreeWidget* list)
{
    list_ = list;
}

void TFavorite::FillTree()
{
    if (!Connected || !tree_)
        return;
    // The loop needs each folder's Parent to be -1 (under the root) or the index of an earlier
    // entry, because nodes holds only the nodes already made.
    const std::vector<FavFolderNode> folders = BuildFolderTree(store_->folders());

    // The whole tree is built apart from the control and handed over at once: thousands of single inserts
    // into a sorted, visible tree would each re-sort and repaint.
    auto* root = new FolderNode(QStringList{FavRootName});
    root->setIcon(0, FavIcon(FavPicture::Root));
    root->setData(0, FolderIdRole, 0);
    std::vector<QTreeWidgetItem*> nodes;
    nodes.reserve(folders.size());
    for (const FavFolderNode& folder : folders) {
        QTreeWidgetItem* node = NewFolderNode(folder.ClassName, folder.ClassId);
        (folder.Parent < 0 ? root : nodes[size_t(folder.Parent)])->addChild(node);
        nodes.push_back(node);
    }
    // Sorting is off while the root goes in with one call, and a single sortItems then orders the
    // whole tree.
    tree_->setUpdatesEnabled(false);
    const bool sorted = tree_->isSortingEnabled();
    tree_->setSortingEnabled(false);
    tree_->clear();
    tree_->addTopLevelItem(root);
    tree_->setSortingEnabled(sorted);
    if (sorted)
        tree_->sortItems(0, Qt::AscendingOrder);
    // Only the root is expanded; deeper folders start collapsed.
    root->setExpanded(true);
    tree_->setUpdatesEnabled(true);
}

void TFavorite::FillList(int folderId)
{
    if (!list_)
        return;
    // Recorded first, so the Show handlers know whose rows the list holds.
    shownFolder_ = folderId;
    const std::vector<FavRow> rows = store_->children(folderId);
    QList<QTreeWidgetItem*> items;
    items.reserve(int(rows.size()));
    for (const FavRow& row : rows)
        items << NewListRow(row);
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->addTopLevelItems(items);
    list_->setUpdatesEnabled(true);
}

void TFavorite::ShowRoot()
{
    if (!Connected)
        return;
    FillList(0);
}

void TFavorite::ShowFolderId(int id)
{
    if (!Connected)
        return;
    FillList(id);
}

int TFavorite::NodeId(const QTreeWidgetItem* node)
{
    if (!node)
        return -1;
    const QVariant id = node->data(0, FolderIdRole);
    return id.isValid() ? id.toInt() : -1;
}

int TFavorite::RowId(const QTreeWidgetItem* row)
{
    bool ok = false;
    // A row whose ClassId text is not a number yields -1, as a null row does.
    const int id = row ? row->text(ColClassId).toInt(&ok) : -1;
    return ok ? id : -1;
}

QTreeWidgetItem* TFavorite::NodeOfFolder(int id) const
{
    if (!tree_)
        return nullptr;
    // A depth-first walk over every node; each store signal costs one or more of these walks.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if (NodeId(*it) == id)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem* TFavorite::RowOf(int id) const
{
    if (!list_)
        return nullptr;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (RowId(list_->topLevelItem(i)) == id)
            return list_->topLevelItem(i);
    }
    return nullptr;
}

void TFavorite::OpenListItem(int Index)
{
    if (!list_ || Index < 0 || Index >= list_->topLevelItemCount())
        return;
    QTreeWidgetItem* row = list_->topLevelItem(Index);
    // Rows with IsDir "0" are addresses and open. Any other row is entered as a folder, and the
    // tree's current node follows when the tree has that folder.
    if (row->text(ColIsDir) == QLatin1String("0")) {
        OpenFavoriteAddress(row->text(ColUrl));
        return;
    }
    const int id = RowId(row);
    if (tree_) {
        if (QTreeWidgetItem* node = NodeOfFolder(id))
            tree_->setCurrentItem(node);
    }
    FillList(id);
}

int TFavorite::CreateFolder(const QString& Name, QTreeWidgetItem* ParentNode)
{
    const int parentId = NodeId(ParentNode);
    // With no node, or a node without an id, nothing is added and 0 is returned.
    if (parentId < 0)
        return 0;
    // The new node appears through the store's signal, in every view of the store.
    const int id = store_->addFolder(parentId, Name);
    // Expanded so the child added by the signal is visible.
    ParentNode->setExpanded(true);
    if (OnTreeClick)
        OnTreeClick();
    return id;
}

QString TFavorite::NodePath(QTreeWidgetItem* Node)
{
    QStringList names;
    // Walking up and prepending puts the root first: for Docs under Work under the root, names
    // reads root, Work, Docs.
    for (QTreeWidgetItem* n = Node; n; n = n->parent())
        names.prepend(n->text(0));
    return FolderPathText(names);
}

void TFavorite::ShowAdded(int id, int parentId)
{
    // An existing node for id is never added twice; otherwise the tree takes it only when it shows
    // the parent.
    QTreeWidgetItem* parentNode = tree_ && !NodeOfFolder(id) ? NodeOfFolder(parentId) : nullptr;
    const bool inTree = parentNode != nullptr;
    const bool inList = list_ && shownFolder_ == parentId && !RowOf(id);
    if (!inTree && !inList)
        return;
    const std::optional<FavRow> row = store_->row(id);
    if (!row)
        return;
    // Only folders go into the tree; a web address changes the list alone.
    if (inTree && row->IsDir == 1)
        parentNode->addChild(NewFolderNode(row->ClassName, id));
    if (inList) {
        // As the list is read: folders first, then web addresses, each by ClassId; a new id is the highest.
        int at = list_->topLevelItemCount();
        if (row->IsDir == 1) {
            at = 0;
            // With two folders followed by three addresses, a new folder goes in at index 2 and a
            // new address at index 5.
            while (at < list_->topLevelItemCount() &&
                   list_->topLevelItem(at)->text(ColIsDir) == QLatin1String("1"))
                ++at;
        }
        list_->insertTopLevelItem(at, NewListRow(*row));
    }
}

void TFavorite::ShowChanged(int id)
{
    QTreeWidgetItem* node = NodeOfFolder(id);
    QTreeWidgetItem* listRow = RowOf(id);
    if (!node && !listRow)
        return;
    const std::optional<FavRow> row = store_->row(id);
    if (!row)
        return;
    // The root node keeps its own name and is never renamed in the tree.
    if (node && id != 0)
        node->setText(0, row->ClassName);
    if (listRow) {
        listRow->setText(ColName, row->ClassName);
        listRow->setText(ColUrl, row->FavUrl);
    }
}

void TFavorite::ShowMoved(int id, int fromParentId, int toParentId)
{
    if (QTreeWidgetItem* node = NodeOfFolder(id)) {
        QTreeWidgetItem* target = NodeOfFolder(toParentId);
        QTreeWidgetItem* parent = node->parent();
        if (target && parent) {
            // takeChild detaches the node together with its subtree, so the folders below it move
            // along.
            target->addChild(parent->takeChild(parent->indexOfChild(node)));
        } else {
            // The folder goes where this tree does not show; the list goes with it when it showed it.
            ShowRemoved(id);
            return;
        }
    }
    // The list drops the row if it showed the old parent and gains it if it shows the new one;
    // ShowAdded skips the tree node, which already exists after the move.
    if (shownFolder_ == fromParentId)
        delete RowOf(id);
    if (shownFolder_ == toParentId)
        ShowAdded(id, toParentId);
}

void TFavorite::ShowRemoved(int id)
{
    // The list showed the folder or one below it: nothing of it is left to show, the root is.
    bool shownGone = shownFolder_ == id;
    if (QTreeWidgetItem* node = NodeOfFolder(id)) {
        // Checked before the delete, because afterwards the shown folder's node can no longer be
        // found; a missing node makes IsWithin false.
        shownGone = shownGone || IsWithin(NodeOfFolder(shownFolder_), node);
        delete node;
    }
    delete RowOf(id);
    // shownFolder_ of -1 means no list was ever filled, so there is nothing to move back to the
    // root.
    if (shownGone && shownFolder_ >= 0) {
        if (QTreeWidgetItem* root = NodeOfFolder(0))
            tree_->setCurrentItem(root);
        FillList(0);
    }
}

void TFavorite::ShowReset()
{
    if (!Connected)
        return;
    // Whatever was shown may be gone or be another folder now: read again from the root.
    const bool listed = shownFolder_ >= 0;
    FillTree();
    if (listed)
        FillList(0);
    if (QTreeWidgetItem* root = NodeOfFolder(0))
        tree_->setCurrentItem(root);
}

void TFavorite::ImportFolder(const QString& Dir, int ParentId)
{
    // FolderOf gives Dir the trailing slash that FavoritesPath also carries.
    FavoritesImport(*store_, ImportCounter).ImportFolder(FolderOf(Dir), ParentId);
}

QString TFavorite::ReadShortcutUrl(const QString& Path) const
{
    return ::ReadShortcutUrl(Path);
}
