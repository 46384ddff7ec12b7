#include "widgets/ColorKey.h"

#include <QBitmap>
#include <QPainter>

#include <cstdlib>

namespace {

// A pixel beside the key whose colour moved towards the key by a clear amount on the channels where the key
// is strong and away on the one where it is weak: what smoothing an icon's edge against the key leaves.
bool KeyBlend(QRgb pixel, QRgb key)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (key == MagentaKey.rgb())
        return r >= 150 && b >= 150 && g + 60 <= qMin(r, b);
    if (key == OliveKey.rgb())
        return std::abs(r - g) <= 24 && r >= 96 && r <= 176 && b + 60 <= qMin(r, g);
    return NearKey(pixel, key, 48);
}

bool BesideKey(const QImage& image, int x, int y, QRgb key)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height())
                continue;
            if ((image.pixel(nx, ny) & RGB_MASK) == (key & RGB_MASK))
                return true;
        }
    }
    return false;
}

}  // namespace

bool NearKey(QRgb pixel, QRgb key, int tolerance)
{
    return std::abs(qRed(pixel) - qRed(key)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(key)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(key)) <= tolerance;
}

QImage CutColorKey(const QImage& picture, const QColor& key, KeyEdges edges)
{
    if (picture.isNull() || !key.isValid())
        return picture;
    const QRgb keyRgb = key.rgb();
    // Read from an unmodified copy, so a cut pixel does not make its neighbour look like an edge.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage cut = source;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(in[x]) == 0)
                continue;
            const bool isKey = (in[x] & RGB_MASK) == (keyRgb & RGB_MASK);
            if (isKey ||
                (edges == KeyEdges::Blended && KeyBlend(in[x], keyRgb) && BesideKey(source, x, y, keyRgb)))
                out[x] = qRgba(0, 0, 0, 0);
        }
    }
    cut = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cut.setDevicePixelRatio(picture.devicePixelRatio());
    return cut;
}

QPixmap CutColorKey(const QPixmap& picture, const QColor& key, KeyEdges edges)
{
    if (picture.isNull() || !key.isValid())
        return picture;
    return QPixmap::fromImage(CutColorKey(picture.toImage(), key, edges));
}

QRegion OpaqueRegion(const QImage& composed, const QColor& key)
{
    // A mask "in" the key colour marks the key with the bitmap's background bit, which the region leaves out.
    const QImage mask =
        composed.convertToFormat(QImage::Format_RGB32).createMaskFromColor(key.rgb(), Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask));
}

QRegion OpaqueRegion(const QPixmap& picture, const QColor& key)
{
    QImage logical(picture.deviceIndependentSize().toSize(), QImage::Format_RGB32);
    logical.fill(Qt::white);
    {
        // Nearest pixels when a larger picture is brought to its logical size, so the key stays the key.
        QPainter painter(&logical);
        painter.drawPixmap(QRect(QPoint(0, 0), logical.size()), picture);
    }
    return OpaqueRegion(logical, key);
}
