/*
 * Tests the icon-theme export. SvgPathData turns a QPainterPath into SVG path text, and each case
 * comes from a row of the pathData_data table. WriteIconTheme fills a folder with one PNG per
 * entry of IconThemeSizes plus a scalable SVG, or reports the file it could not write in its error
 * text.
 */
#include "iconexport/IconTheme.h"
#include "iconexport/SvgPath.h"
#include "support/FileBytes.h"

#include <QImage>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

class TestIconTheme final : public QObject {
    Q_OBJECT

private slots:
    void pathData_data();
    void pathData();
    void writesEverySizeAndScalable();
    void namesFileItCannotWrite();
};

void TestIconTheme::pathData_data()
{
    QTest::addColumn<QPainterPath>("path");
    QTest::addColumn<QString>("expected");
    // An empty path gives empty text. Every other row ends each outline with "Z", even an outline
    // the path left open.
    QTest::newRow("empty") << QPainterPath() << QString();
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    QTest::newRow("closed square") << square << "M 0 0 L 10 0 L 10 10 L 0 10 L 0 0 Z";
    QPainterPath two;
    two.moveTo(1, 1);
    two.lineTo(2, 2);
    two.moveTo(5, 5);
    two.lineTo(6, 6);
    QTest::newRow("each outline closed") << two << "M 1 1 L 2 2 Z M 5 5 L 6 6 Z";
    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(1, 2, 3, 4, 5, 6);
    // 0.0001 and 2.0004 show the rounding to three decimals: -0.0001 becomes "0", not "-0", and
    // 2.0004 becomes "2".
    QTest::newRow("cubic keeps both control points") << curve << "M 0 0 C 1 2 3 4 5 6 Z";
    QPainterPath fractions;
    fractions.moveTo(1.25, -0.0001);
    fractions.lineTo(2.0004, 10.5);
    QTest::newRow("three decimals, no trailing zeros, no minus zero") << fractions << "M 1.25 0 L 2 10.5 Z";
}

void TestIconTheme::pathData()
{
    QFETCH(QPainterPath, path);
    QFETCH(QString, expected);
    QCOMPARE(SvgPathData(path), expected);
}

void TestIconTheme::writesEverySizeAndScalable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    // qPrintable(error) puts the writer's own reason into the failure message.
    QVERIFY2(WriteIconTheme(dir.path(), error), qPrintable(error));
    for (const int size : IconThemeSizes) {
        const QString path = dir.filePath(QStringLiteral("%1x%1/apps/nimbo-desktop.png").arg(size));
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path));
        QCOMPARE(icon.size(), QSize(size, size));
        // A rounded tile: see-through in the corner, solid in the middle.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }

    QXmlStreamReader svg(testing::ReadFileBytes(dir.filePath("scalable/apps/nimbo-desktop.svg")));
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name(), QLatin1String("svg"));
    // The SVG's first element must be the root svg with a 256-unit viewBox. The loop then reads
    // the rest to its end, so a parse error shows up in hasError().
    QCOMPARE(svg.attributes().value("viewBox"), QLatin1String("0 0 256 256"));
    int shapes = 0;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("path")) {
            QVERIFY(svg.attributes().value("d").startsWith(QLatin1String("M ")));
            ++shapes;
        }
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(shapes, 4);  // the tile's clip outline, the tile, the cloud's shadow, the cloud
}

void TestIconTheme::namesFileItCannotWrite()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file where the 16x16 folder belongs stops the writer from creating "16x16/apps". The
    // error must then name the PNG it could not write there.
    testing::WriteFileBytes(dir.filePath("16x16"), "a file where a folder belongs");
    QString error;
    QVERIFY(!WriteIconTheme(dir.path(), error));
    QVERIFY2(error.contains(dir.filePath("16x16/apps/nimbo-desktop.png")), qPrintable(error));
}

QTEST_MAIN(TestIconTheme)
#include "tst_icon_theme.moc"
