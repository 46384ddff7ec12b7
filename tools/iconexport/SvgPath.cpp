/*
 * Turns a QPainterPath into SVG path data in a single walk over its elements. A move-to starts a
 * new subpath and closes the previous one with Z. A cubic curve consumes its two following data
 * elements. Number formats every coordinate.
 */
#include "iconexport/SvgPath.h"

namespace {

// Three decimals with trailing zeros and a bare dot stripped: 12.500 becomes "12.5", 4.000 becomes
// "4", and -0.0001 becomes "-0.000", then "-0", then "0".
QString Number(qreal value)
{
    QString text = QString::number(value, 'f', 3);
    // The dot test stops the stripping once the fraction is gone, so "40.000" ends as "40", not
    // "4".
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString Point(const QPainterPath::Element& element)
{
    return Number(element.x) + u' ' + Number(element.y);
}

}  // namespace

QString SvgPathData(const QPainterPath& path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        switch (element.type) {
            case QPainterPath::MoveToElement:
                // Z comes before every M but the first, and once more at the end, so each subpath
                // is closed.
                if (!parts.isEmpty())
                    parts << QStringLiteral("Z");
                parts << QStringLiteral("M ") + Point(element);
                break;
            case QPainterPath::LineToElement:
                parts << QStringLiteral("L ") + Point(element);
                break;
            case QPainterPath::CurveToElement:
                // A cubic curve is its control point followed by two data elements: the second control point
                // and the end point.
                if (i + 2 < path.elementCount()) {
                    parts << QStringLiteral("C ") + Point(element) + u' ' + Point(path.elementAt(i + 1)) +
                                 u' ' + Point(path.elementAt(i + 2));
                    i += 2;
                }
                break;
            // Reached only by data elements that no preceding curve consumed; they are ignored.
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
    if (!parts.isEmpty())
        parts << QStringLiteral("Z");
    return parts.join(u' ');
}
