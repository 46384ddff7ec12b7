#include "widgets/SkinButton.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "widgets/ColorKey.h"
#include "widgets/FocusRing.h"
#include "widgets/SkinButtonAccessible.h"

namespace {

// Tells assistive technology that a group member went down or up.
void AnnounceSelection(SkinButton* button)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

SkinButton::SkinButton(QWidget* parent) : QAbstractButton(parent)
{
    // Reachable with Tab but not focused by a mouse click, so a click leaves no focus frame behind.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, &SkinButton::onClicked);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&SkinButtonAccessible::Factory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

QPixmap SkinButton::masked(const QPixmap& picture) const
{
    // Real transparency rather than a 1-bit mask: drawn at a pixel ratio above 1 the picture is scaled, and a
    // scaled mask would let key-coloured pixels through at its edges.
    return CutColorKey(picture, transparent_);
}

void SkinButton::setUpPicture(const QPixmap& picture)
{
    up_ = picture;
    upDrawn_ = masked(up_);
    if (!up_.isNull())
        resize(up_.deviceIndependentSize().toSize());
    updateGeometry();
    update();
}

void SkinButton::setHotPicture(const QPixmap& picture)
{
    hot_ = picture;
    hotDrawn_ = masked(hot_);
    update();
}

void SkinButton::setDownPicture(const QPixmap& picture)
{
    down_ = picture;
    downDrawn_ = masked(down_);
    update();
}

void SkinButton::setDisabledPicture(const QPixmap& picture)
{
    disabled_ = picture;
    disabledDrawn_ = masked(disabled_);
    update();
}

void SkinButton::setTransparentColor(const QColor& color)
{
    transparent_ = color;
    upDrawn_ = masked(up_);
    hotDrawn_ = masked(hot_);
    downDrawn_ = masked(down_);
    disabledDrawn_ = masked(disabled_);
    update();
}

void SkinButton::setFontColor(const QColor& color)
{
    fontColor_ = color;
    update();
}

void SkinButton::setCaption(const QString& caption)
{
    setText(caption);
    refreshAccessibleName();
}

void SkinButton::setHint(const QString& hint)
{
    hint_ = hint;
    refreshAccessibleName();
}

void SkinButton::refreshAccessibleName()
{
    // The standard button interface names a button after its caption; only a caption-less picture button
    // needs its hint as the name.
    setAccessibleName(text().isEmpty() ? hint_ : QString());
}

void SkinButton::setSelected(bool selected)
{
    if (selected && groupIndex_ != 0) {
        for (SkinButton* other : window()->findChildren<SkinButton*>()) {
            if (other != this && other->groupIndex_ == groupIndex_ && other->selected_) {
                other->selected_ = false;
                other->update();
                AnnounceSelection(other);
            }
        }
    }
    if (selected_ != selected) {
        selected_ = selected;
        update();
        AnnounceSelection(this);
    }
}

void SkinButton::onClicked()
{
    if (groupIndex_ != 0)
        setSelected(true);
}

QSize SkinButton::sizeHint() const
{
    return up_.isNull() ? QSize(75, 25) : up_.deviceIndependentSize().toSize();
}

const QPixmap& SkinButton::pictureForState() const
{
    if (!isEnabled())
        return disabledDrawn_.isNull() ? upDrawn_ : disabledDrawn_;
    if ((isDown() || selected_) && !downDrawn_.isNull())
        return downDrawn_;
    if (hovered_ && !hotDrawn_.isNull())
        return hotDrawn_;
    return upDrawn_;
}

void SkinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a picture of its own, a disabled button is its normal face faded, so it still reads as off.
    if (!isEnabled() && disabledDrawn_.isNull())
        painter.setOpacity(0.45);
    const QPixmap& picture = pictureForState();
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(fontColor_);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
    if (hasFocus() && focusRing_)
        PaintFocusRing(painter, rect());
}

void SkinButton::focusInEvent(QFocusEvent* event)
{
    // A window that opens gives its first button the focus without anyone asking: no ring for that, nor for
    // a click. Tab, a shortcut or a program moving the focus shows where it went.
    const Qt::FocusReason reason = event->reason();
    focusRing_ = reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                 reason != Qt::PopupFocusReason;
    QAbstractButton::focusInEvent(event);
}

void SkinButton::focusOutEvent(QFocusEvent* event)
{
    focusRing_ = false;
    QAbstractButton::focusOutEvent(event);
}

void SkinButton::keyPressEvent(QKeyEvent* event)
{
    // Someone at the keyboard wants to see which button the key goes to.
    if (!focusRing_) {
        focusRing_ = true;
        update();
    }
    // Space is the button's own key; Enter clicks as well, as on the dialogs' push buttons.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void SkinButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool SkinButton::event(QEvent* event)
{
    // Callers may set the caption with setText before the button is shown: catch up then.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        refreshAccessibleName();
    return QAbstractButton::event(event);
}
