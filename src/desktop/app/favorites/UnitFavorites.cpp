#include "app/favorites/UnitFavorites.h"
#include "app/favorites/OpenFavorite.h"

#include <QApplication>
#include <QMessageBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/favorites/FavIcons.h"
#include "app/favorites/ImportProgress.h"
#include "app/favorites/SystemBrowsers.h"
#include "core/db/UnitDM.h"
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "logic/bookmarks/BookmarkWriter.h"
#include "logic/favorites/FavoritesImport.h"
#include "logic/favorites/FolderTree.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"

namespace {

TDM& DataModule()
{
    if (!DM)
        throw NimboError(QStringLiteral("the data module does not exist"));
    return *DM;
}

void ShowInsertFailureBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// Sorted as the user reads names: "alpha" before "Beta", whatever the case.
class FolderNode final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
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

QString FolderOf(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

}  // namespace

TFavorite::TFavorite(bool ImportNow)
    : data_(DataModule().ADOConnection1, DataModule().ADOQuery1,
            GetAppPath() + QStringLiteral("Favorites.db"))
{
    // A test that catches the notice has installed its catcher before; otherwise the real box.
    if (!HasInsertFailureNotice())
        SetInsertFailureNotice(&ShowInsertFailureBox);
    ImportOnCreate = ImportNow;
    FavoritesPath = FolderOf(platform::FavoritesFolder());
    Connected = data_.Connect();
    if (ImportOnCreate && Connected) {
        ImportProgressDisplay progress;
        FavoritesImport import(data_, ImportCounter,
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
    if (read.root.children.empty())
        return;
    BookmarkWriter writer(data_, ImportCounter);
    writer.SetProgress([&progress](int written) {
        progress.Update(written);
        return true;
    });
    writer.Write({{&read.root, QString()}}, 0);
}

TFavorite::~TFavorite()
{
    data_.Close();
}

void TFavorite::SetTreeView(QTreeWidget* tree)
{
    if (tree != tree_)
        tree_ = tree;
}

void TFavorite::SetListView(QTreeWidget* list)
{
    if (list != list_)
        list_ = list;
}

void TFavorite::FillTree()
{
    if (!Connected || !tree_)
        return;
    const std::vector<FavFolderNode> folders = BuildFolderTree(data_.Folders());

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
    tree_->setUpdatesEnabled(false);
    const bool sorted = tree_->isSortingEnabled();
    tree_->setSortingEnabled(false);
    tree_->clear();
    tree_->addTopLevelItem(root);
    tree_->setSortingEnabled(sorted);
    if (sorted)
        tree_->sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
    tree_->setUpdatesEnabled(true);
}

void TFavorite::FillList(int folderId)
{
    if (!list_)
        return;
    const std::vector<FavRow> rows = data_.Children(folderId);
    QList<QTreeWidgetItem*> items;
    items.reserve(int(rows.size()));
    for (const FavRow& row : rows) {
        auto* item =
            new QTreeWidgetItem(QStringList{row.ClassName, row.FavUrl, row.AddDateTime,
                                            QString::number(row.IsDir), QString::number(row.ClassId)});
        item->setIcon(ColName, FavIcon(row.IsDir == 1 ? FavPicture::Folder : FavPicture::Page));
        items << item;
    }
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

void TFavorite::ShowFolder(const QString& Name)
{
    FillList(Name == FavRootName ? 0 : data_.FirstIdByName(Name));
}

void TFavorite::ShowFolderId(int id)
{
    if (!Connected)
        return;
    FillList(id);
}

QTreeWidgetItem* TFavorite::NodeOfFolder(int id) const
{
    if (!tree_)
        return nullptr;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        const QVariant nodeId = (*it)->data(0, FolderIdRole);
        if (nodeId.isValid() && nodeId.toInt() == id)
            return *it;
    }
    return nullptr;
}

void TFavorite::OpenListItem(int Index)
{
    if (!list_ || Index < 0 || Index >= list_->topLevelItemCount())
        return;
    QTreeWidgetItem* row = list_->topLevelItem(Index);
    if (row->text(ColIsDir) == QLatin1String("0")) {
        OpenFavoriteAddress(row->text(ColUrl));
        return;
    }
    const QString caption = row->text(ColName);
    const int id = StrToInt(row->text(ColClassId));
    if (tree_) {
        for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
            if ((*it)->text(0) == caption) {
                tree_->setCurrentItem(*it);
                break;
            }
        }
    }
    FillList(id);
}

void TFavorite::CreateFolder(const QString& Name, QTreeWidgetItem* ParentNode)
{
    if (!ParentNode)
        return;
    const QString parentName = ParentNode->text(0);
    const int parentId = parentName == FavRootName ? 0 : data_.FirstIdByName(parentName);
    const int id = data_.NextId();
    InsertRow(id, parentId, 0, 1, 0, Name, QString(), NowTimestamp(), QString());
    ParentNode->addChild(NewFolderNode(Name, id));
    ParentNode->setExpanded(true);
    if (OnTreeClick)
        OnTreeClick();
}

QString TFavorite::NodePath(QTreeWidgetItem* Node)
{
    QStringList names;
    for (QTreeWidgetItem* n = Node; n; n = n->parent())
        names.prepend(n->text(0));
    return FolderPathText(names);
}

int TFavorite::FolderIdByName(const QString& Name)
{
    return data_.FirstIdByName(Name);
}

void TFavorite::AddUrl(int ParentId, const QString& Name, const QString& Url)
{
    InsertRow(data_.NextId(), ParentId, 0, 0, 0, Name, Url, NowTimestamp(), QString());
}

void TFavorite::AppendListRow(const QString& Name, const QString& Url, const QString& AddDateTime,
                              const QString& IsDirText, const QString& IdText)
{
    if (!list_)
        return;
    auto* item = new QTreeWidgetItem(QStringList{Name, Url, AddDateTime, IsDirText, IdText});
    item->setIcon(ColName, FavIcon(IsDirText == QLatin1String("1") ? FavPicture::Folder : FavPicture::Page));
    list_->addTopLevelItem(item);
}

void TFavorite::UpdateItem(const QString& OldName, const QString& NewName, const QString& OldUrl,
                           const QString& NewUrl)
{
    data_.UpdateItem(OldName, NewName, OldUrl, NewUrl);
}

void TFavorite::DeleteFolder(const QString& Name)
{
    data_.DeleteFolder(Name);
}

void TFavorite::DeleteByName(const QString& Name)
{
    data_.DeleteByName(Name);
}

void TFavorite::InsertRow(int ClassId, int RootId, int Depth, int IsDir, int IcoId, const QString& ClassName,
                          const QString& FavUrl, const QString& AddDateTime, const QString& FavMd5)
{
    data_.InsertRow(ClassId, RootId, Depth, IsDir, IcoId, ClassName, FavUrl, AddDateTime, FavMd5);
}

void TFavorite::ImportFolder(const QString& Dir, int ParentId)
{
    FavoritesImport(data_, ImportCounter).ImportFolder(FolderOf(Dir), ParentId);
}

QString TFavorite::ReadShortcutUrl(const QString& Path) const
{
    return ::ReadShortcutUrl(Path);
}
