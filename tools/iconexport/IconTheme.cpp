/*
 * Produces the program's icon at every size of IconThemeSizes as PNG and once as SVG, below a
 * hicolor-style folder. Raster paints art::appMark onto an art canvas for each PNG. Document
 * rebuilds the same mark as SVG text, turning each QPainterPath into path data with SvgPathData.
 * WriteIconTheme encodes each PNG in memory first, then passes every byte array to Save, which
 * creates the folder and writes through QSaveFile. The first failure stops the run, and sizes
 * already written stay on disk.
 */
#include "iconexport/IconTheme.h"

#include "artgen/Canvas.h"
#include "artgen/Glyphs.h"
#include "artgen/Palette.h"
#include "iconexport/SvgPath.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace {

// The one file stem for every PNG and the SVG, so all sizes share a single icon name.
const QString IconName = QStringLiteral("nimbo-desktop");

// Gives "#rrggbb" with alpha dropped; the template gives opacity separately where it needs it.
QString Rgb(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

// The same shapes and colours as art::appMark: the gradient tile, its sheen over the upper 55 %, the cloud's
// soft shadow and the white cloud.
QString Document(int size)
{
    const qreal s = size;
    const QRectF box(0, 0, s, s);
    // Inset of 4 % on every side: at size 256 the margin is 10.24 and the tile 235.52 wide, with a
    // corner radius of 0.22 × 256 = 56.32.
    const QRectF tileBox = box.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04);
    const QString tile = SvgPathData(art::rounded(tileBox, s * 0.22));
    // The shadow is the cloud outline moved down by 3.5 % of the size (8.96 at 256) and drawn
    // under the cloud at reduced opacity.
    const QString shadow = SvgPathData(art::cloudPath(box.translated(0, s * 0.035)));
    const QString cloud = SvgPathData(art::cloudPath(box));
    const QString n = QString::number(size);
    // Sheen band from the tile's top to 55 % of its height: at 256 that is 10.24 + 235.52 × 0.55 =
    // 139.776.
    const QString sheenBottom = QString::number(tileBox.top() + tileBox.height() * 0.55, 'f', 3);
    // The tile path %6 appears twice, once as the clip and once as the filled shape. The sheen
    // rect spans the full width but is clipped to the rounded tile, and its height %7 is the
    // band's height. A multi-argument arg() fills all placeholders in one pass.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
               "  <defs>\n"
               "    <linearGradient id=\"tileFill\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" "
               "x2=\"%1\" y2=\"%1\">\n"
               "      <stop offset=\"0\" stop-color=\"%2\"/>\n"
               "      <stop offset=\"1\" stop-color=\"%3\"/>\n"
               "    </linearGradient>\n"
               "    <linearGradient id=\"sheen\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%4\" "
               "x2=\"0\" "
               "y2=\"%5\">\n"
               "      <stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.35\"/>\n"
               "      <stop offset=\"1\" stop-color=\"#ffffff\" stop-opacity=\"0\"/>\n"
               "    </linearGradient>\n"
               "    <clipPath id=\"tileClip\"><path d=\"%6\"/></clipPath>\n"
               "  </defs>\n"
               "  <path d=\"%6\" fill=\"url(#tileFill)\"/>\n"
               "  <rect x=\"0\" y=\"%4\" width=\"%1\" height=\"%7\" fill=\"url(#sheen)\" "
               "clip-path=\"url(#tileClip)\"/>\n"
               "  <path d=\"%8\" fill=\"#003c6e\" fill-opacity=\"0.275\"/>\n"
               "  <path d=\"%9\" fill=\"#ffffff\"/>\n"
               "</svg>\n")
        .arg(n, Rgb(art::kBlueTop), Rgb(art::kTeal), QString::number(tileBox.top(), 'f', 3), sheenBottom,
             tile, QString::number(tileBox.height() * 0.55, 'f', 3), shadow, cloud);
}

// Writes through QSaveFile, so a failed write leaves any earlier file in place. Short-circuit
// order creates the folder before open is tried.
bool Save(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Paints the mark on a size×size canvas, then converts it to non-premultiplied ARGB32 before it is
// saved.
QImage Raster(int size)
{
    QImage image = art::canvas(size, size);
    QPainter painter;
    art::begin(painter, image);
    art::appMark(painter, QRectF(0, 0, size, size));
    // The painter must end before the image is converted, or the conversion could read an
    // unfinished painting.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// UTF-8, matching the encoding named in the document's XML declaration.
QByteArray AppMarkSvg(int size)
{
    return Document(size).toUtf8();
}

bool WriteIconTheme(const QString& hicolorFolder, QString& error)
{
    const QDir root(hicolorFolder);
    for (const int size : IconThemeSizes) {
        // For size 48 this gives "48x48/apps/" followed by the icon name and ".png".
        const QString path = root.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(size).arg(IconName));
        QByteArray png;
        QBuffer buffer(&png);
        // Encoding into memory first means an encoding failure never touches disk.
        if (!buffer.open(QIODevice::WriteOnly) || !Raster(size).save(&buffer, "PNG")) {
            error = QStringLiteral("cannot encode %1").arg(path);
            return false;
        }
        if (!Save(path, png, error))
            return false;
    }
    // The scalable icon is drawn on a 256 canvas; its viewBox lets it scale to any size.
    return Save(root.filePath(QStringLiteral("scalable/apps/%1.svg").arg(IconName)), AppMarkSvg(256), error);
}
