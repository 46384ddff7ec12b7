#include "app/favorites/BookmarkImportDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/system/Messages.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "widgets/BackgroundWork.h"
#include "widgets/FileDialogs.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

namespace {
const QString HtmlFilter = QStringLiteral("网页书签文件 (*.html *.htm);;所有文件 (*)");
}  // namespace

BookmarkImportDialog::BookmarkImportDialog(std::vector<FoundBookmarks> found, QWidget* parent)
    : TFrmTemp(parent)
{
    setObjectName("FrmImportBookmarks");
    const QString title = QStringLiteral("Nimbo桌面-导入收藏");
    setWindowTitle(title);
    Label1->setText(title);

    auto* layout = new QVBoxLayout(PnlMain);
    layout->setContentsMargins(16, 12, 16, 8);
    auto* intro =
        new QLabel(QStringLiteral("选择要导入的浏览器收藏，每一项导入为所选文件夹下的一个文件夹："), PnlMain);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* scroll = new QScrollArea(PnlMain);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QWidget(scroll);
    inner->setObjectName("PnlSources");
    inner->setAutoFillBackground(true);
    QPalette white = inner->palette();
    white.setColor(QPalette::Window, Qt::white);
    inner->setPalette(white);
    rows_ = new QVBoxLayout(inner);
    none_ =
        new QLabel(QStringLiteral("没有找到浏览器收藏。可以用“HTML 文件…”选择浏览器导出的书签文件。"), inner);
    none_->setWordWrap(true);
    rows_->addWidget(none_);
    rows_->addStretch(1);
    scroll->setWidget(inner);
    layout->addWidget(scroll, 1);

    // The frame's skinned buttons are not checkable: a keyboard or assistive press reaches clicked().
    BtnHtml = BtnInit;
    BtnHtml->setCaption(QStringLiteral("HTML 文件…"));
    BtnOk->setCaption(QStringLiteral("导入"));
    BtnCancel->setCaption(QStringLiteral("取消"));
    resize(440, 340);

    connect(BtnHtml, &SkinButton::clicked, this, Guarded(this, &BookmarkImportDialog::BtnHtmlClick));
    connect(BtnOk, &SkinButton::clicked, this, &QDialog::accept);  // the frame's BtnCancel rejects

    for (FoundBookmarks& entry : found)
        AddRow(std::move(entry), false);
    UpdateOk();
    // With nothing found, the one thing the user can do is pick a file.
    if (found_.empty())
        BtnHtml->setFocus();
}

BookmarkImportDialog::~BookmarkImportDialog() = default;

void BookmarkImportDialog::showEvent(QShowEvent* event)
{
    TFrmTemp::showEvent(event);  // skins the buttons afresh
    // The frame gives its buttons the pressed face for disabled, which reads as a live button; "导入" with
    // nothing to import must look off, so it is drawn faded instead.
    BtnOk->setDisabledPicture(QPixmap());
}

void BookmarkImportDialog::AddRow(FoundBookmarks entry, bool checked)
{
    none_->hide();
    auto stored = std::make_unique<FoundBookmarks>(std::move(entry));
    const QString text =
        stored->read.ok()
            ? QStringLiteral("%1（%2 个网址）").arg(stored->label).arg(stored->read.root.AddressCount())
            : QStringLiteral("%1（无法读取：%2）").arg(stored->label, stored->read.error);
    auto* box = new QCheckBox(text, rows_->parentWidget());
    box->setObjectName(QStringLiteral("Source%1").arg(boxes_.size()));
    box->setAccessibleName(stored->label);
    box->setEnabled(stored->read.ok() && !stored->read.root.children.empty());
    box->setChecked(checked && box->isEnabled());
    // toggled, not clicked: an assistive press of a check box only toggles it.
    connect(box, &QCheckBox::toggled, this, Guarded(this, &BookmarkImportDialog::UpdateOk));
    rows_->insertWidget(rows_->count() - 1, box);
    boxes_.push_back(box);
    found_.push_back(std::move(stored));
    UpdateOk();
}

void BookmarkImportDialog::UpdateOk()
{
    bool any = false;
    for (const QCheckBox* box : boxes_)
        any = any || box->isChecked();
    BtnOk->setEnabled(any);
}

void BookmarkImportDialog::BtnHtmlClick()
{
    const QString path = AskOpenFileName(this, QStringLiteral("导入 HTML 收藏文件"), QString(), HtmlFilter);
    if (path.isEmpty())
        return;
    // A bookmark file may be hundreds of megabytes; the dialog keeps painting while it is read.
    FoundBookmarks entry{QStringLiteral("HTML - ") + QFileInfo(path).completeBaseName(),
                         ComputeInBackground<BookmarkRead>(this, QStringLiteral("正在读取收藏文件…"),
                                                           [path] { return ReadNetscapeHtml(path); })};
    if (!entry.read.ok() || entry.read.root.children.empty()) {
        ShowMsg(1, QStringLiteral("此文件中没有可导入的收藏：%1").arg(path));
        return;
    }
    AddRow(std::move(entry), true);
}

std::vector<const FoundBookmarks*> BookmarkImportDialog::Chosen() const
{
    std::vector<const FoundBookmarks*> chosen;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i]->isChecked())
            chosen.push_back(found_[i].get());
    }
    return chosen;
}
