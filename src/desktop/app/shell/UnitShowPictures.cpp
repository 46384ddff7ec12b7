/*
 * Supplies the floating window's pictures by name: a skin picture when one loads, else one drawn
 * here, else a null pixmap. Drawn button pictures are two-frame strips in the layout that
 * CreatePictureButton cuts apart. The background is drawn over the colour key so that the window's
 * outline can be cut from it.
 */
#include "app/shell/UnitShowPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "widgets/Skin.h"

namespace {

const QColor Face{47, 120, 200};
const QColor FaceLight{88, 160, 232};

// The background: a rounded panel on magenta. Drawn without antialiasing so that the edge has no pixels
// blended with the colour key, which would show as a pink fringe once the key is cut out.
QPixmap DrawBackground()
{
    // A drawn background is 100 by 70 pixels, and that sets the window's size.
    QPixmap picture(100, 70);
    picture.fill(ColorKey);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 70);
    gradient.setColorAt(0, FaceLight);
    gradient.setColorAt(1, Face.darker(130));
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(gradient);
    // A 99 by 69 rectangle stroked with a 1-pixel pen covers the full 100 by 70 pixmap.
    painter.drawRoundedRect(QRect(0, 0, 99, 69), 14, 14);
    return picture;
}

// A strip of two frames (normal | hover) on olive, each a rounded face with a label.
QPixmap DrawButtonStrip(QSize frame, const QString& label, bool arrow = false)
{
    // The two frames sit side by side: a 24 by 24 frame gives a 48 by 24 strip, which
    // CreatePictureButton splits back into 2 frames at ratio 1.
    QPixmap strip(frame.width() * 2, frame.height());
    strip.fill(ButtonTransparent);
    QPainter painter(&strip);
    for (int state = 0; state < 2; ++state) {
        // Frame 0 starts at x 0 and frame 1 at the frame width; one pixel is taken off each size
        // so the outline stays inside its own frame.
        const QRect place(state * frame.width(), 0, frame.width() - 1, frame.height() - 1);
        const QColor face = state == 0 ? QColor(235, 243, 252) : QColor(255, 246, 200);
        painter.setPen(QPen(Face.darker(120), 1));
        painter.setBrush(face);
        if (arrow) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            // Example for an 18 by 10 frame: place runs from 0,0 to 16,8, so the points are (3,2),
            // (13,2) and (8,7).
            const QPolygon triangle({place.topLeft() + QPoint(3, 2), place.topRight() + QPoint(-3, 2),
                                     QPoint(place.center().x(), place.bottom() - 1)});
            painter.drawPolygon(triangle);
            continue;
        }
        painter.drawRoundedRect(place, 4, 4);
        QFont font = painter.font();
        // 13 pixels for the 24-high buttons, 11 for the 17-high desk button.
        font.setPixelSize(frame.height() >= 24 ? 13 : 11);
        painter.setFont(font);
        painter.setPen(Face.darker(150));
        painter.drawText(place, Qt::AlignCenter, label);
    }
    return strip;
}

QPixmap DrawAppIcon()
{
    QPixmap icon(32, 32);
    // The icon has no colour key, so it starts transparent and is drawn antialiased.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Face);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    QFont font = painter.font();
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("N"));
    return icon;
}

}  // namespace

QPixmap ShowPicture(const QString& name)
{
    // A skin picture of the same name wins over every drawn one.
    const QPixmap skin = SkinPicture(name);
    if (!skin.isNull())
        return skin;
    if (name == QLatin1String("show_bg"))
        return DrawBackground();
    if (name == QLatin1String("show_btn_ie"))
        return DrawButtonStrip({24, 24}, QStringLiteral("网"));
    if (name == QLatin1String("show_btn_taobao"))
        return DrawButtonStrip({24, 24}, QStringLiteral("淘"));
    if (name == QLatin1String("show_btn_fav"))
        return DrawButtonStrip({24, 24}, QStringLiteral("藏"));
    if (name == QLatin1String("show_btn_desk"))
        return DrawButtonStrip({73, 17}, QStringLiteral("Nimbo桌面"));
    if (name == QLatin1String("show_btn_arrow"))
        return DrawButtonStrip({18, 10}, QString(), true);
    if (name == QLatin1String("app_icon"))
        return DrawAppIcon();
    // An unknown name with no skin picture gives a null pixmap.
    return {};
}
