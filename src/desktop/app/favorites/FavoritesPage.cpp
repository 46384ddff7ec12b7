/*
 * Builds the favourites tab: a tool bar of flat push buttons above a splitter, with the folder
 * tree on the left and the list of the current folder on the right. LoadFavorites creates the
 * TFavorite helper that fills both views from the store; until it exists, the commands that work
 * through it return without doing anything. Clicks in the tree or the list, and their keyboard
 * equivalents from the event filter, record the last selection in SelectedSource, SelectedId,
 * SelectedName and SelectedUrl, and the edit and delete commands act on that record. Changes are
 * written straight to FavoritesStore, and the tree and list follow the store's signals.
 */
#include "app/favorites/FavoritesPage.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/favorites/BookmarkCommands.h"
#include "app/favorites/FavIcons.h"
#include "app/favorites/UnitAddFavUrl.h"
#include "app/favorites/UnitCreateFavDir.h"
#include "app/favorites/UnitEdtFav.h"
#include "app/favorites/UnitFavorites.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "logic/favorites/FavoritesBackup.h"
#include "logic/favorites/FavoritesStore.h"
#include "widgets/FileDialogs.h"
#include "widgets/Guarded.h"
#include "widgets/MessageBoxes.h"

namespace {

// Caption of the confirmation asked before any favourite is deleted.
const QString DeleteCaption = QStringLiteral("删除确认");
// The backup and restore file dialogs share this filter.
const QString DbFilter = QStringLiteral("Nimbo桌面收藏库 (*.db)");

// Both the main Return key and the keypad's Enter key count as Enter.
bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

FavoritesPage::FavoritesPage(Settings& settings, FavoritesStore& store, QWidget* parent)
    : QWidget(parent), settings_(settings), store_(store)
{
    setObjectName("Note2Page");

    Panel3 = new QWidget(this);
    Panel3->setObjectName("Panel3");
    // The bar keeps this height whatever the window size; the splitter below takes all the rest.
    Panel3->setFixedHeight(29);
    Panel3->setAutoFillBackground(true);
    QPalette bar = Panel3->palette();
    bar.setColor(QPalette::Window, QColor(0, 128, 192));
    Panel3->setPalette(bar);
    auto* tools = new QHBoxLayout(Panel3);
    tools->setContentsMargins(6, 0, 6, 0);
    tools->setSpacing(4);
    BtnCreateFavDir = MakeToolButton("BtnCreateFavDir", QStringLiteral("添加文件夹"));
    BtnAddFavUrl = MakeToolButton("BtnAddFavUrl", QStringLiteral("添加网址"));
    BtnFavEdt = MakeToolButton("BtnFavEdt", QStringLiteral("编辑"));
    BtnFavDel = MakeToolButton("BtnFavDel", QStringLiteral("删除"));
    SpeedButton1 = MakeToolButton("SpeedButton1", QStringLiteral("恢复收藏"));
    BtnBackFav = MakeToolButton("BtnBackFav", QStringLiteral("备份收藏"));
    BtnImportFav = MakeToolButton("BtnImportFav", QStringLiteral("导入收藏"));
    BtnExportFav = MakeToolButton("BtnExportFav", QStringLiteral("导出收藏"));
    BtnCreateFavDir->setIcon(FavIcon(FavPicture::Folder));
    BtnAddFavUrl->setIcon(FavIcon(FavPicture::Page));
    for (QPushButton* button : {BtnCreateFavDir, BtnAddFavUrl, BtnFavEdt, BtnFavDel})
        tools->addWidget(button);
    // The stretch keeps the editing commands at the left and pushes import, export, restore and
    // backup to the right edge.
    tools->addStretch(1);
    tools->addWidget(BtnImportFav);
    tools->addWidget(BtnExportFav);
    tools->addWidget(SpeedButton1);
    tools->addWidget(BtnBackFav);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setHandleWidth(5);
    Splitter1->setStyleSheet("QSplitter::handle { background: silver; }");
    Splitter1->setChildrenCollapsible(false);

    TreeView1 = new QTreeWidget(Splitter1);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setAccessibleName(QStringLiteral("收藏夹目录"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setFrameShape(QFrame::NoFrame);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setAllColumnsShowFocus(true);
    TreeView1->setIconSize(QSize(16, 16));
    // The tree keeps its nodes sorted by name, ascending, including nodes that FillTree inserts
    // later.
    TreeView1->setSortingEnabled(true);
    TreeView1->sortByColumn(0, Qt::AscendingOrder);

    ListView1 = new QTreeWidget(Splitter1);
    ListView1->setObjectName("ListView1");
    ListView1->setAccessibleName(QStringLiteral("收藏列表"));
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setToolTip(QStringLiteral("双击鼠标打开"));
    ListView1->viewport()->setCursor(Qt::PointingHandCursor);
    // The list reads its rows through the Col constants (name, address, IsDir), so these labels
    // must stay in the same order as those constants.
    ListView1->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("网址"), QStringLiteral("访问日期"),
                                QStringLiteral("IsDir"), QStringLiteral("ClassId")});
    ListView1->setColumnWidth(ColName, 200);
    ListView1->setColumnWidth(ColUrl, 240);
    ListView1->setColumnWidth(ColDate, 130);
    // The row's kind and identifier travel with it for the commands, out of sight.
    ListView1->setColumnHidden(ColIsDir, true);
    ListView1->setColumnHidden(ColClassId, true);

    // When the window is resized, the tree keeps its width and the list takes all the change.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({177, 600});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel3);
    layout->addWidget(Splitter1, 1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, Guarded([this] { TreeView1Click(); }));
    connect(ListView1, &QTreeWidget::itemClicked, this, Guarded([this] { ListView1Click(); }));
    // Arrow keys move the current row without a click; the commands must act on the row the user sees.
    connect(ListView1, &QTreeWidget::currentItemChanged, this, Guarded([this](QTreeWidgetItem* current) {
                // Only while the list has focus: a change of the current row made by code, such as
                // refilling the list, does not overwrite the recorded selection.
                if (current && ListView1->hasFocus())
                    ListView1Click();
            }));
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, Guarded([this] { ListView1DblClick(); }));
    // Both views pass their key presses through eventFilter first.
    TreeView1->installEventFilter(this);
    ListView1->installEventFilter(this);

    connect(BtnCreateFavDir, &QPushButton::clicked, this,
            Guarded(this, &FavoritesPage::BtnCreateFavDirClick));
    connect(BtnAddFavUrl, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::BtnAddFavUrlClick));
    connect(BtnFavEdt, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::BtnFavEdtClick));
    connect(BtnFavDel, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::BtnFavDelClick));
    connect(SpeedButton1, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::SpeedButton1Click));
    connect(BtnBackFav, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::BtnBackFavClick));
    connect(BtnImportFav, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::BtnImportFavClick));
    connect(BtnExportFav, &QPushButton::clicked, this, Guarded(this, &FavoritesPage::BtnExportFavClick));
}

FavoritesPage::~FavoritesPage() = default;

QPushButton* FavoritesPage::MakeToolButton(const char* name, const QString& caption)
{
    // Not checkable, so a keyboard or assistive press reaches clicked() like a mouse click. A push button,
    // not a tool button: an assistive press of a tool button waits for the whole modal dialog it opens, and
    // the screen reader's call times out meanwhile.
    auto* button = new QPushButton(caption, Panel3);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    button->setFlat(true);
    // StrongFocus lets Tab reach the flat buttons, so each command can be reached from the
    // keyboard.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        "QPushButton { color: white; border: none; padding: 3px 8px; }"
        "QPushButton:hover, QPushButton:focus { background: rgba(255, 255, 255, 48); }"
        "QPushButton:pressed { background: rgba(0, 0, 0, 48); }"
        "QPushButton:disabled { color: rgb(160, 200, 230); }");
    return button;
}

bool FavoritesPage::eventFilter(QObject* watched, QEvent* event)
{
    // Keyboard equivalents of the mouse: Space (and Enter in the tree) is a click on the current entry,
    // Enter in the list a double click, which is a click first.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == TreeView1 && (IsEnterKey(key) || key == Qt::Key_Space)) {
            ReportErrors([this] { TreeView1Click(); });
            // Returning true consumes the key, so the tree's own handling of Enter or Space does
            // not also run.
            return true;
        }
        if (watched == ListView1 && (IsEnterKey(key) || key == Qt::Key_Space)) {
            // The key is captured by value because the lambda runs inside ReportErrors, after this
            // branch has been chosen.
            ReportErrors([this, key] {
                ListView1Click();
                if (IsEnterKey(key))
                    ListView1DblClick();
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FavoritesPage::SelectFirstNode()
{
    // setCurrentItem does not emit itemClicked, so TreeView1Click does not run and the recorded
    // selection stays as it was.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
}

void FavoritesPage::LoadFavorites()
{
    const bool first = settings_.favoritesImportPending();
    // The old helper is destroyed first. If the constructor below throws, favMain_ stays empty and
    // every guarded command does nothing.
    favMain_.reset();
    try {
        favMain_ = std::make_unique<TFavorite>(store_, first);
    } catch (...) {
        if (first)  // a failed import is not tried again on every visit
            settings_.setFavoritesImported();
        // The error is passed on for the caller to report.
        throw;
    }
    favMain_->OnTreeClick = [this] { TreeView1Click(); };
    favMain_->SetTreeView(TreeView1);
    favMain_->FillTree();
    favMain_->SetListView(ListView1);
    favMain_->ShowRoot();
    // The flag is set only after the tree and the root have been shown. If FillTree or ShowRoot
    // throws, the import stays pending and the next LoadFavorites builds the helper with first set
    // to true again.
    if (first)
        settings_.setFavoritesImported();
    SelectFirstNode();
}

void FavoritesPage::RefreshOnShow()
{
    // Before the first LoadFavorites there is nothing to refresh.
    if (!favMain_)
        return;
    favMain_->FillTree();
    favMain_->ShowRoot();
    SelectFirstNode();
}

void FavoritesPage::TreeView1Click()
{
    // Edit and delete are enabled whenever the tree has any node, but BtnFavEdtClick and
    // BtnFavDelClick still do nothing while SelectedId is 0 or below.
    const bool hasNodes = TreeView1->topLevelItemCount() > 0;
    BtnFavEdt->setEnabled(hasNodes);
    BtnFavDel->setEnabled(hasNodes);
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!hasNodes || !node || !favMain_)
        return;
    // Source 1 means the tree. Any id below 0 lists folder 0, while SelectedId keeps the negative
    // value, so the root itself can be neither edited nor deleted.
    Select(1, TFavorite::NodeId(node), node->text(0), QString());
    favMain_->ShowFolderId(qMax(0, SelectedId));
}

void FavoritesPage::Select(int source, int id, const QString& name, const QString& url)
{
    SelectedSource = source;
    SelectedId = id;
    SelectedName = name;
    SelectedUrl = url;
}

void FavoritesPage::ListView1Click()
{
    QTreeWidgetItem* row = ListView1->currentItem();
    // A row can be current without being selected, for example after a Ctrl-click deselects it;
    // the buttons are then disabled and the old selection is kept.
    const bool selected = row && row->isSelected();
    BtnFavEdt->setEnabled(selected);
    BtnFavDel->setEnabled(selected);
    if (!selected)
        return;
    Select(2, TFavorite::RowId(row), row->text(ColName), row->text(ColUrl));
}

void FavoritesPage::ListView1DblClick()
{
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row || !row->isSelected() || !favMain_)
        return;
    // The list is flat, so the row's top-level index is its position among the listed entries.
    favMain_->OpenListItem(ListView1->indexOfTopLevelItem(row));
}

void FavoritesPage::BtnCreateFavDirClick()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node || !favMain_)
        return;
    // The dialog is modal and lives on the stack; its Accepted flag and edit field are read after
    // exec returns.
    TFrmCreateFavDir dialog(window());
    dialog.SetLocation(TFavorite::NodePath(node));
    dialog.exec();
    if (dialog.Accepted)
        favMain_->CreateFolder(dialog.EdtDir->text(), node);
}

void FavoritesPage::BtnAddFavUrlClick()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node || !favMain_)
        return;
    const int folderId = TFavorite::NodeId(node);
    const QString location = TFavorite::NodePath(node);
    TFrmAddFavUrl dialog(store_, window());
    dialog.resize(dialog.width(), 220);
    dialog.SetLocation(location);
    dialog.exec();
    if (!dialog.Accepted)
        return;
    // The list shows the new row through the store's signal when it shows that folder.
    store_.addUrl(qMax(0, folderId), dialog.EdtName->text().trimmed(), dialog.EdtUrl->text().trimmed());
}

void FavoritesPage::BtnFavEdtClick()
{
    // The root has no row to edit; a folder the user named like it has.
    if (SelectedId <= 0 || !favMain_)
        return;
    QString newName;
    QString newUrl;
    {
        // The braces close the dialog and destroy it before the store is changed; only the copied
        // values are kept.
        TFrmEdtFav dialog(window());
        dialog.SetValues(SelectedName, SelectedUrl);
        dialog.exec();
        if (!dialog.Accepted)
            return;
        newName = dialog.EditName;
        newUrl = dialog.EditUrl;
    }
    // The tree and the list show the new values through the store's signal.
    if (store_.update(SelectedId, newName, newUrl)) {
        // The record changes only when the store accepts the edit, so the next edit dialog starts
        // from the stored values.
        SelectedName = newName;
        SelectedUrl = newUrl;
    }
}

void FavoritesPage::BtnFavDelClick()
{
    if (SelectedId <= 0 || !favMain_)
        return;
    // A tree selection is always a folder. A list row's kind is read from its hidden IsDir column,
    // and if the row is no longer listed, nothing is deleted.
    bool folder = SelectedSource == 1;
    if (SelectedSource == 2) {
        const QTreeWidgetItem* row = favMain_->RowOf(SelectedId);
        if (!row)
            return;
        folder = row->text(ColIsDir) == QLatin1String("1");
    }
    const QString question = folder ? QStringLiteral("确认删除此收藏夹目录 (%1)").arg(SelectedName)
                                    : QStringLiteral("确认删除此收藏网址页面 (%1)").arg(SelectedName);
    if (!AskQuestion(DeleteCaption, question))
        return;
    // Only this row and what lies below it; the tree and the list let go of them through the store's signal.
    if (store_.remove(SelectedId))
        Select(0, -1, QString(), QString());
}

void FavoritesPage::BtnBackFavClick()
{
    const QString chosen = AskSaveFileName(this, QStringLiteral("备份收藏"), QString(), DbFilter, false);
    if (chosen.isEmpty())
        return;
    // ".db" always goes on, also after a name that already ends in it.
    const QString target = chosen + QStringLiteral(".db");
    QString error;
    if (store_.backupTo(target, &error))
        ShowMsg(1, QStringLiteral("Nimbo桌面收藏夹内容备份成功！"));
    else
        ShowMsg(3, QStringLiteral("收藏夹备份失败，无法写入文件：%1\n%2").arg(target, error));
}

void FavoritesPage::SpeedButton1Click()
{
    const QString chosen = AskOpenFileName(this, QStringLiteral("恢复收藏"), QString(), DbFilter);
    // A cancelled dialog, or a path that is not an existing regular file, ends the command without
    // a message.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    QString error;
    // A restored file shows through the store's reset signal.
    switch (store_.restoreFrom(chosen, &error)) {
        case FavoritesRestore::Restored:
            // Ids recorded from the replaced store may no longer exist, so the selection is
            // cleared.
            Select(0, -1, QString(), QString());
            break;
        case FavoritesRestore::CandidateNotWhole:
            ShowMsg(
                3,
                QStringLiteral("所选文件不是完好的Nimbo桌面收藏库，收藏夹未恢复：%1\n%2").arg(chosen, error));
            break;
        case FavoritesRestore::NotReplaced:
            // This message names the store's own file, because that file is the one left
            // unchanged; the message above names the file the user chose.
            ShowMsg(3,
                    QStringLiteral("收藏夹恢复失败，原有收藏保持不变：%1\n%2").arg(store_.filePath(), error));
            break;
    }
}

int FavoritesPage::SelectedFolderId() const
{
    return qMax(0, TFavorite::NodeId(TreeView1->currentItem()));
}

void FavoritesPage::BtnImportFavClick()
{
    if (!favMain_)
        return;
    // The tree is read again through the store's reset signal; then the folder that took the import is shown.
    const std::optional<int> imported = ImportBookmarks(window(), store_, SelectedFolderId());
    if (!imported)
        return;
    ShowImportedFolder(*imported);
}

void FavoritesPage::openFolder(int folderId)
{
    if (favMain_)
        ShowImportedFolder(folderId);
}

void FavoritesPage::ShowImportedFolder(int folderId)
{
    // A folder id that is not in the tree leads back to the root and the first node.
    QTreeWidgetItem* node = favMain_->NodeOfFolder(folderId);
    if (!node) {
        favMain_->ShowRoot();
        SelectFirstNode();
        return;
    }
    // Selected and opened, with the folders above it, as if the user had clicked it: the list shows what came
    // in and the page's commands act on it.
    for (QTreeWidgetItem* level = node; level; level = level->parent())
        level->setExpanded(true);
    TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
    // setCurrentItem does not pass through TreeView1Click, so the buttons and the selection record
    // are set here directly.
    BtnFavEdt->setEnabled(true);
    BtnFavDel->setEnabled(true);
    Select(1, folderId, node->text(0), QString());
    favMain_->ShowFolderId(folderId);
}

void FavoritesPage::BtnExportFavClick()
{
    if (!favMain_)
        return;
    const QTreeWidgetItem* node = TreeView1->currentItem();
    const int folderId = SelectedFolderId();
    // A name is passed only for a real folder. For example, with the root selected, folderId is 0
    // and the name is empty, so the choice offered is the whole store.
    ExportFromSelection(window(), store_, folderId, folderId != 0 && node ? node->text(0) : QString());
}
