/*
 * Paints one catalogue application icon and encodes images as 24-bit BMP bytes. `PaintAppIcon`
 * draws the tile with `paintTile` onto a transparent ARGB layer, using a colour that `shifted`
 * derives from the category colour and the variant. It then flattens the layer into an opaque
 * RGB32 image: pixels whose coverage is below `MaskAlpha` become magenta, and the rest are blended
 * against `EdgeNeutral` by their alpha. `EncodeBmp24` writes any image as an uncompressed BMP with
 * a 54-byte header.
 */
#include "AppIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cmath>

namespace {

const QRgb Magenta = qRgb(255, 0, 255);
// What edge pixels are blended against: light enough for the white list, dark enough for the header.
const QColor EdgeNeutral(214, 214, 214);
// Below this coverage a pixel belongs to the outside.
constexpr int MaskAlpha = 100;

QColor shifted(const QColor& base, int variant)
{
    float h, s, v, a;
    base.getHsvF(&h, &s, &v, &a);
    // The hue shift repeats every six variants. Variant 0 gives (0 - 2.5) × 5 = -12.5 degrees and
    // variant 5 gives +12.5 degrees.
    const float shift = (float(variant % 6) - 2.5f) * 5.0f / 360.0f;
    // Adding 1 before `fmod` keeps a hue pushed below 0 inside the 0 to 1 range.
    h = std::fmod(h + shift + 1.0f, 1.0f);
    // Even variants brighten by 0.03 and odd variants darken by 0.04, clamped to the 0 to 1 range.
    v = qBound(0.0f, v + float((variant % 2) ? -0.04f : 0.03f), 1.0f);
    return QColor::fromHsvF(h, s, v);
}

void paintTile(QPainter& p, const QColor& colour, const QString& glyph)
{
    // A 43 x 43 tile at 2.5 leaves a 2.5-pixel margin on each side of the 48-pixel icon, and the
    // half-pixel offset puts the 1-pixel border on pixel centres.
    const QRectF tile(2.5, 2.5, 43.0, 43.0);
    QPainterPath shape;
    shape.addRoundedRect(tile, 10.0, 10.0);

    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0.0, colour.lighter(128));
    fill.setColorAt(0.55, colour);
    fill.setColorAt(1.0, colour.darker(118));
    p.fillPath(shape, fill);

    // A soft gloss over the upper half.
    p.save();
    p.setClipPath(shape);
    QLinearGradient gloss(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    // The gloss covers only the top half, 21.5 pixels, fading from alpha 70 to 0.
    p.fillRect(QRectF(tile.left(), tile.top(), tile.width(), tile.height() / 2), gloss);
    p.restore();

    p.setPen(QPen(colour.darker(135), 1.0));
    p.drawPath(shape);

    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Several characters (a number) get a smaller size so they still fit the tile.
    font.setPixelSize(glyph.size() > 2 ? 15 : glyph.size() == 2 ? 20 : 27);
    font.setBold(glyph.size() > 2);
    p.setFont(font);
    const QRectF textBox = tile.adjusted(0, 0, 0, -1);
    p.setPen(colour.darker(165));
    // A darker copy is drawn 1.2 pixels lower first, then the white glyph on top, which gives a
    // shadow.
    p.drawText(textBox.translated(0, 1.2), Qt::AlignCenter, glyph);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, glyph);
}

}  // namespace

QImage PaintAppIcon(const QColor& base, int variant, const QString& glyph)
{
    QImage layer(AppIconSize, AppIconSize, QImage::Format_ARGB32);
    // A transparent start leaves every unpainted pixel at alpha 0, so it falls under the mask and
    // turns magenta.
    layer.fill(Qt::transparent);
    {
        // The painter lives in its own scope, so painting ends before the pixels are read.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintTile(p, shifted(base, variant), glyph);
    }
    QImage icon(AppIconSize, AppIconSize, QImage::Format_RGB32);
    for (int y = 0; y < AppIconSize; ++y) {
        for (int x = 0; x < AppIconSize; ++x) {
            const QRgb px = layer.pixel(x, y);
            const int alpha = qAlpha(px);
            // A pixel with alpha 99 becomes magenta; one with alpha 100 is kept and blended.
            if (alpha < MaskAlpha) {
                icon.setPixel(x, y, Magenta);
                continue;
            }
            // The blend rounds to nearest. With alpha 128, a channel of 255 and a neutral of 214:
            // (255×128 + 214×127 + 127) / 255 = 235.
            const auto mix = [alpha](int c, int n) { return (c * alpha + n * (255 - alpha) + 127) / 255; };
            icon.setPixel(x, y,
                          qRgb(mix(qRed(px), EdgeNeutral.red()), mix(qGreen(px), EdgeNeutral.green()),
                               mix(qBlue(px), EdgeNeutral.blue())));
        }
    }
    return icon;
}

QByteArray EncodeBmp24(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    // Each row is padded to a multiple of four bytes. Width 48 gives 144 bytes with no padding;
    // width 5 gives 15 bytes, padded to 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    const quint32 pixelBytes = quint32(rowBytes * height);
    // The header is a 14-byte file header followed by a 40-byte info header.
    const quint32 headerBytes = 14 + 40;

    // The buffer is zero-filled, so the padding bytes and the header fields left unset
    // (compression aside, the colour counts) are 0.
    QByteArray out(int(headerBytes + pixelBytes), '\0');
    auto* d = reinterpret_cast<uchar*>(out.data());
    const auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, d + at); };
    const auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, d + at); };
    d[0] = 'B';
    d[1] = 'M';
    put32(2, headerBytes + pixelBytes);
    put32(10, headerBytes);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));  // positive: rows stored bottom-up
    put16(26, 1);
    put16(28, 24);
    put32(30, 0);  // BI_RGB
    put32(34, pixelBytes);
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < height; ++y) {
        // Image row y goes to file row height-1-y, because a positive height means the rows are
        // stored bottom-up.
        uchar* row = d + headerBytes + quint32(rowBytes * (height - 1 - y));
        for (int x = 0; x < width; ++x) {
            const QRgb px = image.pixel(x, y);
            // BMP stores each pixel in blue, green, red order.
            row[x * 3 + 0] = uchar(qBlue(px));
            row[x * 3 + 1] = uchar(qGreen(px));
            row[x * 3 + 2] = uchar(qRed(px));
        }
    }
    return out;
}
