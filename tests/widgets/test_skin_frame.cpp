/*
 * Tests the skin-frame helpers: CutColorKey and OpaqueRegion, which remove a colour key;
 * LoadButtonBitmaps on double-density strips; FitInside and ReachablePosition, which place
 * windows; SkinFrame layout with the shipped skin; and WindowOutline in smooth and mask modes.
 * frameShowsNoKey points the application path at NIMBO_TEST_APP_DIR through SetAppPathOverride to
 * load the real skin, and resets it after rendering. StairShape gives a window shape with a
 * stepped corner, so the outline tests can inspect pixels beside the cut.
 */
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <cstdlib>

#include "core/settings/AppPath.h"
#include "widgets/ButtonBitmaps.h"
#include "widgets/ColorKey.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/SkinButton.h"
#include "widgets/SkinFrame.h"
#include "widgets/WindowOutline.h"

namespace {

const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Olive = qRgb(128, 128, 0);

// A key or anything a scaled key turns into: close to a key, or a pink mix of magenta.
bool CarriesKey(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // Example: (240, 120, 240) counts as pink, because red and blue are both at least 160, they
    // are equal, and 120 + 80 = 200 is at most 240. (220, 30, 30) fails because blue is below 160.
    const bool pink = r >= 160 && b >= 160 && std::abs(r - b) <= 60 && g + 80 <= qMin(r, b);
    return NearKey(pixel, Magenta) || NearKey(pixel, Olive) || pink;
}

// A 5 x 3 picture: key in the left column, `edge` in the next, blue elsewhere.
QImage EdgePicture(QRgb key, QRgb edge)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 3; ++y) {
        image.setPixel(0, y, key);
        image.setPixel(1, y, edge);
    }
    return image;
}

}  // namespace

class TestSkinFrame final : public QObject {
    Q_OBJECT

private slots:
    void cutsTheKey_data();
    void cutsTheKey();
    void cutKeepsThePixelRatio();
    void outlineOfALargerPicture();
    void largerStripIsCutAtItsOwnPixels();
    void fitsInside_data();
    void fitsInside();
    void reachablePosition_data();
    void reachablePosition();
    void frameShowsNoKey_data();
    void frameShowsNoKey();
    void bottomRowsSkipHiddenButtons();
    void coverageSoftensTheEdge();
    void smoothOutlineFadesTheCorners();
    void maskOutlineCutsTheCorners();
};

void TestSkinFrame::cutsTheKey_data()
{
    QTest::addColumn<QRgb>("key");
    QTest::addColumn<QRgb>("edge");
    QTest::addColumn<bool>("blended");
    QTest::addColumn<bool>("edgeStays");
    // Crisp keeps the edge column even when it is pinkish. Blended also removes rim pixels mixed
    // from the key, but keeps rims whose colour is not such a mix.
    QTest::newRow("crisp picture keeps every drawn pixel") << Magenta << qRgb(240, 120, 240) << false << true;
    QTest::newRow("magenta mixed into an icon's rim goes") << Magenta << qRgb(240, 120, 240) << true << false;
    QTest::newRow("olive mixed into an icon's rim goes") << Olive << qRgb(130, 124, 40) << true << false;
    QTest::newRow("a red rim is the icon's own") << Magenta << qRgb(220, 30, 30) << true << true;
    QTest::newRow("a yellow rim beside olive is the icon's own")
        << Olive << qRgb(250, 230, 40) << true << true;
}

void TestSkinFrame::cutsTheKey()
{
    QFETCH(QRgb, key);
    QFETCH(QRgb, edge);
    QFETCH(bool, blended);
    QFETCH(bool, edgeStays);
    const QImage cut =
        CutColorKey(EdgePicture(key, edge), QColor(key), blended ? KeyEdges::Blended : KeyEdges::Crisp)
            .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y) {
        // In every row the key column is cleared and column 3 stays unchanged blue.
        QCOMPARE(qAlpha(cut.pixel(0, y)), 0);
        QCOMPARE(qAlpha(cut.pixel(1, y)), edgeStays ? 255 : 0);
        QCOMPARE(cut.pixel(3, y), qRgb(0, 0, 255));
    }
    if (edgeStays)
        QCOMPARE(cut.pixel(1, 1), edge);
}

void TestSkinFrame::cutKeepsThePixelRatio()
{
    QImage image = EdgePicture(Magenta, Magenta);
    image.setDevicePixelRatio(2);
    QCOMPARE(CutColorKey(image, QColor(Magenta)).devicePixelRatio(), 2.0);
    // Without a key nothing changes.
    QCOMPARE(CutColorKey(image, QColor()).pixel(0, 0), Magenta);
}

void TestSkinFrame::outlineOfALargerPicture()
{
    // A picture drawn at twice the size gives the outline of its logical size.
    QImage large(40, 20, QImage::Format_RGB32);
    large.fill(Qt::blue);
    // An 8 x 8 key square in device pixels is 4 x 4 logical pixels at ratio 2.
    QPainter(&large).fillRect(0, 0, 8, 8, QColor(Magenta));
    QPixmap picture = QPixmap::fromImage(large);
    picture.setDevicePixelRatio(2);
    const QRegion outline = OpaqueRegion(picture, QColor(Magenta));
    // 40 x 20 device pixels at ratio 2 give a 20 x 10 outline. (3, 3) lies inside the key square
    // and (4, 4) is the first logical pixel past it.
    QCOMPARE(outline.boundingRect(), QRect(0, 0, 20, 10));
    QVERIFY(!outline.contains(QPoint(3, 3)));
    QVERIFY(outline.contains(QPoint(4, 4)));
    QVERIFY(outline.contains(QPoint(19, 9)));
}

void TestSkinFrame::largerStripIsCutAtItsOwnPixels()
{
    // A 135 x 12 strip drawn at twice the size: three frames of 45 x 12, each 90 x 24 pixels.
    QImage image(270, 24, QImage::Format_RGB32);
    for (int x = 0; x < 270; ++x)
        for (int y = 0; y < 24; ++y)
            image.setPixel(x, y, qRgb(x / 90 * 100, 0, 0));
    QPixmap strip = QPixmap::fromImage(image);
    strip.setDevicePixelRatio(2);
    SkinButton button;
    LoadButtonBitmaps(strip, &button);
    QCOMPARE(button.size(), QSize(45, 12));
    // 90 x 24 device pixels at ratio 2 are 45 x 12 logical pixels; the button's size is logical.
    QCOMPARE(button.upPicture().size(), QSize(90, 24));
    QCOMPARE(button.upPicture().devicePixelRatio(), 2.0);
    // Column 89 is the last column of the up slice and hot begins at red 100, so no column spills
    // into a neighbouring slice.
    QCOMPARE(qRed(button.upPicture().toImage().pixel(89, 5)), 0);
    QCOMPARE(qRed(button.hotPicture().toImage().pixel(0, 5)), 100);
    QCOMPARE(qRed(button.downPicture().toImage().pixel(89, 5)), 200);
}

void TestSkinFrame::fitsInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("fitted");
    // 1280 / 1.5 is 853.3 and 800 / 1.5 is 533.3.
    const QRect screen(0, 0, 853, 533);  // 1280 x 800 at 150 %
    QTest::addColumn<QRect>("available");
    QTest::newRow("inside stays") << QRect(10, 20, 300, 200) << QRect(10, 20, 300, 200) << screen;
    // 700 + 300 = 1000 passes 853, so the frame moves left to 853 - 300 = 553.
    QTest::newRow("past the right edge") << QRect(700, 20, 300, 200) << QRect(553, 20, 300, 200) << screen;
    QTest::newRow("above the top") << QRect(30, -20, 792, 200) << QRect(30, 0, 792, 200) << screen;
    // The top is pinned to 0 even though the bottom, 573, is still past 533.
    QTest::newRow("taller than the screen keeps its top")
        << QRect(30, -20, 792, 573) << QRect(30, 0, 792, 573) << screen;
    // The bottom, 700 + 200 = 900, passes 800, so y becomes 600; x fits because 1200 + 300 = 1500
    // is within 853 + 1000.
    QTest::newRow("second screen to the right")
        << QRect(1200, 700, 300, 200) << QRect(1200, 600, 300, 200) << QRect(853, 0, 1000, 800);
}

void TestSkinFrame::fitsInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, fitted);
    QFETCH(QRect, available);
    QCOMPARE(FitInside(frame, available), fitted);
}

void TestSkinFrame::reachablePosition_data()
{
    QTest::addColumn<QPoint>("saved");
    QTest::addColumn<QPoint>("placed");
    const QPoint fallback(1080, 100);
    QTest::newRow("on the screen") << QPoint(500, 300) << QPoint(500, 300);
    // A window partly off a screen keeps its saved position; only an unreachable position falls
    // back.
    QTest::newRow("partly off stays as saved") << QPoint(-30, 5) << QPoint(-30, 5);
    QTest::newRow("on the second screen") << QPoint(1500, 200) << QPoint(1500, 200);
    QTest::newRow("on a screen that is gone") << QPoint(3000, 200) << fallback;
    // With a height of 70, the bottom is at -430, above every screen.
    QTest::newRow("far above every screen") << QPoint(100, -500) << fallback;
}

void TestSkinFrame::reachablePosition()
{
    QFETCH(QPoint, saved);
    QFETCH(QPoint, placed);
    // Two screens side by side; the second spans x 1280 to 2303, so x = 3000 lies on neither.
    const QList<QRect> screens{QRect(0, 0, 1280, 800), QRect(1280, 0, 1024, 768)};
    QCOMPARE(ReachablePosition(saved, QSize(100, 70), screens, QPoint(1080, 100)), placed);
}

void TestSkinFrame::frameShowsNoKey_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TestSkinFrame::frameShowsNoKey()
{
    // The shipped skin: title art and corners in magenta, bottom buttons in olive, the close button in white.
    QFETCH(qreal, ratio);
    // Set before the frame is built, so the frame loads the real skin pictures.
    SetAppPathOverride(qEnvironmentVariable("NIMBO_TEST_APP_DIR"));
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto* frame = new SkinFrame(&window);
    SkinButton* refresh = frame->addBottomButton("BtnInit", "刷新");
    SkinButton* quit = frame->addBottomButton("BtnOk", "退出");
    frame->titleText()->setText("样例");
    frame->setBottomRows({refresh}, {quit});
    window.resize(451, 300);
    // Called directly, so buttons are placed and the mask is set without showing the window.
    frame->layout();
    QVERIFY2(!frame->closeStrip().isNull() && !frame->buttonStrip().isNull(), "the shipped skin is missing");

    // Rounded corners: the four outer corner pixels are cut away, the middle is not.
    const QRegion outline = window.mask();
    for (const QPoint corner : {QPoint(0, 0), QPoint(450, 0), QPoint(0, 299), QPoint(450, 299)})
        QVERIFY2(!outline.contains(corner),
                 qPrintable(QString("corner %1,%2").arg(corner.x()).arg(corner.y())));
    QVERIFY(outline.contains(QPoint(225, 150)));

    // Example at 150 %: 451 x 300 becomes 676.5 x 450, and toSize rounds that to 677 x 450. The
    // image ratio makes render draw at that density.
    QImage drawn((QSizeF(window.size()) * ratio).toSize(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::black);
    window.render(&drawn);
    // Reset once the pictures are drawn, so later tests do not see the override.
    SetAppPathOverride(QString());
    int carrying = 0;
    QString first;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Each device pixel is mapped back to logical coordinates. Pixels outside the mask are
            // never seen, so they are not counted.
            if (!outline.contains(QPoint(int(x / ratio), int(y / ratio))) || !CarriesKey(drawn.pixel(x, y)))
                continue;
            // Every key pixel is counted, and the first one is described for the failure message.
            if (carrying++ == 0)
                first = QString("%1,%2 is %3").arg(x).arg(y).arg(QColor(drawn.pixel(x, y)).name());
        }
    }
    QVERIFY2(carrying == 0, qPrintable(QString("%1 key pixels, first at %2").arg(carrying).arg(first)));
}

void TestSkinFrame::bottomRowsSkipHiddenButtons()
{
    QWidget window;
    auto* frame = new SkinFrame(&window);
    SkinButton* left = frame->addBottomButton("A", "甲");
    SkinButton* right = frame->addBottomButton("B", "乙");
    SkinButton* beside = frame->addBottomButton("C", "丙");
    frame->setBottomRows({left}, {right, beside});
    window.resize(500, 200);
    frame->layout();
    // Margins are 12 pixels. geometry().right() is the last pixel column, so the right edge is 500
    // - 12 - 1 = 487.
    QCOMPARE(left->x(), 12);
    QCOMPARE(right->geometry().right(), 500 - 12 - 1);
    // Later buttons in the right row sit to the left of the earlier ones.
    QVERIFY(beside->geometry().right() < right->x());
    right->hide();
    frame->layout();
    // A hidden button takes no place in its row.
    QCOMPARE(beside->geometry().right(), 500 - 12 - 1);  // takes the corner
}

namespace {

// A 40 x 30 window shape with its top-left corner cut as a 6-pixel stair.
QRegion StairShape()
{
    QRegion shape(0, 0, 40, 30);
    // Row i loses its first 6 - i pixels: row 0 loses columns 0 to 5 and row 5 loses column 0. So
    // (6, 0) is the first kept pixel in row 0.
    for (int i = 0; i < 6; ++i)
        shape -= QRegion(0, i, 6 - i, 1);
    return shape;
}

}  // namespace

void TestSkinFrame::coverageSoftensTheEdge()
{
    // Coverage is an alpha image: 0 where cut away, 255 inside, and values in between beside the
    // stair.
    const QImage coverage = WindowOutline::Coverage(StairShape(), QSize(40, 30));
    QCOMPARE(coverage.pixelColor(0, 0).alpha(), 0);      // cut away
    QCOMPARE(coverage.pixelColor(20, 15).alpha(), 255);  // inside
    QCOMPARE(coverage.pixelColor(39, 29).alpha(), 255);  // the window's own straight edge stays whole
    const int edge = coverage.pixelColor(6, 0).alpha();  // first pixel beside the cut
    QVERIFY2(edge > 0 && edge < 255, qPrintable(QString::number(edge)));
}

void TestSkinFrame::smoothOutlineFadesTheCorners()
{
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(40, 30);
    auto* body = new QWidget(&window);
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    body->setPalette(palette);
    body->setGeometry(window.rect());
    auto* outline = new WindowOutline(&window, WindowOutline::Mode::Smooth);
    outline->setShape(StairShape());
    // Smooth mode turns on a translucent background so edge pixels can blend. The mask keeps the
    // hard shape for input.
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(window.mask(), StairShape());  // clicks beside the corner go through
    // A child added afterwards still lies below the cover.
    auto* late = new QWidget(&window);
    late->setGeometry(0, 0, 10, 10);
    late->setAutoFillBackground(true);
    late->setPalette(palette);

    QImage drawn(window.size(), QImage::Format_ARGB32_Premultiplied);
    // Undrawn pixels keep alpha 0, so the alpha values read below come only from the window.
    drawn.fill(Qt::transparent);
    window.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(drawn.pixel(20, 15)), 255);
    const int edge = qAlpha(drawn.pixel(6, 0));
    QVERIFY2(edge > 0 && edge < 255, qPrintable(QString::number(edge)));
}

void TestSkinFrame::maskOutlineCutsTheCorners()
{
    QWidget window;
    window.resize(40, 30);
    auto* outline = new WindowOutline(&window, WindowOutline::Mode::Mask);
    outline->setShape(StairShape());
    QCOMPARE(window.mask(), StairShape());
    // Mask mode uses only the hard mask, with no translucency.
    QVERIFY(!window.testAttribute(Qt::WA_TranslucentBackground));
    outline->setShape(QRegion(window.rect()));
    // A shape equal to the whole rectangle clears the mask.
    QVERIFY(window.mask().isEmpty());  // a plain rectangle needs no mask
}

QTEST_MAIN(TestSkinFrame)
#include "test_skin_frame.moc"
