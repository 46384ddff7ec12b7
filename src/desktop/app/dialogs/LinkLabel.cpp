/*
 * Draws a button as underlined link text and adds Return and Enter as ways to press it. The text
 * comes from the button's text(), and every activation goes through click(), so callers only need
 * clicked().
 */
#include "app/dialogs/LinkLabel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

LinkLabel::LinkLabel(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize LinkLabel::sizeHint() const
{
    // Adds 4 px of width and 2 px of height to the text's single-line size, which matches the 2 px
    // inset on each side in paintEvent; text measuring 100×16 gives 104×18.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(4, 2);
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QFont underlined = font();
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter end here without reaching the base class, so the key press does not travel
    // on to the parent dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
