#include "mainwindow/MainSkin.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>

#include "widgets/ButtonBitmaps.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"

namespace mainskin {

StripColors TabColors()
{
    // The order is normal, hot, down, border, then radius 5 with only the top corners rounded, so
    // a tab's bottom stays square where it meets the page.
    return {QColor(0x1a, 0x58, 0xa6),
            QColor(0x2c, 0x76, 0xcf),
            QColor(0xf5, 0xf8, 0xfc),
            QColor(0x12, 0x45, 0x85),
            5,
            true};
}

StripColors CategoryColors()
{
    // A radius of 0 makes category buttons plain rectangles.
    return {QColor(0xf2, 0xf6, 0xfb),
            QColor(0xdc, 0xe9, 0xf8),
            QColor(0xbf, 0xd8, 0xf3),
            QColor(0xb4, 0xc8, 0xe0),
            0,
            false};
}

StripColors PlainButtonColors()
{
    return {QColor(0x2f, 0x7f, 0xd6),
            QColor(0x44, 0x93, 0xe6),
            QColor(0x1d, 0x62, 0xb0),
            QColor(0x16, 0x52, 0x96),
            3,
            false};
}

namespace {

QString CjkFamily()
{
    // The lookup runs on the first call only; fonts installed afterwards are not seen.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"宋体", "SimSun", "NSimSun", "WenQuanYi Zen Hei"}) {
            if (installed.contains(QString::fromUtf8(name)))
                return QString::fromUtf8(name);
        }
        // If none of the families is installed, the name is still returned and the font system
        // picks its own substitute.
        return QString::fromUtf8("宋体");
    }();
    return family;
}

void DrawFrame(QPainter& painter, const QRect& area, const QColor& fill, const StripColors& colors)
{
    QPainterPath path;
    // The half-pixel inset puts the 1-pixel pen on pixel centres, so the border stays inside the
    // area.
    const QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    if (colors.radius <= 0) {
        path.addRect(r);
    } else if (colors.roundTopOnly) {
        // The top corners curve with radius k, while the sides run straight down to the area's
        // bottom edge.
        const qreal k = colors.radius;
        path.moveTo(r.left(), r.bottom() + 0.5);
        path.lineTo(r.left(), r.top() + k);
        path.quadTo(r.left(), r.top(), r.left() + k, r.top());
        path.lineTo(r.right() - k, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + k);
        path.lineTo(r.right(), r.bottom() + 0.5);
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, colors.radius, colors.radius);
    }
    // Stand-ins are drawn without smoothing: a blended edge pixel would not match the colour key.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colors.border);
    painter.setBrush(fill);
    painter.drawPath(path);
}

}  // namespace

QFont WindowFont(int pointSize, bool bold)
{
    QFont font(CjkFamily());
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QFont WindowFontPixels(int pixelSize)
{
    QFont font(CjkFamily());
    font.setPixelSize(pixelSize);
    return font;
}

QPixmap Strip(const QString& name, QSize frame, const StripColors& colors)
{
    QPixmap picture = SkinPicture(name);
    if (!picture.isNull())
        return picture;
    // For example, a 100×34 frame gives a 300×34 strip, with frame i starting at x = i × 100.
    QPixmap strip(frame.width() * 3, frame.height());
    // Pixels left in the key colour are the ones the button treats as see-through.
    strip.fill(ColorKey);
    QPainter painter(&strip);
    const QColor fills[3] = {colors.normal, colors.hot, colors.down};
    for (int i = 0; i < 3; ++i)
        DrawFrame(painter, QRect(QPoint(i * frame.width(), 0), frame), fills[i], colors);
    // The glyph is drawn on all three frames, so it stays visible in every state.
    if (!colors.glyph.isEmpty()) {
        painter.setPen(Qt::white);
        painter.setFont(WindowFont(11, true));
        for (int i = 0; i < 3; ++i)
            painter.drawText(QRect(QPoint(i * frame.width(), 0), frame), Qt::AlignCenter, colors.glyph);
    }
    return strip;
}

void SkinFromStrip(SkinButton* button, const QString& name, QSize frame, const StripColors& colors)
{
    // The key is set before the bitmaps are loaded.
    button->setTransparentColor(ColorKey);
    LoadButtonBitmaps(Strip(name, frame, colors), button);
}

void SkinFromIcon(SkinButton* button, const QString& name, QSize size, const QColor& color,
                  const QString& letter)
{
    // A skin picture found on disk is used unchanged for all four states.
    QPixmap icon = SkinPicture(name);
    if (icon.isNull()) {
        icon = QPixmap(size);
        icon.fill(ColorKey);
        QPainter painter(&icon);
        StripColors tile{color, color, color, color.darker(130), 10, false};
        // The 2-pixel inset keeps the tile's border and corners inside the picture.
        DrawFrame(painter, icon.rect().adjusted(2, 2, -2, -2), color, tile);
        painter.setPen(Qt::white);
        painter.setFont(WindowFont(16, true));
        painter.drawText(icon.rect(), Qt::AlignCenter, letter);
    }
    button->setTransparentColor(ColorKey);
    button->setUpPicture(icon);
    button->setHotPicture(icon);
    button->setDownPicture(icon);
    button->setDisabledPicture(icon);
}

QPixmap EngineIcon(int index, const QString& title)
{
    // The skin keeps the engines' icons side by side in one strip, 16 pixels each.
    const QPixmap strip = SkinPicture(QStringLiteral("search_engines"));
    QPixmap icon;
    // The edge is measured in device pixels. At ratio 2 each icon is 32 pixels wide, so index 2
    // needs a strip at least 96 pixels wide.
    const int edge = qRound(16 * strip.devicePixelRatio());
    // A missing strip, or one too narrow for this index, falls through to the drawn disc.
    if (!strip.isNull() && (index + 1) * edge <= strip.width()) {
        QPixmap one = strip.copy(index * edge, 0, edge, edge);
        one.setDevicePixelRatio(strip.devicePixelRatio());
        return one;
    }
    static const QColor colors[] = {
        QColor(0x2f, 0x5f, 0xd8), QColor(0x3c, 0x9b, 0x4a), QColor(0x13, 0x84, 0xc9),
        QColor(0xe0, 0x6a, 0x1a), QColor(0x2a, 0xa1, 0x98), QColor(0xd0, 0x30, 0x30),
        QColor(0xf0, 0x5a, 0x00), QColor(0xc8, 0x16, 0x23), QColor(0x55, 0x55, 0x55)};
    icon = QPixmap(16, 16);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Indexes above 8 share the last colour.
    painter.setBrush(colors[qBound(0, index, 8)]);
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(Qt::white);
    painter.setFont(WindowFontPixels(11));
    // An empty title draws a disc with no letter.
    painter.drawText(icon.rect(), Qt::AlignCenter, title.left(1));
    return icon;
}

}  // namespace mainskin
