#include "app/tools/ToolTile.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "widgets/ColorKey.h"

namespace {

constexpr int IconEdge = 32;
const QRgb KeyColour = qRgb(255, 0, 255);
// An icon pixel that happens to be the key colour would turn into a hole.
const QRgb NearKeyColour = qRgb(254, 0, 255);

}  // namespace

QPixmap DrawOnToolTile(const QPixmap& tile, const QIcon& icon)
{
    QImage picture = tile.toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn = icon.pixmap(IconEdge, IconEdge).toImage();
    if (drawn.isNull())
        return QPixmap::fromImage(picture);
    if (drawn.width() > IconEdge || drawn.height() > IconEdge)
        drawn = drawn.scaled(IconEdge, IconEdge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    drawn = drawn.convertToFormat(QImage::Format_ARGB32);
    const int left = (picture.width() - drawn.width()) / 2;
    const int top = (picture.height() - drawn.height()) / 2;
    // The row shows a pixel either fully or not at all. Blending the icon's soft edge into the magenta
    // would leave a pink fringe that is no longer the key colour, so each pixel is either the icon's own
    // colour or left as tile.
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            if (qAlpha(pixel) < 128)
                continue;
            const QRgb opaque = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
            picture.setPixel(left + x, top + y, opaque == KeyColour ? NearKeyColour : opaque);
        }
    }
    return QPixmap::fromImage(picture);
}

QPixmap ToolTileOnScreen(const QPixmap& tile, const QIcon& icon, qreal pixelRatio)
{
    const QSizeF edge = tile.deviceIndependentSize();
    QPixmap face((edge * pixelRatio).toSize());
    face.setDevicePixelRatio(pixelRatio);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPointF(0, 0), CutColorKey(tile, MagentaKey));
    const QPixmap drawn = icon.pixmap(QSize(IconEdge, IconEdge), pixelRatio);
    if (!drawn.isNull()) {
        const QSizeF size =
            drawn.deviceIndependentSize().scaled(QSizeF(IconEdge, IconEdge), Qt::KeepAspectRatio);
        const QRectF place(QPointF((edge.width() - size.width()) / 2, (edge.height() - size.height()) / 2),
                           size);
        painter.drawPixmap(place, drawn, QRectF(drawn.rect()));
    }
    painter.end();
    return face;
}

QIcon InstalledAppIcon(const QString& iconValue)
{
    const QFileInfo file(iconValue);
    if (file.isAbsolute()) {
        if (file.isFile())
            return QIcon(iconValue);
    } else if (!iconValue.isEmpty()) {
        // Older entries name the theme's file with its suffix.
        QString name = iconValue;
        for (const char* suffix : {".png", ".svg", ".xpm"}) {
            if (name.endsWith(QLatin1String(suffix)))
                name.chop(4);
        }
        const QIcon themed = QIcon::fromTheme(name);
        if (!themed.isNull())
            return themed;
    }
    const QIcon generic = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    return generic.isNull() ? QFileIconProvider().icon(QFileIconProvider::File) : generic;
}
