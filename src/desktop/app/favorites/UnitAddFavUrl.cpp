/*
 * Builds the add-favourite dialog in code. Name and address fields sit at the top, with a folder
 * tree and a new-folder button below them that are shown only when the panel is tall enough to
 * hold them. A TFavorite that the dialog owns fills the tree and keeps it current. Choosing a
 * folder writes its path into LblInfo, and the new-folder button opens TFrmCreateFavDir and
 * creates the folder under the current node. OK sets Accepted and, with SaveOnOk, stores the entry
 * in the current tree folder.
 */
#include "app/favorites/UnitAddFavUrl.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "app/favorites/UnitCreateFavDir.h"
#include "app/favorites/UnitFavorites.h"
#include "logic/favorites/FavoritesStore.h"
#include "widgets/ButtonBitmaps.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"

namespace {

// Creates a child label of parent at a fixed place with the given object name; grey is used for
// the hint and caption labels.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, const QRect& place,
                  bool grey = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    if (grey)
        label->setStyleSheet("color: grey;");
    return label;
}

}  // namespace

TFrmAddFavUrl::TFrmAddFavUrl(FavoritesStore& store, QWidget* parent) : TFrmTemp(parent)
{
    setObjectName("FrmAddFavUrl");
    const QString title = QStringLiteral("Nimbo桌面-添加网址到收藏夹");
    setWindowTitle(title);
    Label1->setText(title);
    BtnInit->hide();

    Image5 = MakeLabel("Image5", QString(), PnlMain, QRect(18, 12, 48, 48));
    const QPixmap icon = AppIconPicture(48);
    if (!icon.isNull())
        Image5->setPixmap(icon.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Label2 = MakeLabel("Label2", QStringLiteral("将网址添加至收藏夹"), PnlMain, QRect(80, 12, 300, 20));
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label5 = MakeLabel("Label5", QStringLiteral("收藏位置："), PnlMain, QRect(80, 38, 64, 20), true);
    LblInfo = MakeLabel("LblInfo", QString(), PnlMain, QRect(144, 38, 290, 20));
    Label3 = MakeLabel("Label3", QStringLiteral("网站名称："), PnlMain, QRect(18, 70, 70, 20));
    EdtName = new QLineEdit(PnlMain);
    EdtName->setObjectName("EdtName");
    EdtName->setAccessibleName(QStringLiteral("网站名称"));
    EdtName->setGeometry(90, 68, 340, 22);
    Label3->setBuddy(EdtName);
    Label4 = MakeLabel("Label4", QStringLiteral("网站链接："), PnlMain, QRect(18, 98, 70, 20));
    EdtUrl = new QLineEdit(PnlMain);
    EdtUrl->setObjectName("EdtUrl");
    EdtUrl->setAccessibleName(QStringLiteral("网站链接"));
    EdtUrl->setGeometry(90, 96, 340, 22);
    Label4->setBuddy(EdtUrl);
    Label6 = MakeLabel("Label6", QStringLiteral("(例：http://www.example.com)  请在网址前加上：http://"),
                       PnlMain, QRect(90, 122, 340, 18), true);

    // Below the fields: outside the visible area at the height 220, shown at 490.
    TreeView1 = new QTreeWidget(PnlMain);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setAccessibleName(QStringLiteral("收藏位置"));
    TreeView1->setGeometry(18, 150, 305, 257);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView1->setAllColumnsShowFocus(true);
    TreeView1->setIconSize(QSize(16, 16));
    TreeView1->setSortingEnabled(true);
    TreeView1->sortByColumn(0, Qt::AscendingOrder);
    // The filter sees key presses on the tree before the tree does, which lets Enter and Space
    // choose a folder in eventFilter.
    TreeView1->installEventFilter(this);
    BtnAddDir = new SkinButton(PnlMain);
    BtnAddDir->setObjectName("BtnAddDir");
    BtnAddDir->setCaption(QStringLiteral("新建文件夹"));
    BtnAddDir->setTransparentColor(QColor(128, 128, 0));
    BtnAddDir->move(336, 150);
    BtnAddDir->resize(BtnAddDir->sizeHint());

    EdtName->clear();
    EdtUrl->clear();
    LblInfo->clear();
    favDialog_ = std::make_unique<TFavorite>(store, false);
    favDialog_->SetTreeView(TreeView1);
    // CreateFolder calls this after adding a folder, so LblInfo then shows the path of the node
    // that stayed current.
    favDialog_->OnTreeClick = [this] { TreeView1Click(); };
    favDialog_->FillTree();
    // When the store opened, FillTree leaves one top-level node, the root, so a fresh dialog
    // targets the root; if the store did not open, the tree is empty and nothing is current.
    if (TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));

    connect(TreeView1, &QTreeWidget::itemClicked, this, Guarded([this] { TreeView1Click(); }));
    connect(BtnAddDir, &SkinButton::clicked, this, Guarded(this, &TFrmAddFavUrl::BtnAddDirClick));
    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmAddFavUrl::BtnOkClick));
    connect(BtnCancel, &SkinButton::clicked, this, &TFrmAddFavUrl::reject);
    connect(EdtName, &QLineEdit::returnPressed, this, Guarded(this, &TFrmAddFavUrl::BtnOkClick));
    connect(EdtUrl, &QLineEdit::returnPressed, this, Guarded(this, &TFrmAddFavUrl::BtnOkClick));
    // The tree's bottom edge, at 150 + 257 = 407 in the panel, lies below a 220-high window, so
    // ShowTreeWhenItFits hides it and only the fields show.
    resize(451, 220);
}

TFrmAddFavUrl::~TFrmAddFavUrl() = default;

void TFrmAddFavUrl::showEvent(QShowEvent* event)
{
    TFrmTemp::showEvent(event);
    LoadButtonBitmaps(ImgEnter, BtnAddDir);
    BtnAddDir->resize(BtnAddDir->sizeHint());
    ShowTreeWhenItFits();
    EdtName->setFocus();
}

void TFrmAddFavUrl::resizeEvent(QResizeEvent* event)
{
    TFrmTemp::resizeEvent(event);
    ShowTreeWhenItFits();
}

void TFrmAddFavUrl::ShowTreeWhenItFits()
{
    // At the short height the folder tree lies below the visible area: it must then also be out of the Tab
    // order and out of reach of assistive tools, or a folder could be created where nobody sees it.
    const bool fits = PnlMain->rect().contains(TreeView1->geometry());
    TreeView1->setVisible(fits);
    BtnAddDir->setVisible(fits);
}

bool TFrmAddFavUrl::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Space on a folder chooses it, as a click does.
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            ReportErrors([this] { TreeView1Click(); });
            // Returning true consumes the key, so the tree's own handling of it does not also run.
            return true;
        }
    }
    return TFrmTemp::eventFilter(watched, event);
}

void TFrmAddFavUrl::SetLocation(const QString& Path)
{
    LblInfo->setText(Path);
}

void TFrmAddFavUrl::TreeView1Click()
{
    if (QTreeWidgetItem* node = TreeView1->currentItem())
        LblInfo->setText(TFavorite::NodePath(node));
}

void TFrmAddFavUrl::BtnAddDirClick()
{
    // A new folder needs a parent node; with no current node the button does nothing.
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    TFrmCreateFavDir dialog(this);
    dialog.SetLocation(TFavorite::NodePath(node));
    dialog.exec();
    // Accepted is set only by that dialog's OK, which refuses blank names; the text goes on
    // untrimmed, and the new node appears through the store's signal.
    if (dialog.Accepted)
        favDialog_->CreateFolder(dialog.EdtDir->text(), node);
}

void TFrmAddFavUrl::BtnOkClick()
{
    const QString name = EdtName->text().trimmed();
    const QString url = EdtUrl->text().trimmed();
    // Only two blank fields keep the dialog open; a name with an empty address, or the reverse, is
    // accepted.
    if (name.isEmpty() && url.isEmpty())
        return;
    Accepted = true;
    if (SaveOnOk) {
        // NodeId gives -1 without a current node, and then nothing is stored although the dialog
        // still closes accepted.
        const int folderId = TFavorite::NodeId(TreeView1->currentItem());
        if (folderId >= 0)
            favDialog_->Store().addUrl(folderId, name, url);
    }
    accept();
}
