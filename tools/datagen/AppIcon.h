#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

constexpr int AppIconSize = 48;

// A rounded, softly shaded tile in the given colour with a white glyph, on pure magenta (the transparent
// colour of the icon list). Edge pixels are blended against a light neutral grey, never against magenta, and
// the outside is cut with a hard mask, so no pinkish fringe appears when magenta is keyed out.
// variant (0, 1, 2 ...) shifts the hue a little, so the icons of one category differ but stay one family.
QImage PaintAppIcon(const QColor& base, int variant, const QString& glyph);

// The image as a Windows BMP file image, 24 bits per pixel, bottom-up rows.
QByteArray EncodeBmp24(const QImage& image);
