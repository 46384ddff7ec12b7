/*
 * Draws the floating window's background and its buttons, and lists each picture file together
 * with the function that paints it. The background is a gradient-filled rounded body, 100 x 70
 * pixels. Each button is cut from a fresh copy of that background at a fixed position, given by
 * `pos` in background coordinates, so its face lines up with the window under it. `floatButton`
 * runs once for the normal state and once for the hot state, and `strip` joins the two.
 * `floatingPictures` only pairs names with functions; nothing is painted until a caller runs a
 * picture's `paint`.
 */
#include "Canvas.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Pictures.h"

namespace art {

namespace {

const QRectF kBody(3.5, 1.5, 93, 64);  // the floating window's rounded outline inside its 100 x 70 picture
// The inner highlight uses this radius minus 1 on `kBody` inset by 1, so the two outlines stay
// concentric.
const qreal kBodyRadius = 22;

// A floating-window button: its face is the background under it with a white glaze, outside its shape olive.
QImage floatButton(const QPoint& pos, const QSize& size, bool hot,
                   const std::function<QPainterPath(const QRectF&)>& shape,
                   const std::function<void(QPainter&, const QRectF&, bool)>& face)
{
    // The background is repainted on every call. A 24 x 24 button at (12, 9) copies the background
    // area from (12, 9) to (36, 33).
    const QImage bg = floatingBackgroundArt();
    QImage img = canvas(size.width(), size.height());
    QPainter p;
    begin(p, img);
    const QRectF r(0, 0, size.width(), size.height());
    const QPainterPath path = shape(r);
    // The clip is saved and restored so the copied background fills only the button's shape, while
    // `face` draws afterwards without any clip.
    p.save();
    p.setClipPath(path);
    p.drawImage(QPointF(0, 0), bg, pixels(bg, QRectF(pos, size)));
    p.restore();
    face(p, r, hot);
    p.end();
    // The second colour given to `keyed` is sampled one pixel below the top at the button's
    // horizontal centre, for example (24, 10) for the round button at (12, 9).
    return keyed(img, kOlive, colourAt(bg, pos + QPoint(size.width() / 2, 1)));
}

QPainterPath circleIn(const QRectF& r)
{
    QPainterPath path;
    // The half-pixel inset puts the circle's edge on pixel centres, from 0.5 to 23.5 in a 24 x 24
    // picture.
    path.addEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    return path;
}

QImage roundButtonStrip(const QPoint& pos, const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    // `glyph` is captured by reference, which is safe because `floatButton` calls `face` before
    // this function returns. The hot state raises the fill alpha from 38 to 90 and the ring alpha
    // from 90 to 200. The glyph gets the middle 14 x 14 square.
    const auto face = [&glyph](QPainter& p, const QRectF& r, bool hot) {
        const QPainterPath c = circleIn(r);
        p.setPen(Qt::NoPen);
        p.setBrush(hot ? QColor(255, 255, 255, 90) : QColor(255, 255, 255, 38));
        p.drawPath(c);
        p.setPen(QPen(QColor(255, 255, 255, hot ? 200 : 90), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
        glyph(p, r.adjusted(5, 5, -5, -5));
    };
    const QSize size(24, 24);
    // Both states are cut from the same position, normal first, then hot.
    return strip(floatButton(pos, size, false, circleIn, face), floatButton(pos, size, true, circleIn, face));
}

QImage showBackground()
{
    return keyed(floatingBackgroundArt(), kKey, kEdge);
}

QImage deskButton(bool hot)
{
    // At (12, 32) with size 73 x 17, the button covers x 12 to 85 and y 32 to 49 of the
    // background.
    const QPoint pos(12, 32);
    // A radius of 8 on a shape 16 pixels high makes the ends almost fully round.
    const auto pill = [](const QRectF& r) { return rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 8); };
    const auto face = [&pill](QPainter& p, const QRectF& r, bool isHot) {
        const QPainterPath shape = pill(r);
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(r, isHot ? QColor(255, 214, 120) : QColor(255, 255, 255),
                            isHot ? kAccent : QColor(0xdc, 0xf1, 0xfb)));
        p.drawPath(shape);
        QFont f = uiFont(12, true);
        p.setFont(f);
        p.setPen(isHot ? QColor(0x7a, 0x3e, 0x00) : kTealDeep);
        // The text box is raised by one pixel before centring.
        p.drawText(r.adjusted(0, -1, 0, 0), Qt::AlignCenter, QStringLiteral("打开桌面"));
    };
    return floatButton(pos, QSize(73, 17), hot, pill, face);
}

QImage arrowButton(bool hot)
{
    // The shape is the whole rectangle, so the full 18 x 10 area of the background is copied.
    const auto all = [](const QRectF& r) {
        QPainterPath path;
        path.addRect(r);
        return path;
    };
    const auto face = [](QPainter& p, const QRectF& r, bool isHot) {
        // The chevron box is 14 x 14, centred horizontally, and starts 2 pixels above the top. On
        // the 18 x 10 button it spans x 2 to 16 and y -2 to 12, so it runs past the bottom of the
        // picture.
        chevron(p, QRectF(r.center().x() - 7, r.top() - 2, 14, 14),
                isHot ? kAccent : QColor(255, 255, 255, 220), 2, false);
    };
    // The button covers x 39 to 57 and y 50 to 60, just below the desk button, which ends at y 49.
    return floatButton(QPoint(39, 50), QSize(18, 10), hot, all, face);
}

QImage appIcon(int size)
{
    QImage img = canvas(size, size);
    QPainter p;
    begin(p, img);
    appMark(p, QRectF(0, 0, size, size));
    p.end();
    // The result is returned as `Format_ARGB32` whatever format `canvas` produced.
    return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage floatingBackgroundArt()
{
    // The picture size 100 x 70 holds `kBody`, which runs from 3.5 to 96.5 across and from 1.5 to
    // 65.5 down.
    QImage img = canvas(100, 70);
    QPainter p;
    begin(p, img);
    const QPainterPath body = rounded(kBody, kBodyRadius);
    QLinearGradient g(kBody.topLeft(), kBody.bottomRight());
    g.setColorAt(0, kBlueTop);
    g.setColorAt(1, kTeal);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    // A faint cloud in the lower right corner, the product's mark, behind the buttons.
    p.save();
    p.setClipPath(body);
    // The cloud box (58, 30) to (108, 80) extends past the body; the clip cuts it at the body's
    // outline.
    cloud(p, QRectF(58, 30, 50, 50), QColor(255, 255, 255, 28));
    p.restore();
    // The layers are drawn in order: sheen, inner white highlight, then the outer `kEdge` line
    // last, so the edge stays on top.
    sheen(p, body, 0.30);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(rounded(kBody.adjusted(1, 1, -1, -1), kBodyRadius - 1));
    p.setPen(QPen(kEdge, 1));
    p.drawPath(body);
    p.end();
    return img;
}

QVector<Picture> floatingPictures()
{
    QVector<Picture> list;
    list.append({QStringLiteral("show_bg.png"), showBackground});
    // The three round buttons sit on the row y = 9, at x 12, 37 and 63.
    list.append({QStringLiteral("show_btn_ie.png"), [] {
                     return roundButtonStrip(
                         QPoint(12, 9), [](QPainter& p, const QRectF& b) { globe(p, b, Qt::white, 1.5); });
                 }});
    list.append({QStringLiteral("show_btn_taobao.png"), [] {
                     return roundButtonStrip(QPoint(37, 9), [](QPainter& p, const QRectF& b) {
                         bag(p, b.adjusted(0, -1, 0, -1), Qt::white, 1.6);
                     });
                 }});
    list.append({QStringLiteral("show_btn_fav.png"), [] {
                     return roundButtonStrip(QPoint(63, 9), [](QPainter& p, const QRectF& b) {
                         star(p, b.adjusted(-0.5, -1, 0.5, 0), kAccent);
                     });
                 }});
    list.append(
        {QStringLiteral("show_btn_desk.png"), [] { return strip(deskButton(false), deskButton(true)); }});
    list.append(
        {QStringLiteral("show_btn_arrow.png"), [] { return strip(arrowButton(false), arrowButton(true)); }});
    // Each icon entry captures `size` by value, because its lambda runs after the loop has ended.
    // The names run `app_icon_16.png` through `app_icon_256.png`.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        list.append({QStringLiteral("app_icon_%1.png").arg(size), [size] { return appIcon(size); }});
    return list;
}

}  // namespace art
