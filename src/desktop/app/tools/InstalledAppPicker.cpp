/*
 * Dialog that lists installed applications and returns the one picked. Each list row keeps its
 * index into apps_, so search can hide rows without losing track of which application a row stands
 * for. filterList hides rows as the text changes and keeps a visible row current. moveSelection,
 * driven by the search field's event filter, steps only over visible rows. choose maps the current
 * row back to apps_, stores it in chosen_ and accepts.
 */
#include "app/tools/InstalledAppPicker.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/tools/ToolTile.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

namespace {

constexpr QSize ClientSize(360, 430);

}  // namespace

InstalledAppPicker::InstalledAppPicker(const QList<platform::InstalledApp>& apps, QWidget* parent)
    : TFrmTemp(parent), apps_(apps)
{
    setObjectName("FrmInstalledApps");
    setWindowTitle("Nimbo桌面-选择应用程序");
    Label1->setText("Nimbo桌面-选择应用程序");
    BtnInit->hide();
    BtnOk->setCaption("确定");
    BtnCancel->setCaption("取消");

    auto* layout = new QVBoxLayout(PnlMain);
    layout->setContentsMargins(12, 10, 12, 8);
    auto* searchLabel = new QLabel("搜索：", PnlMain);
    layout->addWidget(searchLabel);
    EdtSearch = new QLineEdit(PnlMain);
    EdtSearch->setObjectName("EdtSearch");
    EdtSearch->setAccessibleName("搜索应用程序");
    EdtSearch->setPlaceholderText("输入应用名称");
    EdtSearch->setClearButtonEnabled(true);
    searchLabel->setBuddy(EdtSearch);
    layout->addWidget(EdtSearch);

    LstApps = new QListWidget(PnlMain);
    LstApps->setObjectName("LstApps");
    LstApps->setAccessibleName("已安装的应用程序");
    LstApps->setIconSize(QSize(24, 24));
    LstApps->setUniformItemSizes(true);
    // The row index i is stored under Qt::UserRole; choose reads it back, since hidden rows make
    // the visible position differ from the index into apps_.
    for (int i = 0; i < apps_.size(); ++i) {
        auto* item = new QListWidgetItem(InstalledAppIcon(apps_[i].icon), apps_[i].name, LstApps);
        item->setData(Qt::UserRole, i);
        item->setToolTip(apps_[i].command);
    }
    layout->addWidget(LstApps);
    // With an empty list there is no row 0, so nothing is current and choose does nothing.
    LstApps->setCurrentRow(0);

    EdtSearch->installEventFilter(this);
    connect(EdtSearch, &QLineEdit::textChanged, this, &InstalledAppPicker::filterList);
    connect(EdtSearch, &QLineEdit::returnPressed, this, Guarded(this, &InstalledAppPicker::choose));
    connect(LstApps, &QListWidget::itemActivated, this, Guarded(this, &InstalledAppPicker::choose));
    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &InstalledAppPicker::choose));
    connect(BtnCancel, &SkinButton::clicked, this, &InstalledAppPicker::reject);

    resize(ClientSize);
    EdtSearch->setFocus();
}

bool InstalledAppPicker::eventFilter(QObject* watched, QEvent* event)
{
    // The search field keeps the focus while the arrows walk the list, so typing and choosing mix freely.
    if (watched == EdtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            moveSelection(key == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return TFrmTemp::eventFilter(watched, event);
}

void InstalledAppPicker::filterList(const QString& text)
{
    // An empty or all-blank search matches every name, because every string contains the empty
    // string, so clearing the field shows the whole list again.
    const QString wanted = text.trimmed();
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < LstApps->count(); ++row) {
        QListWidgetItem* item = LstApps->item(row);
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    // The current row is kept while it stays visible. Typing "fire" over "Firefox" and "GIMP" with
    // GIMP current hides GIMP and makes Firefox current; when nothing matches, firstShown is null
    // and the list is left with no current row.
    QListWidgetItem* current = LstApps->currentItem();
    if (!current || current->isHidden())
        LstApps->setCurrentItem(firstShown);
}

void InstalledAppPicker::moveSelection(int step)
{
    // No wrap-around: the walk stops at either end. With rows 0 and 2 visible and row 1 hidden,
    // Down from row 0 lands on row 2. With no current row (-1), Down starts the search at row 0.
    for (int row = LstApps->currentRow() + step; row >= 0 && row < LstApps->count(); row += step) {
        if (!LstApps->item(row)->isHidden()) {
            LstApps->setCurrentRow(row);
            return;
        }
    }
}

void InstalledAppPicker::choose()
{
    const QListWidgetItem* item = LstApps->currentItem();
    // Nothing matches the search: Enter leaves the dialog open for another search.
    if (!item || item->isHidden())
        return;
    // value() returns a default-constructed entry rather than failing if the stored index is out
    // of range.
    chosen_ = apps_.value(item->data(Qt::UserRole).toInt());
    accept();
}
