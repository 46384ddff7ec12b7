/*
 * Draws a dark two-pixel rounded ring inset one pixel in area, then a white one-pixel line inside
 * it; save and restore leave the caller's painter unchanged.
 */
#include "widgets/FocusRing.h"

#include <QPainter>

void PaintFocusRing(QPainter& painter, const QRect& area)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const QRectF outer = QRectF(area).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x0b, 0x2e, 0x5c), 2));
    painter.drawRoundedRect(outer, 3, 3);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    painter.restore();
}
