/*
 * Checks that text colours stay readable over the shipped skin pictures, using the WCAG relative
 * luminance and contrast ratio. For each row, the picture is loaded at 1x and @2x from the skin
 * folder under NIMBO_TEST_APP_DIR. The text area is scaled to that picture's pixels, and the
 * lowest contrast found there must be at least 4.5:1. A failure names the picture and the worst
 * pixel. No widgets are involved, hence the GUI-less main.
 */
#include <QImage>
#include <QTest>

#include <cmath>

// Text drawn on the shipped skin pictures must stay readable: at least 4.5:1 against every pixel of the
// picture under it, in the pictures for 100 % and for 200 %.
namespace {

double Channel(int value)
{
    const double c = value / 255.0;
    // Converts an sRGB channel of 0 to 255 into linear light; values at or below 0.04045 use the
    // linear segment of the curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb rgb)
{
    return 0.2126 * Channel(qRed(rgb)) + 0.7152 * Channel(qGreen(rgb)) + 0.0722 * Channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The ratio runs from 1 for equal colours to 21 for white against black, (1 + 0.05) / (0 +
    // 0.05). The 0.05 keeps black from dividing by zero.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

}  // namespace

class TestSkinContrast final : public QObject {
    Q_OBJECT

private slots:
    void textIsReadable_data();
    void textIsReadable();
};

void TestSkinContrast::textIsReadable_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("area");  // where the text lies, in the picture's logical pixels
    QTest::addColumn<QColor>("text");
    QTest::newRow("version on the main window's bottom bar")
        << "main_bottom" << QRect(14, 1, 400, 27) << QColor(Qt::white);
    QTest::newRow("update link on the bottom bar")
        << "main_bottom" << QRect(792 - 14 - 64, 4, 64, 21) << QColor(0xff, 0xe6, 0x8c);
    QTest::newRow("dialog title on the title bar")
        << "dlg_title_bg" << QRect(0, 0, 8, 29) << QColor(37, 59, 89);
    // The button picture holds three frames 88 pixels apart. Each row checks one frame's caption
    // area, which starts 6 pixels into the frame.
    for (int frame = 0; frame < 3; ++frame) {
        QTest::addRow("dialog button caption, frame %d", frame)
            << "dlg_enter" << QRect(88 * frame + 6, 5, 76, 14) << QColor(37, 59, 89);
    }
}

void TestSkinContrast::textIsReadable()
{
    QFETCH(QString, picture);
    QFETCH(QRect, area);
    QFETCH(QColor, text);
    const QString folder = qEnvironmentVariable("NIMBO_TEST_APP_DIR") + QStringLiteral("/skin/");
    for (const auto& [suffix, scale] :
         {std::pair{QStringLiteral(".png"), 1}, std::pair{QStringLiteral("@2x.png"), 2}}) {
        const QImage image(folder + picture + suffix);
        QVERIFY2(!image.isNull(), qPrintable("missing " + picture + suffix));
        // Example at @2x: QRect(14, 1, 400, 27) becomes (28, 2, 800, 54).
        const QRect pixels(area.topLeft() * scale, area.size() * scale);
        // 100 is above any possible ratio (at most 21), so the first pixel always sets worst.
        double worst = 100;
        QPoint where;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const double contrast = Contrast(image.pixel(x, y), text.rgb());
                if (contrast < worst) {
                    worst = contrast;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst >= 4.5, qPrintable(QString("%1%2: %3:1 at %4,%5")
                                              .arg(picture, suffix)
                                              .arg(worst, 0, 'f', 2)
                                              .arg(where.x())
                                              .arg(where.y())));
    }
}

QTEST_GUILESS_MAIN(TestSkinContrast)
#include "test_skin_contrast.moc"
