/*
 * Paints the main window's frame and controls for the picture list. mainHeaderArt draws the full
 * header on each call. headerButton cuts buttons from it, so each button's face sits on exactly
 * what lies under it, and passes the header colour sampled under the button to keyed alongside the
 * colour key. Buttons with several states are painted frame by frame in Normal, Hot, Pressed order
 * and passed to strip; the preview later slices those pictures into three equal frames. Positions
 * come from place, and the sizes here must agree with them.
 */
#include "Canvas.h"
#include "Glyphs.h"
#include "Palette.h"
#include "Pictures.h"

namespace art {

namespace {

constexpr int kWidth = 792;
constexpr int kHeader = 221;
constexpr int kSide = 9;
// Equals 323: the 573-pixel window height minus the 221-pixel header and the 29-pixel bottom bar.
constexpr int kMiddle = 573 - 221 - 29;  // height of the side strips: between header and bottom bar
constexpr int kBottom = 29;
const QColor kFrameLow(0x0c, 0x8f, 0xae);  // colour of the frame below the header: sides and bottom bar

// This order matches the frame order in every three-state picture: Normal, Hot, Pressed.
enum class State { Normal, Hot, Pressed };

QImage headerPicture()
{
    // The whole header is keyed with kEdge, its outline colour, as the second colour.
    return keyed(mainHeaderArt(), kKey, kEdge);
}

// A header button: inside `shape` the header itself shows, glazed per state; outside it is the colour key.
QImage headerButton(const QPoint& pos, const QSize& size, const QPainterPath& shape,
                    const std::function<void(QPainter&, const QRectF&, State)>& face, State state)
{
    // The header is repainted on every call, so each button frame cuts from a fresh copy of the
    // same art.
    const QImage header = mainHeaderArt();
    QImage img = canvas(size.width(), size.height());
    QPainter p;
    begin(p, img);
    p.save();
    // Clipping to shape keeps the copied header inside the rounded button only. The face is drawn
    // after restore, so it is unclipped and may cover the whole rect.
    p.setClipPath(shape);
    p.drawImage(QPointF(0, 0), header, pixels(header, QRectF(pos, size)));
    p.restore();
    face(p, QRectF(0, 0, size.width(), size.height()), state);
    p.end();
    // The colour is sampled from the header at the button's centre. For the close button at (756,
    // 6), 30 x 22, that is (771, 17).
    return keyed(img, kKey, colourAt(header, pos + QPoint(size.width() / 2, size.height() / 2)));
}

QImage headerStrip(const QPoint& pos, const QSize& size, qreal radius,
                   const std::function<void(QPainter&, const QRectF&, State)>& face)
{
    // The rounded shape is inset half a pixel on every edge of the button size.
    const QPainterPath shape = rounded(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), radius);
    // All three frames share the same position, size and shape; only the state passed to face
    // differs.
    return strip(headerButton(pos, size, shape, face, State::Normal),
                 headerButton(pos, size, shape, face, State::Hot),
                 headerButton(pos, size, shape, face, State::Pressed));
}

// Glaze of the small header buttons: nothing at rest, a light wash under the mouse, a darker one when
// pressed.
void glaze(QPainter& p, const QRectF& r, State s, qreal radius)
{
    // Normal adds nothing, so the resting button shows the bare header.
    if (s == State::Normal)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(s == State::Hot ? QColor(255, 255, 255, 60) : QColor(0, 40, 80, 70));
    // Only the menu button uses this. The close and small buttons fill their own backgrounds.
    p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
}

QImage closeStrip()
{
    return headerStrip(
        QPoint(place::kCloseX, place::kCloseY), QSize(30, 22), 5, [](QPainter& p, const QRectF& r, State s) {
            // At rest the close button shows only its cross on the header. Hover and press fill
            // the rounded shape.
            if (s != State::Normal) {
                p.setPen(Qt::NoPen);
                p.setBrush(s == State::Hot ? QColor(0xe8, 0x4a, 0x4f) : QColor(0xb7, 0x2a, 0x30));
                p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 5));
            }
            // The 16 x 16 glyph box is centred in the 30 x 22 button, starting at (7, 3).
            cross(p, QRectF(r.center().x() - 8, r.center().y() - 8, 16, 16), Qt::white, 1.8);
        });
}

QImage setStrip()
{
    return headerStrip(
        QPoint(place::kSetX, place::kSetY), QSize(30, 22), 5, [](QPainter& p, const QRectF& r, State s) {
            glaze(p, r, s, 5);
            menuLines(p, QRectF(r.center().x() - 8, r.center().y() - 8, 16, 16), Qt::white, 1.8);
        });
}

QImage smallStrip(int y, const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    // Small buttons are all 18 x 18 at kSmallX; only y differs, taken from place.
    return headerStrip(QPoint(place::kSmallX, y), QSize(18, 18), 4,
                       [glyph](QPainter& p, const QRectF& r, State s) {
                           p.setPen(Qt::NoPen);
                           // Unlike glaze, Normal also gets a faint wash here, so the small
                           // buttons show a tile at rest.
                           p.setBrush(s == State::Hot       ? QColor(255, 255, 255, 95)
                                      : s == State::Pressed ? QColor(0, 40, 80, 80)
                                                            : QColor(255, 255, 255, 40));
                           p.drawPath(rounded(r.adjusted(0.5, 0.5, -0.5, -0.5), 4));
                           // The glyph box is inset 2 on each side, giving 14 x 14.
                           glyph(p, r.adjusted(2, 2, -2, -2));
                       });
}

// Search button: the one warm colour of the header, so the eye finds it; the engine name is its caption.
QImage enterFrame(State s)
{
    QImage img = canvas(70, 25);
    QPainter p;
    begin(p, img);
    // The half-pixel rect fits the 1-pixel outline inside the 70 x 25 canvas.
    const QRectF r(0.5, 0.5, 69, 24);
    const QPainterPath shape = rounded(r, 4);
    const QColor top = s == State::Hot       ? QColor(0xff, 0xc8, 0x57)
                       : s == State::Pressed ? QColor(0xe8, 0x8a, 0x10)
                                             : QColor(0xff, 0xb8, 0x3c);
    const QColor bottom = s == State::Pressed ? QColor(0xd9, 0x6f, 0x00) : QColor(0xf5, 0x84, 0x0c);
    p.setPen(QPen(QColor(0xc4, 0x62, 0x00), 1));
    p.setBrush(vertical(r, top, bottom));
    p.drawPath(shape);
    // Pressed drops the sheen, leaving only the darker gradient.
    if (s != State::Pressed)
        sheen(p, shape, 0.35);
    p.end();
    // The second colour is sampled from the header at the button's centre, (564, 42).
    return keyed(img, kKey, colourAt(mainHeaderArt(), QPoint(place::kEnterX + 35, place::kEnterY + 12)));
}

// Tab buttons: darker glass at rest, lighter under the mouse; the chosen tab takes the page's colour and
// joins the page below, its caption turns black.
QImage tabFrame(State s)
{
    QImage img = canvas(100, 32);
    QPainter p;
    begin(p, img);
    // The rect is 33 tall on a 32-pixel canvas, so its bottom edge and outline fall below the
    // image and the tab is open at the bottom.
    const QRectF r(0.5, 0.5, 99, 33);
    const QPainterPath shape = roundedTop(r, 6);
    // The chosen tab fades from white to kPage with no outline.
    if (s == State::Pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(vertical(r, Qt::white, kPage));
        p.drawPath(shape);
    } else {
        const bool hot = s == State::Hot;
        p.setPen(QPen(QColor(255, 255, 255, hot ? 150 : 80), 1));
        p.setBrush(vertical(r, hot ? QColor(0x3c, 0xb4, 0xd6) : QColor(0x13, 0x82, 0xb0),
                            hot ? QColor(0x1c, 0x9a, 0xbf) : QColor(0x0b, 0x6c, 0x96)));
        p.drawPath(shape);
        sheen(p, shape, hot ? 0.30 : 0.18);
    }
    p.end();
    // Sampled at the tab's horizontal centre, 4 pixels below its top: (64, 193) for the first tab.
    return keyed(img, kKey, colourAt(mainHeaderArt(), QPoint(place::kTabX + 50, place::kTabY + 4)));
}

// Category buttons of the left bars (black bold captions): light rows, a teal marker on the chosen one.
QImage categoryFrame(State s)
{
    // Built with plain and never keyed, so the row is opaque. It has 1-pixel lines at the top
    // (white), the bottom and the right edge.
    QImage img = plain(103, 36);
    QPainter p;
    begin(p, img);
    const QRectF r(0, 0, 103, 36);
    const QColor top = s == State::Pressed ? QColor(0xd4, 0xf1, 0xf5)
                       : s == State::Hot   ? QColor(0xea, 0xf8, 0xfb)
                                           : QColor(0xfb, 0xfd, 0xfe);
    const QColor bottom = s == State::Pressed ? QColor(0xb9, 0xe6, 0xee)
                          : s == State::Hot   ? QColor(0xd9, 0xf1, 0xf6)
                                              : QColor(0xe9, 0xf1, 0xf7);
    p.fillRect(r, vertical(r, top, bottom));
    p.fillRect(QRectF(0, 35, 103, 1), QColor(0xc9, 0xd9, 0xe4));
    p.fillRect(QRectF(0, 0, 103, 1), QColor(255, 255, 255));
    p.fillRect(QRectF(102, 0, 1, 36), QColor(0xc9, 0xd9, 0xe4));
    // Hover outlines the row; only the chosen row carries the solid marker, so the two never look alike.
    if (s == State::Hot) {
        p.setPen(QPen(kTeal, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 101, 34));
    } else if (s == State::Pressed) {
        // A 4-pixel bar runs down the left edge and stops above the bottom line.
        p.fillRect(QRectF(0, 0, 4, 35), kTeal);
    }
    p.end();
    return img;
}

// The delete mark of the tools row and of the search field: a small round badge.
QImage closeKeyFrame(State s)
{
    QImage img = canvas(14, 14);
    QPainter p;
    begin(p, img);
    p.setPen(Qt::NoPen);
    p.setBrush(s == State::Normal ? QColor(0x9a, 0xab, 0xb8)
               : s == State::Hot  ? QColor(0xe8, 0x4a, 0x4f)
                                  : QColor(0xb7, 0x2a, 0x30));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    cross(p, QRectF(1, 1, 12, 12), Qt::white, 1.6);
    p.end();
    // Keyed against this fixed colour rather than a sample taken from the header.
    return keyed(img, kKey, QColor(0xd0, 0xd8, 0xde));
}

QImage launchIcon(const QColor& from, const QColor& to, int x,
                  const std::function<void(QPainter&, const QRectF&)>& glyph)
{
    // The tile is inset 1.5 so the 1.2-pixel outline stays inside the 48 x 48 canvas. The glyph
    // box is inset 10 more, giving 25 x 25.
    QImage img = canvas(48, 48);
    QPainter p;
    begin(p, img);
    const QRectF r(1.5, 1.5, 45, 45);
    const QPainterPath tile = rounded(r, 11);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.setBrush(g);
    p.drawPath(tile);
    sheen(p, tile, 0.35);
    glyph(p, r.adjusted(10, 10, -10, -10));
    p.end();
    // Sampled at the icon's horizontal centre, 2 pixels below its top: (54, 110) for the nav icon.
    return keyed(img, kKey, colourAt(mainHeaderArt(), QPoint(x + 24, place::kLaunchY + 2)));
}

QImage side(bool left)
{
    // A 9 x 323 strip filled with kFrameLow, then three 1-pixel columns; the left and right strips
    // mirror each other.
    QImage img = plain(kSide, kMiddle);
    QPainter p(&img);
    p.fillRect(img.rect(), kFrameLow);
    // A thin light line along the page edge and a dark line along the outer edge frame the page crisply.
    p.fillRect(QRect(left ? kSide - 1 : 0, 0, 1, kMiddle), QColor(0x08, 0x6a, 0x86));
    // For the left strip, kEdge is column 0, the light line is column 1, and the darker line is
    // column 8 next to the page. The right strip mirrors these to columns 8, 7 and 0.
    p.fillRect(QRect(left ? 0 : kSide - 1, 0, 1, kMiddle), kEdge);
    p.fillRect(QRect(left ? 1 : kSide - 2, 0, 1, kMiddle), QColor(0x3a, 0xb0, 0xc8));
    return img;
}

QImage bottomBar()
{
    QImage img = canvas(kWidth, kBottom);
    QPainter p;
    begin(p, img);
    // The rect starts 8 pixels above the image and ends at 28.5. Its top corners and the top of
    // its outline therefore fall outside the image, and only the bottom is rounded.
    const QRectF r(0.5, -8, kWidth - 1, kBottom + 7.5);
    const QPainterPath shape = roundedBottom(r, 8);
    p.setPen(QPen(kEdge, 1));
    // Dark enough for the white version text and the yellow link to read at 4.5:1 or better.
    p.setBrush(vertical(QRectF(0, 0, kWidth, kBottom), kTealDeep, QColor(0x07, 0x55, 0x72)));
    p.drawPath(shape);
    // Light inner lines at x 1 and x 790, 23 pixels tall, stop before the bottom curve.
    p.fillRect(QRectF(1, 0, 1, kBottom - 6), QColor(0x3a, 0xb0, 0xc8));
    p.fillRect(QRectF(kWidth - 2, 0, 1, kBottom - 6), QColor(0x3a, 0xb0, 0xc8));
    // A dark line runs across the top from x 8 to x 783, meeting the page-edge columns of the side
    // strips.
    p.fillRect(QRectF(kSide - 1, 0, kWidth - 2 * kSide + 2, 1), QColor(0x08, 0x6a, 0x86));
    p.end();
    return keyed(img, kKey, kEdge);
}

QImage engineIcons()
{
    // Nine distinct badges with a magnifier; the engines themselves are named in Search.db.
    const QColor colours[9] = {{0x2f, 0x6f, 0xe4}, {0x34, 0xa8, 0x53}, {0xf2, 0x9d, 0x16},
                               {0xe5, 0x4b, 0x4b}, {0xff, 0x6a, 0x00}, {0x8e, 0x5c, 0xd9},
                               {0x10, 0xa5, 0xb5}, {0x5a, 0x6b, 0x7d}, {0xd8, 0x3f, 0x87}};
    // Nine 16-pixel frames side by side: 144 x 16.
    QImage img = canvas(16 * 9, 16);
    QPainter p;
    begin(p, img);
    for (int i = 0; i < 9; ++i) {
        const QRectF r(16 * i + 0.5, 0.5, 15, 15);
        p.setPen(Qt::NoPen);
        // Each badge fades from its colour lightened by 20% at the top to the colour itself at the
        // bottom.
        p.setBrush(vertical(r, colours[i].lighter(120), colours[i]));
        p.drawEllipse(r);
        magnifier(p, r.adjusted(2, 2, -2, -2), Qt::white, 1.6);
    }
    p.end();
    // Returned as ARGB32 with no colour key; the preview draws its frames without unkeying.
    return img.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

QImage mainHeaderArt()
{
    QImage img = canvas(kWidth, kHeader);
    QPainter p;
    begin(p, img);
    const QRectF all(0, 0, kWidth, kHeader);
    // The shape is 8 pixels taller than the header, so its bottom lies outside the image and only
    // the top corners are rounded.
    const QPainterPath shape = roundedTop(QRectF(0.5, 0.5, kWidth - 1, kHeader + 8), 8);
    // The gradient axis runs from (0, 0) towards (277.2, 353.6). Points past its end, such as the
    // lower right corner where the header meets the side strips, take kFrameLow.
    QLinearGradient g(0, 0, kWidth * 0.35, kHeader * 1.6);
    g.setColorAt(0, kBlueTop);
    g.setColorAt(0.55, kBlue);
    g.setColorAt(1, kFrameLow);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);

    p.save();
    // The clip keeps the glows, wave and band inside the rounded top corners.
    p.setClipPath(shape);
    // Soft light: two large faint discs at the right and a gentle wave under the tools row; the search and
    // tools areas stay calm.
    QRadialGradient glow(QPointF(700, -30), 230);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, glow);
    QRadialGradient glow2(QPointF(90, 250), 260);
    glow2.setColorAt(0, QColor(120, 255, 240, 40));
    glow2.setColorAt(1, QColor(120, 255, 240, 0));
    p.fillRect(all, glow2);
    QPainterPath wave;
    wave.moveTo(0, 150);
    // The wave's edge starts at y 150 on the left and ends at y 140 on the right, bent up and down
    // by the control points. The path is filled down to the header's bottom.
    wave.cubicTo(220, 118, 470, 196, kWidth, 140);
    wave.lineTo(kWidth, kHeader);
    wave.lineTo(0, kHeader);
    wave.closeSubpath();
    p.fillPath(wave, QColor(255, 255, 255, 16));
    cloud(p, QRectF(600, -40, 150, 150), QColor(255, 255, 255, 14));
    sheen(p, shape, 0.12);

    // Logo and product name.
    cloud(p, QRectF(14, 6, 50, 50).translated(0, 1.5), QColor(0, 50, 100, 60));
    // The white cloud goes over its shadow, which sits 1.5 pixels lower.
    cloud(p, QRectF(14, 6, 50, 50), Qt::white);
    p.setFont(uiFont(24, true));
    p.setPen(QColor(0, 40, 80, 110));
    p.drawText(QPointF(67, 38), QStringLiteral("Nimbo桌面"));
    p.setPen(Qt::white);
    // The title is drawn twice: a translucent dark copy one pixel right and down, then white on
    // top.
    p.drawText(QPointF(66, 37), QStringLiteral("Nimbo桌面"));
    p.setFont(uiFont(12, false));
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QPointF(68, 56), QStringLiteral("轻松导航 · 永久免费"));

    // A soft halo where the white search panel sits.
    const QRectF search(place::kSearchX - 4, place::kSearchY - 4, 265 + 70 + 2 + 8, 25 + 8);
    // The halo starts 4 pixels left of and above the panel, at (258, 26), and is 345 x 33. That
    // covers the 265-pixel panel, the 2-pixel gap before the 70-pixel search button at 529, and 4
    // pixels of margin on each side.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawPath(rounded(search, 7));

    // The shelf of the launch icons and the tools row.
    const QRectF shelf(16, 98, kWidth - 32, 84);
    // The shelf spans x 16 to 776 and y 98 to 182, around the launch icons and the tools row at y
    // 108.
    p.setBrush(QColor(0, 40, 90, 34));
    p.setPen(QPen(QColor(255, 255, 255, 55), 1));
    p.drawPath(rounded(shelf.adjusted(0.5, 0.5, -0.5, -0.5), 10));
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // A divider at x 165.5 sits between the shop icon, which ends at 151, and the first tool at
    // 176.
    p.drawLine(QPointF(165.5, 108), QPointF(165.5, 172));

    // The tabs stand on a slightly darker band at the very bottom.
    p.fillRect(QRectF(0, kHeader - 34, kWidth, 34),
               vertical(QRectF(0, kHeader - 34, kWidth, 34), QColor(0, 40, 80, 0), QColor(0, 40, 80, 45)));
    // A dark line on the last row, y 220, uses the same colour as the sides' page-edge columns.
    p.fillRect(QRectF(0, kHeader - 1, kWidth, 1), QColor(0x08, 0x6a, 0x86));
    p.restore();
    // The outline is drawn after restore, outside the clip, so both halves of the stroke show.
    p.setPen(QPen(kEdge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.end();
    return img;
}

QVector<Picture> mainPictures()
{
    using P = QPainter;
    // Each entry pairs a file name with a function that paints the picture only when called. The
    // lambdas bind the side, state, place and glyph values for that picture.
    QVector<Picture> list;
    list.append({QStringLiteral("main_top.png"), headerPicture});
    list.append({QStringLiteral("main_left.png"), [] { return side(true); }});
    list.append({QStringLiteral("main_right.png"), [] { return side(false); }});
    list.append({QStringLiteral("main_bottom.png"), bottomBar});
    list.append({QStringLiteral("main_close.png"), closeStrip});
    list.append({QStringLiteral("main_set.png"), setStrip});
    // Multi-state pictures list their frames in State order, which the preview's frame indices
    // rely on.
    list.append({QStringLiteral("main_enter.png"), [] {
                     return strip(enterFrame(State::Normal), enterFrame(State::Hot),
                                  enterFrame(State::Pressed));
                 }});
    list.append({QStringLiteral("main_tab.png"), [] {
                     return strip(tabFrame(State::Normal), tabFrame(State::Hot), tabFrame(State::Pressed));
                 }});
    list.append({QStringLiteral("main_closekey.png"), [] {
                     return strip(closeKeyFrame(State::Normal), closeKeyFrame(State::Hot),
                                  closeKeyFrame(State::Pressed));
                 }});
    list.append(
        {QStringLiteral("main_add.png"),
         [] { return smallStrip(place::kAddY, [](P& p, const QRectF& b) { plus(p, b, Qt::white, 1.8); }); }});
    list.append({QStringLiteral("main_dec.png"), [] {
                     return smallStrip(place::kDecY,
                                       [](P& p, const QRectF& b) { minus(p, b, Qt::white, 1.8); });
                 }});
    list.append({QStringLiteral("main_arrow_up.png"), [] {
                     return smallStrip(place::kUpY,
                                       [](P& p, const QRectF& b) { chevron(p, b, Qt::white, 1.8, true); });
                 }});
    list.append({QStringLiteral("main_arrow_down.png"), [] {
                     return smallStrip(place::kDownY,
                                       [](P& p, const QRectF& b) { chevron(p, b, Qt::white, 1.8, false); });
                 }});
    list.append({QStringLiteral("main_cat_btn.png"), [] {
                     return strip(categoryFrame(State::Normal), categoryFrame(State::Hot),
                                  categoryFrame(State::Pressed));
                 }});
    list.append({QStringLiteral("main_launch_nav.png"), [] {
                     return launchIcon(QColor(0x4f, 0xb3, 0xff), QColor(0x1e, 0x6f, 0xd9), place::kLaunchNavX,
                                       [](P& p, const QRectF& b) { globe(p, b, Qt::white, 2.2); });
                 }});
    list.append({QStringLiteral("main_launch_shop.png"), [] {
                     return launchIcon(QColor(0xff, 0xb0, 0x4a), QColor(0xf0, 0x5a, 0x28),
                                       place::kLaunchShopX,
                                       [](P& p, const QRectF& b) { bag(p, b, Qt::white, 2.4); });
                 }});
    list.append({QStringLiteral("search_engines.png"), engineIcons});
    return list;
}

}  // namespace art
