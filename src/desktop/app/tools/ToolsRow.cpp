#include "app/tools/ToolsRow.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "app/tools/ToolLabel.h"
#include "app/tools/UnitAppAdd.h"
#include "core/settings/Conversion.h"
#include "core/tools/ToolsRecord.h"
#include "platform/Platform.h"
#include "widgets/ButtonBitmaps.h"
#include "widgets/ColorKey.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"

namespace {

const QColor Magenta(255, 0, 255);
constexpr QSize SmallButtonSize(20, 20);  // while the skin has no pictures
constexpr QSize IconSize(48, 48);
constexpr QSize CloseKeySize(14, 14);

// One column at the right end of the header, clear of the eighth slot's delete button (which ends at 749);
// the skin's button faces are drawn for these places.
constexpr int SmallLeft = 757;
constexpr int SmallTop = 104;
constexpr int SmallStep = 20;

// The face of a tool whose icon file is missing or unreadable (the runner keeps the entry even when it could
// not copy the icon). Stopping the row there would leave that tool and every later one without a delete
// button for good, so the tool gets this face and stays usable and removable.
QPixmap MissingIconFace()
{
    QPixmap face = SkinPicture(QStringLiteral("tool_tile"));
    if (face.isNull()) {
        face = QPixmap(IconSize);
        face.fill(Magenta);
    }
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 140, 160));
    painter.drawRoundedRect(QRectF(10, 10, 28, 28), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(10, 10, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
    return face;
}

// Tool pictures come from other programs' icons, whose soft edges may have been mixed with the key.
QPixmap LoadToolIcon(const QString& path)
{
    const QPixmap icon(path);
    return CutColorKey(icon.isNull() ? MissingIconFace() : icon, MagentaKey, KeyEdges::Blended);
}

}  // namespace

ToolsRow::ToolsRow(Settings& settings, QWidget* mainWindow)
    : QObject(mainWindow),
      settings_(settings),
      mainWindow_(mainWindow),
      ImgCloseKey(SkinPicture("main_closekey"))
{
    BtnAdd = makeSmallButton("BtnAdd", "添加收藏", "main_add", SmallLeft, SmallTop);
    BtnDec = makeSmallButton("BtnDec", "删除收藏", "main_dec", SmallLeft, SmallTop + SmallStep);
    BtnUp = makeSmallButton("BtnUp", "向前翻页", "main_arrow_up", SmallLeft, SmallTop + 2 * SmallStep);
    BtnDown = makeSmallButton("BtnDown", "向后翻页", "main_arrow_down", SmallLeft, SmallTop + 3 * SmallStep);
    connect(BtnUp, &SkinButton::clicked, this, Guarded(this, &ToolsRow::BtnUpClick));
    connect(BtnDown, &SkinButton::clicked, this, Guarded(this, &ToolsRow::BtnDownClick));
    connect(BtnAdd, &SkinButton::clicked, this, Guarded(this, &ToolsRow::BtnAddClick));
    connect(BtnDec, &SkinButton::clicked, this, Guarded(this, &ToolsRow::BtnDecClick));
}

SkinButton* ToolsRow::makeSmallButton(const QString& name, const QString& hint, const QString& picture,
                                      int left, int top)
{
    auto* button = new SkinButton(mainWindow_);
    button->setObjectName(name);
    button->setHint(hint);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    button->setTransparentColor(Magenta);
    LoadButtonBitmaps(SkinPicture(picture), button);
    if (button->upPicture().isNull())
        button->resize(SmallButtonSize);
    button->move(left, top);
    button->show();
    return button;
}

QList<QWidget*> ToolsRow::toolControls() const
{
    QList<QWidget*> controls;
    for (const QPointer<QWidget>& control : ToolControls) {
        if (control)
            controls << control.data();
    }
    return controls;
}

void ToolsRow::ClearToolsRow()
{
    LeaveDeleteMode();
    for (const QPointer<QWidget>& control : ToolControls) {
        // deleteLater: the control being cleared may be the one whose click is running right now.
        if (control) {
            control->hide();
            control->deleteLater();
        }
        mainWindow_->update();
    }
    ToolControls.clear();
}

void ToolsRow::ShowToolsPage(int page)
{
    ClearToolsRow();
    ToolsPage = qMax(1, page);
    const int count = ToolsList(settings_).count();
    const int first = ToolsPage * SlotsPerPage - (SlotsPerPage - 1);
    const int last = qMin(ToolsPage * SlotsPerPage, count);
    BtnUp->setEnabled(first > 1);
    BtnDown->setEnabled(last < count);
    if (last < first)
        return;
    for (int position = first; position <= last; ++position)
        addTool(position - first, position - 1);
}

void ToolsRow::addTool(int slot, int index)
{
    const ToolEntry entry = ToolsList(settings_).entry(index);
    const QPixmap icon = LoadToolIcon(ToolIconFile(entry.icon));
    const int left = FirstLeft + SlotWidth * slot;

    auto* tool = new SkinButton(mainWindow_);
    tool->setObjectName(QStringLiteral("ToolBtn%1").arg(index));
    tool->setUpPicture(icon);
    tool->setTransparentColor(Magenta);
    tool->setTag(index);
    tool->setHint(entry.name);
    tool->setToolTip(entry.name);
    tool->setCursor(Qt::PointingHandCursor);
    tool->move(left, IconTop);
    connect(tool, &SkinButton::clicked, this, Guarded([this, tool] { ToolClick(tool->tag()); }));

    auto* del = new SkinButton(mainWindow_);
    del->setObjectName(QStringLiteral("ToolDel%1").arg(index));
    LoadButtonBitmaps(ImgCloseKey, del);
    if (del->upPicture().isNull())
        del->resize(CloseKeySize);
    del->setTransparentColor(Magenta);
    del->setTag(index);
    del->setHint(QStringLiteral("删除") + entry.name);
    del->setToolTip(QStringLiteral("删除收藏"));
    del->setCursor(Qt::PointingHandCursor);
    del->move(left + IconSize.width(), IconTop);
    del->hide();
    connect(del, &SkinButton::clicked, this, Guarded([this, del] { ToolDelClick(del->tag()); }));

    auto* label = new ToolLabel(ToolLabelText(entry.name), mainWindow_);
    label->setObjectName(QStringLiteral("ToolLbl%1").arg(index));
    label->setTag(index);
    // Centred under its icon, as the launch tiles' captions are.
    label->move(left + (IconSize.width() - label->width()) / 2, LabelTop);
    connect(label, &ToolLabel::clicked, this, Guarded([this, label] { ToolClick(label->tag()); }));

    tool->show();
    label->show();
    del->raise();
    mainWindow_->update();
    ToolControls << tool << del << label;
}

void ToolsRow::ToolClick(int index)
{
    // A tool that does not start is not reported.
    platform::StartCommandLine(ToolsList(settings_).entry(index).exe);
}

void ToolsRow::ToolDelClick(int index)
{
    ToolsList(settings_).remove(index);
    ShowToolsPage(ToolsPage);
    BtnDecClick();  // the row stays in delete mode
}

void ToolsRow::BtnDecClick()
{
    if (deleteMode_) {
        LeaveDeleteMode();
        return;
    }
    const QList<QWidget*> controls = toolControls();
    if (controls.isEmpty())
        return;
    // Every second of the three controls of a tool is its delete button.
    for (int i = 1; i < controls.size(); i += 3) {
        controls[i]->show();
        controls[i]->raise();
    }
    deleteMode_ = true;
    BtnDec->setSelected(true);  // down while the mode lasts, so the way out is in sight
    // Clicks and keys anywhere in the program are watched only while the mode lasts.
    qApp->installEventFilter(this);
}

void ToolsRow::LeaveDeleteMode()
{
    if (!deleteMode_)
        return;
    deleteMode_ = false;
    qApp->removeEventFilter(this);
    BtnDec->setSelected(false);
    const QList<QWidget*> controls = toolControls();
    for (int i = 1; i < controls.size(); i += 3)
        controls[i]->hide();
}

bool ToolsRow::isInRow(const QWidget* target, const QPoint& globalPos) const
{
    // By place rather than by receiver: a press a label does not take travels on to the main window, and
    // the same press must not count once inside and once outside the row.
    if (target->window() != mainWindow_->window())
        return false;
    const QPoint local = mainWindow_->mapFromGlobal(globalPos);
    QList<QWidget*> controls = toolControls();
    controls << BtnAdd << BtnDec << BtnUp << BtnDown;
    for (const QWidget* control : controls) {
        if (control->isVisible() && control->geometry().contains(local))
            return true;
    }
    return false;
}

bool ToolsRow::eventFilter(QObject* watched, QEvent* event)
{
    if (!deleteMode_ || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The click still goes where it was meant to go; it only ends the mode on its way.
            if (!isInRow(widget, static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
                LeaveDeleteMode();
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
                widget->window() == mainWindow_->window()) {
                LeaveDeleteMode();
                return true;  // Escape ends the mode and does nothing else
            }
            break;
        case QEvent::Hide:
            if (widget == mainWindow_->window())
                LeaveDeleteMode();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void ToolsRow::BtnUpClick()
{
    ShowToolsPage(ToolsPage - 1);
}

void ToolsRow::BtnDownClick()
{
    ShowToolsPage(ToolsPage + 1);
}

void ToolsRow::WMRefreshTools()
{
    ShowToolsPage(1);
}

void ToolsRow::BtnAddClick()
{
    TFrmAppAdd dialog(settings_, mainWindow_);
    dialog.exec();
    if (dialog.Added)
        ShowToolsPage(ToolsPage);
    if (dialog.GotoApps)
        emit applicationsWanted();
}
