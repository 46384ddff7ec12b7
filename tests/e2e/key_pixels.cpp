// Counts colour-key pixels in a screenshot:
//   key_pixels <picture> [x y width height]... [--except x y width height...]
// Prints, for each area (the whole picture when none is given), one line "magenta olive near": pixels of
// pure magenta (255, 0, 255), pure olive (128, 128, 0), and other pixels that still carry a key: within 24
// of either key on every channel, or a pink mix of magenta with a lighter colour. Pixels in the areas after
// --except are not counted.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QTextStream>

#include <cstdlib>

namespace {

bool Within(QRgb pixel, int r, int g, int b, int tolerance)
{
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

bool MagentaMix(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return r >= 160 && b >= 160 && std::abs(r - b) <= 60 && g + 80 <= qMin(r, b);
}

}  // namespace

int main(int argc, char* argv[])
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Numbers come in fours; one "--except" may switch from counted areas to left-out ones.
    QList<QRect> areas;
    QRegion leftOut;
    bool excepting = false;
    bool bad = argc < 2;
    QList<int> numbers;
    for (int i = 2; i < argc && !bad; ++i) {
        if (QByteArray(argv[i]) == "--except") {
            bad = excepting || !numbers.isEmpty();
            excepting = true;
            continue;
        }
        numbers << std::atoi(argv[i]);
        if (numbers.size() < 4)
            continue;
        const QRect area(numbers[0], numbers[1], numbers[2], numbers[3]);
        if (excepting)
            leftOut += area;
        else
            areas << area;
        numbers.clear();
    }
    if (bad || !numbers.isEmpty()) {
        err << "usage: key_pixels <picture> [x y width height]... [--except x y width height...]\n";
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        err << "cannot read " << argv[1] << "\n";
        return 1;
    }
    if (areas.isEmpty())
        areas << image.rect();
    for (const QRect& wanted : areas) {
        const QRect area = wanted.intersected(image.rect());
        long magenta = 0, olive = 0, near = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                if (leftOut.contains(QPoint(x, y)))
                    continue;
                const QRgb pixel = line[x] & RGB_MASK;
                if (pixel == (qRgb(255, 0, 255) & RGB_MASK))
                    ++magenta;
                else if (pixel == (qRgb(128, 128, 0) & RGB_MASK))
                    ++olive;
                else if (Within(pixel, 255, 0, 255, 24) || Within(pixel, 128, 128, 0, 24) ||
                         MagentaMix(pixel))
                    ++near;
            }
        }
        out << magenta << " " << olive << " " << near << "\n";
    }
    return 0;
}
