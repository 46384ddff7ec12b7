#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Drawing helpers shared by every picture. Pictures are painted antialiased on a transparent canvas and then
// flattened onto their colour key, so that edges stay crisp: a pixel is either key or fully opaque.
namespace art {

// Every picture is drawn twice from the same code: at scale 1 for "name.png" and at scale 2 for
// "name@2x.png" (screens scaled above 100 %). Drawing code works in the scale-1 (logical) coordinates; the
// images carry the scale as their pixel ratio.
void setScale(int scale);
int scale();

// A transparent canvas of width x height logical pixels at the current scale.
QImage canvas(int width, int height);
// An opaque canvas (textures, strips without a key) at the current scale.
QImage plain(int width, int height);
// The image pixels of a logical area of an image, for the source rectangle of drawImage.
QRectF pixels(const QImage& image, const QRectF& logical);
// The colour at a logical point.
QColor colourAt(const QImage& image, const QPoint& logical);

// Flattens an antialiased picture onto a colour key: pixels at least half covered become opaque (their colour
// blended over `edge`, so soft rims read as a dark outline rather than a pink fringe), the rest become `key`.
QImage keyed(const QImage& picture, const QColor& key, const QColor& edge);

// A painter set up the same way for every picture.
void begin(QPainter& painter, QImage& image);

QLinearGradient vertical(const QRectF& rect, const QColor& top, const QColor& bottom);
QPainterPath rounded(const QRectF& rect, qreal radius);
// Rounded only at the top (tabs, headers) or only at the bottom (bottom bars).
QPainterPath roundedTop(const QRectF& rect, qreal radius);
QPainterPath roundedBottom(const QRectF& rect, qreal radius);

// A soft white sheen over the upper half of a shape: the "glass" highlight of every button.
void sheen(QPainter& painter, const QPainterPath& shape, qreal strength);

QFont uiFont(int pixelSize, bool bold);
// Text with a one-pixel dark shadow, centred in `rect`.
void shadowText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                const QColor& color);

// Places frames side by side into one strip (the normal, hot and pressed looks of a button).
QImage strip(const QImage& first, const QImage& second);
QImage strip(const QImage& first, const QImage& second, const QImage& third);

}  // namespace art
