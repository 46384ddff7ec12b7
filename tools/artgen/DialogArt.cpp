#include "Canvas.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Pictures.h"

// The frame of the small dialogs and of the runner window: a light title bar 31 high (its title text is
// dark), a light bottom bar 40 high, rounded outer corners cut out with the colour key.
namespace art {

namespace {

constexpr int kTitle = 31;
constexpr int kBar = 40;
const QColor kTitleTop(0xf4, 0xfa, 0xfe);
const QColor kTitleBottom(0xcf, 0xe6, 0xf4);
const QColor kBarTop(0xea, 0xf2, 0xf8);
const QColor kBarBottom(0xd3, 0xe3, 0xef);
const QColor kLine(0x9f, 0xbd, 0xd3);

enum class State { Normal, Hot, Pressed };

void titleFill(QPainter& p, const QRectF& r)
{
    p.fillRect(r, vertical(QRectF(0, 0, 1, kTitle), kTitleTop, kTitleBottom));
    // A teal line under the title bar ties the dialogs to the main window's colours.
    p.fillRect(QRectF(r.left(), kTitle - 2, r.width(), 2),
               vertical(QRectF(0, kTitle - 2, 1, 2), kTeal, kTealDeep));
}

void barFill(QPainter& p, const QRectF& r)
{
    p.fillRect(r, vertical(QRectF(0, 0, 1, kBar), kBarTop, kBarBottom));
    p.fillRect(QRectF(r.left(), 0, r.width(), 1), QColor(0xc4, 0xd5, 0xe2));
    p.fillRect(QRectF(r.left(), 1, r.width(), 1), Qt::white);
}

// Corner pieces: the frame's outline (a 1-pixel black border below the title bar) with a rounded outer
// corner.
QImage corner(int w, int h, bool top, bool left, const std::function<void(QPainter&, const QRectF&)>& fill)
{
    QImage img = canvas(w, h);
    QPainter p;
    begin(p, img);
    const QRectF outer(left ? 0.5 : -20, top ? 0.5 : -20, w + 19.5, h + 19.5);
    const QPainterPath shape = rounded(outer, 6).intersected([&] {
        QPainterPath box;
        box.addRect(QRectF(0, 0, w, h));
        return box;
    }());
    p.save();
    p.setClipPath(shape);
    fill(p, QRectF(0, 0, w, h));
    p.restore();
    p.setPen(QPen(kEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.setClipRect(QRectF(0, 0, w, h));
    p.drawPath(rounded(outer, 6));
    p.end();
    return keyed(img, kKey, kEdge);
}

QImage titleArt()
{
    QImage img = canvas(475, kTitle);
    QPainter p;
    begin(p, img);
    const QRectF r(0, 0, 475, kTitle);
    titleFill(p, r);
    p.save();
    p.setClipRect(QRectF(0, 0, 475, kTitle - 2));
    cloud(p, QRectF(330, -18, 90, 90), QColor(255, 255, 255, 150));
    p.restore();
    appMark(p, QRectF(10, 6, 19, 19));
    p.end();
    return corner(475, kTitle, true, true, [&img](QPainter& q, const QRectF&) { q.drawImage(0, 0, img); });
}

QImage titleTile()
{
    QImage img = plain(8, kTitle);
    QPainter p(&img);
    titleFill(p, QRectF(0, 0, 8, kTitle));
    return img;
}

QImage barTile()
{
    QImage img = plain(8, kBar);
    QPainter p(&img);
    barFill(p, QRectF(0, 0, 8, kBar));
    return img;
}

// Close button of the dialogs: white is its transparent colour, so its glyph is dark on the light title bar
// and turns light on the red hover face.
QImage dialogCloseFrame(State s)
{
    QImage img = canvas(45, 18);
    QPainter p;
    begin(p, img);
    const QRectF r(4.5, 0.5, 36, 17);
    if (s != State::Normal) {
        p.setPen(Qt::NoPen);
        p.setBrush(s == State::Hot ? QColor(0xe8, 0x4a, 0x4f) : QColor(0xb7, 0x2a, 0x30));
        p.drawPath(rounded(r, 4));
    }
    cross(p, QRectF(r.center().x() - 8, r.center().y() - 8, 16, 16),
          s == State::Normal ? kTitleText : QColor(0xfb, 0xfb, 0xfb), 1.8);
    p.end();
    return keyed(img, Qt::white, kTitleBottom);
}

// Bottom-bar buttons ("确定", "取消", "刷新" ...): light, with the dark caption drawn by the button.
QImage dialogButtonFrame(State s)
{
    QImage img = canvas(88, 24);
    QPainter p;
    begin(p, img);
    const QRectF r(0.5, 0.5, 87, 23);
    const QPainterPath shape = rounded(r, 4);
    const QColor top = s == State::Hot       ? QColor(0xf0, 0xfb, 0xfc)
                       : s == State::Pressed ? QColor(0xc6, 0xe6, 0xef)
                                             : Qt::white;
    const QColor bottom = s == State::Hot       ? QColor(0xc6, 0xee, 0xf2)
                          : s == State::Pressed ? QColor(0xdc, 0xef, 0xf5)
                                                : QColor(0xdf, 0xeb, 0xf4);
    p.setPen(QPen(s == State::Normal ? kLine : kTeal, 1));
    p.setBrush(vertical(r, top, bottom));
    p.drawPath(shape);
    p.end();
    return keyed(img, kOlive, kBarBottom);
}

// The settings dialog's two page buttons: the same rows as the main window's category buttons.
QImage pageButtonFrame(State s)
{
    QImage img = plain(103, 36);
    QPainter p;
    begin(p, img);
    const QRectF r(0, 0, 103, 36);
    p.fillRect(r, vertical(r, s == State::Pressed ? QColor(0xd4, 0xf1, 0xf5) : QColor(0xfb, 0xfd, 0xfe),
                           s == State::Normal ? QColor(0xe9, 0xf1, 0xf7) : QColor(0xc9, 0xea, 0xf1)));
    p.fillRect(QRectF(0, 35, 103, 1), QColor(0xc9, 0xd9, 0xe4));
    // Hover outlines the button; only the chosen page carries the solid marker.
    if (s == State::Hot) {
        p.setPen(QPen(kTeal, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 101, 34));
    } else if (s == State::Pressed) {
        p.fillRect(QRectF(0, 0, 4, 35), kTeal);
    }
    p.end();
    return img;
}

// Background of a tool's 48 x 48 icon when the user adds a program: the program's icon is drawn onto it.
QImage toolTile()
{
    QImage img = canvas(48, 48);
    QPainter p;
    begin(p, img);
    const QRectF r(1.5, 1.5, 45, 45);
    const QPainterPath tile = rounded(r, 11);
    p.setPen(QPen(QColor(255, 255, 255, 220), 1.2));
    p.setBrush(vertical(r, QColor(0xf7, 0xfb, 0xfe), QColor(0xd2, 0xe6, 0xf3)));
    p.drawPath(tile);
    p.end();
    return keyed(img, kKey, QColor(0x6c, 0xa8, 0xcc));
}

}  // namespace

QVector<Picture> dialogPictures()
{
    QVector<Picture> list;
    list.append({QStringLiteral("dlg_title.png"), titleArt});
    list.append({QStringLiteral("dlg_title_bg.png"), titleTile});
    list.append(
        {QStringLiteral("dlg_title_right.png"), [] { return corner(10, kTitle, true, false, titleFill); }});
    list.append({QStringLiteral("dlg_bottom_bg.png"), barTile});
    list.append(
        {QStringLiteral("dlg_bottom_left.png"), [] { return corner(9, kBar, false, true, barFill); }});
    list.append(
        {QStringLiteral("dlg_bottom_right.png"), [] { return corner(10, kBar, false, false, barFill); }});
    list.append({QStringLiteral("dlg_close.png"), [] {
                     return strip(dialogCloseFrame(State::Normal), dialogCloseFrame(State::Hot),
                                  dialogCloseFrame(State::Pressed));
                 }});
    list.append({QStringLiteral("dlg_enter.png"), [] {
                     return strip(dialogButtonFrame(State::Normal), dialogButtonFrame(State::Hot),
                                  dialogButtonFrame(State::Pressed));
                 }});
    list.append({QStringLiteral("dlg_tab.png"), [] {
                     return strip(pageButtonFrame(State::Normal), pageButtonFrame(State::Hot),
                                  pageButtonFrame(State::Pressed));
                 }});
    list.append({QStringLiteral("tool_tile.png"), toolTile});
    return list;
}

}  // namespace art
