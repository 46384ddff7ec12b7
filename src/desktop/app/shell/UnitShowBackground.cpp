#include "app/shell/UnitShowBackground.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "app/shell/UnitShowPictures.h"
#include "widgets/ColorKey.h"

ShowBackground::ShowBackground(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
}

void ShowBackground::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    // What the screen shows carries no key at all; the key only gives the window its outline.
    shown_ = CutColorKey(picture, ColorKey);
    resize(picture_.deviceIndependentSize().toSize());
    update();
}

QRegion ShowBackground::opaqueRegion() const
{
    if (picture_.isNull())
        return QRegion(rect());
    return OpaqueRegion(picture_, ColorKey);
}

void ShowBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, shown_);
}

void ShowBackground::mousePressEvent(QMouseEvent* event)
{
    // Only the left button drags: the right one opens the window's menu.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    QWidget* frame = window();
    if (frame->windowHandle() && frame->windowHandle()->startSystemMove())
        return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frame->pos();
}

void ShowBackground::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        window()->move(event->globalPosition().toPoint() - dragOffset_);
}

void ShowBackground::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}
