/*
 * Vector drawings for buttons and icons, each placed by fractions of a box through at() so one
 * shape scales to any box size. Each drawing function saves the painter state, sets its own pen or
 * brush and restores it, so callers can mix them on one painter. star builds its path before the
 * save. Stroked glyphs share roundPen's round caps and joins. appMark combines the building
 * blocks: a gradient tile, a sheen, then a cloud over its own shadow.
 */
#include "Glyphs.h"

#include "Canvas.h"
#include "Palette.h"

#include <QPainterPath>
#include <QtMath>

namespace art {

// Maps a fraction of the box to a point. For b = (10, 20, 40 x 40), fx 0.5 and fy 0.25 give (30,
// 30).
static QPointF at(const QRectF& b, qreal fx, qreal fy)
{
    return {b.left() + b.width() * fx, b.top() + b.height() * fy};
}

static QPen roundPen(const QColor& c, qreal w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Three overlapping circles, sized from the box width, sit on a rounded base. Uniting and
// simplifying merges them into one outline, so a filled or translucent cloud shows no inner seams
// where the shapes overlap.
QPainterPath cloudPath(const QRectF& b)
{
    const qreal s = b.width();
    QPainterPath path;
    path.addEllipse(at(b, 0.34, 0.56), s * 0.18, s * 0.18);
    path.addEllipse(at(b, 0.54, 0.44), s * 0.23, s * 0.23);
    path.addEllipse(at(b, 0.72, 0.58), s * 0.15, s * 0.15);
    QPainterPath base;
    base.addRoundedRect(QRectF(at(b, 0.16, 0.52), at(b, 0.87, 0.73)), s * 0.1, s * 0.1);
    return path.united(base).simplified();
}

void cloud(QPainter& p, const QRectF& b, const QColor& color)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(cloudPath(b));
    p.restore();
}

void globe(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    p.setPen(roundPen(color, w));
    p.setBrush(Qt::NoBrush);
    // Shrinks the box by the pen width on each side so the round-capped stroke stays inside b.
    const QRectF r = b.adjusted(w, w, -w, -w);
    p.drawEllipse(r);
    // The inner ellipse spans 44% of the width around the centre and the full height, giving the
    // meridian curves.
    p.drawEllipse(QRectF(r.center().x() - r.width() * 0.22, r.top(), r.width() * 0.44, r.height()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.restore();
}

void bag(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    QPainterPath body;
    body.moveTo(at(b, 0.18, 0.34));
    body.lineTo(at(b, 0.82, 0.34));
    body.lineTo(at(b, 0.88, 0.90));
    body.lineTo(at(b, 0.12, 0.90));
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(body);
    p.setPen(roundPen(color, w));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 0 to 180 * 16 draws the upper half of the
    // ellipse as the handle.
    p.drawArc(QRectF(at(b, 0.32, 0.10), at(b, 0.68, 0.52)), 0, 180 * 16);
    p.restore();
}

void star(QPainter& p, const QRectF& b, const QColor& color)
{
    QPainterPath path;
    const QPointF c = b.center();
    const qreal outer = b.width() / 2;
    const qreal inner = outer * 0.45;
    // Even points sit on the outer radius and odd ones on the inner radius (45% of it). The angle
    // starts at -90 degrees, straight up, and steps 36 degrees, so ten points give five tips.
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2) ? inner : outer;
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        // The tips reach up a full outer radius but down only about 0.81 of it, so shifting
        // everything down by 6% of the height brings the shape close to the box centre.
        const QPointF pt(c.x() + r * qCos(a), c.y() + 0.06 * b.height() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    p.save();
    // A stroke in the fill colour widens the star slightly and rounds its tips.
    p.setPen(roundPen(color, b.width() * 0.06));
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}

void chevron(QPainter& p, const QRectF& b, const QColor& color, qreal w, bool up)
{
    p.save();
    p.setPen(roundPen(color, w));
    // For up, the ends sit at 68% of the height and the tip at 32%, so it points up. Down swaps
    // the two values.
    const qreal top = up ? 0.68 : 0.32;
    const qreal tip = up ? 0.32 : 0.68;
    const QPointF pts[3] = {at(b, 0.22, top), at(b, 0.5, tip), at(b, 0.78, top)};
    p.drawPolyline(pts, 3);
    p.restore();
}

void cross(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    p.setPen(roundPen(color, w));
    p.drawLine(at(b, 0.28, 0.28), at(b, 0.72, 0.72));
    p.drawLine(at(b, 0.72, 0.28), at(b, 0.28, 0.72));
    p.restore();
}

void plus(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    p.setPen(roundPen(color, w));
    p.drawLine(at(b, 0.5, 0.24), at(b, 0.5, 0.76));
    p.drawLine(at(b, 0.24, 0.5), at(b, 0.76, 0.5));
    p.restore();
}

void minus(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    p.setPen(roundPen(color, w));
    p.drawLine(at(b, 0.24, 0.5), at(b, 0.76, 0.5));
    p.restore();
}

void menuLines(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    p.setPen(roundPen(color, w));
    for (qreal y : {0.3, 0.5, 0.7})
        p.drawLine(at(b, 0.26, y), at(b, 0.74, y));
    p.restore();
}

void magnifier(QPainter& p, const QRectF& b, const QColor& color, qreal w)
{
    p.save();
    p.setPen(roundPen(color, w));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(at(b, 0.18, 0.16), at(b, 0.64, 0.62)));
    p.drawLine(at(b, 0.60, 0.60), at(b, 0.82, 0.84));
    p.restore();
}

void compass(QPainter& p, const QRectF& b, const QColor& color)
{
    p.save();
    QPainterPath needle;
    needle.moveTo(at(b, 0.66, 0.30));
    needle.lineTo(at(b, 0.56, 0.56));
    needle.lineTo(at(b, 0.30, 0.68));
    needle.lineTo(at(b, 0.42, 0.42));
    needle.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(needle);
    p.restore();
}

void appMark(QPainter& p, const QRectF& b)
{
    const qreal s = b.width();
    // The tile is inset 4% of the side on each edge, with corners of 22% of the side.
    const QPainterPath tile = rounded(b.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04), s * 0.22);
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, kBlueTop);
    g.setColorAt(1, kTeal);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(tile);
    sheen(p, tile, 0.35);
    // A faint shadow under the cloud gives it some lift on the tile.
    cloud(p, b.translated(0, s * 0.035), QColor(0, 60, 110, 70));
    // Drawn after the shadow, which sits 3.5% of the side lower, so white covers all of the shadow
    // except its lower rim.
    cloud(p, b, Qt::white);
    p.restore();
}

}  // namespace art
