/*
 * Keeps one file-wide scale that canvas and plain multiply logical sizes by and store as each
 * image's pixel ratio, so drawing code can work in scale-1 coordinates. pixels and colourAt map
 * logical coordinates back through the image's own ratio, so they work on images made at either
 * scale. keyed flattens antialiased drawing onto a colour key, and joined lays frames into one
 * strip. setScale must come before a pass creates its images; images already made keep the ratio
 * they were made with.
 */
#include "Canvas.h"

namespace art {

namespace {
// Starts at 1, so images made before any setScale call come out at their logical size.
int currentScale = 1;
}

void setScale(int scale)
{
    currentScale = scale;
}

int scale()
{
    return currentScale;
}

QImage canvas(int width, int height)
{
    // At scale 2, canvas(45, 18) gives a 90 x 36 image with ratio 2, so a painter working in
    // logical coordinates covers all of it.
    QImage image(width * currentScale, height * currentScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(currentScale);
    // A newly constructed QImage holds uninitialised data, so the fill is what makes the canvas
    // transparent.
    image.fill(Qt::transparent);
    return image;
}

QImage plain(int width, int height)
{
    QImage image(width * currentScale, height * currentScale, QImage::Format_RGB32);
    image.setDevicePixelRatio(currentScale);
    image.fill(Qt::black);
    return image;
}

QRectF pixels(const QImage& image, const QRectF& logical)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio);
}

QColor colourAt(const QImage& image, const QPoint& logical)
{
    const qreal ratio = image.devicePixelRatio();
    // At ratio 2, logical (3, 4) reads pixel (6, 8), the top-left pixel of that point's 2 x 2
    // block.
    return image.pixelColor(qRound(logical.x() * ratio), qRound(logical.y() * ratio));
}

QImage keyed(const QImage& picture, const QColor& key, const QColor& edge)
{
    // Straight (non-premultiplied) ARGB gives the plain colour, so the mix below weights it by
    // alpha only once.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    const QRgb keyRgb = key.rgb();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int a = qAlpha(in[x]);
            // Pixels under half covered become the key outright.
            if (a < 128) {
                line[x] = keyRgb;
                continue;
            }
            // For a = 192, c = 200 and e = 0, this gives 38400 / 255 = 150: the rim darkens toward
            // the edge colour as coverage drops.
            const auto mix = [a](int c, int e) { return (c * a + e * (255 - a)) / 255; };
            QRgb rgb = qRgb(mix(qRed(in[x]), edge.red()), mix(qGreen(in[x]), edge.green()),
                            mix(qBlue(in[x]), edge.blue()));
            // A drawn pixel must never equal the key by accident, or it would turn see-through.
            if (rgb == keyRgb)
                rgb = qRgb(254, 0, 254);
            line[x] = rgb;
        }
    }
    // Keeps the source's ratio, so a keyed scale-2 picture still measures in logical units.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

void begin(QPainter& painter, QImage& image)
{
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QLinearGradient vertical(const QRectF& rect, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

namespace {

// A rectangle with only its top or only its bottom corners rounded, drawn as one outline. (Uniting a rounded
// rectangle with a square half turned the overlap into a hole for some sizes.)
QPainterPath halfRounded(const QRectF& rect, qreal radius, bool top)
{
    // The diameter of the square that bounds each corner arc.
    const qreal d = 2 * radius;
    QPainterPath path;
    // Goes up the left side and turns clockwise (negative sweeps) through the two top corners;
    // closeSubpath then draws the square bottom edge.
    if (top) {
        path.moveTo(rect.left(), rect.bottom());
        path.lineTo(rect.left(), rect.top() + radius);
        path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
        path.lineTo(rect.right() - radius, rect.top());
        path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
        path.lineTo(rect.right(), rect.bottom());
    } else {
        // Draws the square top edge first and rounds the bottom-right, then the bottom-left
        // corner; closeSubpath goes back up the left side.
        path.moveTo(rect.left(), rect.top());
        path.lineTo(rect.right(), rect.top());
        path.lineTo(rect.right(), rect.bottom() - radius);
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
        path.lineTo(rect.left() + radius, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

QPainterPath roundedTop(const QRectF& rect, qreal radius)
{
    return halfRounded(rect, radius, true);
}

QPainterPath roundedBottom(const QRectF& rect, qreal radius)
{
    return halfRounded(rect, radius, false);
}

void sheen(QPainter& painter, const QPainterPath& shape, qreal strength)
{
    const QRectF r = shape.boundingRect();
    // The gradient and the filled band both end at 55 % of the shape's height, and the clip keeps
    // the light inside the shape.
    QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + r.height() * 0.55));
    // A strength of 0.4 gives alpha 102 at the top edge.
    g.setColorAt(0, QColor(255, 255, 255, int(255 * strength)));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    painter.save();
    painter.setClipPath(shape, Qt::IntersectClip);
    painter.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.55), g);
    painter.restore();
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void shadowText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                const QColor& color)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor(0, 40, 70, 150));
    // The shadow is drawn first, one logical pixel lower, so the real text paints over it.
    painter.drawText(rect.translated(0, 1), Qt::AlignCenter, text);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

static QImage joined(std::initializer_list<const QImage*> frames)
{
    // Side by side in image pixels; every frame is drawn at the same scale.
    int width = 0;
    int height = 0;
    for (const QImage* f : frames) {
        width += f->width();
        height = qMax(height, f->height());
    }
    // Uses frames.begin()[0], so at least one frame is needed; both strip overloads pass two or
    // three.
    QImage out(width, height, frames.begin()[0]->format());
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        // Source mode copies each frame's pixels, transparency included, instead of blending them
        // over the fill.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        int x = 0;
        for (const QImage* f : frames) {
            QImage frame = *f;
            // While painting, out has ratio 1. A ratio-2 frame of 90 x 36 would otherwise land as
            // 45 x 18, so the frame is reset to ratio 1.
            frame.setDevicePixelRatio(1);
            p.drawImage(x, 0, frame);
            // Advances by image pixels: three 90-wide frames give a 270-wide strip.
            x += f->width();
        }
    }
    out.setDevicePixelRatio(frames.begin()[0]->devicePixelRatio());
    return out;
}

QImage strip(const QImage& first, const QImage& second)
{
    return joined({&first, &second});
}

QImage strip(const QImage& first, const QImage& second, const QImage& third)
{
    return joined({&first, &second, &third});
}

}  // namespace art
