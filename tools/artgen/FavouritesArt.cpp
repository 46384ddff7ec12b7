#include "Canvas.h"
#include "Pictures.h"

#include <cmath>

// The small pictures of the favourites tree and list: a folder, a web page and the root. 16 x 16 with an
// alpha channel (the tree and list draw them as icons, no colour key).
namespace art {

namespace {

constexpr int kSide = 16;

QImage folderIcon()
{
    QImage img = canvas(kSide, kSide);
    QPainter p;
    begin(p, img);
    // The tab behind, then the body in front.
    QPainterPath tab;
    tab.addRoundedRect(QRectF(1.5, 2.5, 6.5, 4), 1.2, 1.2);
    p.setPen(QPen(QColor(0xc4, 0x8a, 0x12), 1));
    p.setBrush(QColor(0xf3, 0xc1, 0x4b));
    p.drawPath(tab);
    const QRectF body(1.5, 4.5, 13, 9.5);
    p.setBrush(vertical(body, QColor(0xff, 0xdc, 0x7a), QColor(0xf1, 0xb1, 0x2c)));
    p.drawPath(rounded(body, 1.5));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawLine(QPointF(2.5, 5.8), QPointF(13.5, 5.8));
    p.end();
    return img;
}

QImage pageIcon()
{
    QImage img = canvas(kSide, kSide);
    QPainter p;
    begin(p, img);
    // A globe: the web address of an entry.
    const QRectF globe(1.5, 1.5, 13, 13);
    p.setPen(QPen(QColor(0x1d, 0x5f, 0xb8), 1));
    p.setBrush(vertical(globe, QColor(0x6f, 0xb7, 0xf2), QColor(0x2a, 0x7d, 0xd6)));
    p.drawEllipse(globe);
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5.2, 1.8, 5.6, 12.4));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.drawLine(QPointF(3, 4.8), QPointF(13, 4.8));
    p.drawLine(QPointF(3, 11.2), QPointF(13, 11.2));
    p.end();
    return img;
}

QImage rootIcon()
{
    QImage img = canvas(kSide, kSide);
    QPainter p;
    begin(p, img);
    // A star: the favourites themselves.
    QPainterPath star;
    const QPointF centre(8, 8.4);
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 7.2 : 3.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(0xc0, 0x7a, 0x00), 1));
    p.setBrush(vertical(star.boundingRect(), QColor(0xff, 0xe0, 0x6a), QColor(0xf5, 0xa6, 0x10)));
    p.drawPath(star);
    p.end();
    return img;
}

}  // namespace

QVector<Picture> favouritesPictures()
{
    return {{QStringLiteral("fav_folder.png"), folderIcon},
            {QStringLiteral("fav_url.png"), pageIcon},
            {QStringLiteral("fav_root.png"), rootIcon}};
}

}  // namespace art
