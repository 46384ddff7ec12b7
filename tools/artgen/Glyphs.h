#pragma once

#include <QPainter>
#include <QRectF>

// Small line drawings used on buttons and icons, each fitted into a square `box` and drawn with `color`.
namespace art {

QPainterPath cloudPath(const QRectF& box);
void cloud(QPainter& p, const QRectF& box, const QColor& color);
void globe(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void bag(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void star(QPainter& p, const QRectF& box, const QColor& color);
void chevron(QPainter& p, const QRectF& box, const QColor& color, qreal width, bool up);
void cross(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void plus(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void minus(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void menuLines(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void magnifier(QPainter& p, const QRectF& box, const QColor& color, qreal width);
void compass(QPainter& p, const QRectF& box, const QColor& color);

// The program's mark: a white cloud on a blue-to-teal rounded square.
void appMark(QPainter& p, const QRectF& box);

}  // namespace art
