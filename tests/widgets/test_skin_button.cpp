/*
 * Tests SkinButton and LoadButtonBitmaps: cutting a strip into up, hot and down slices, drawing
 * the picture of each state with the transparent colour left out, exclusive selection groups, the
 * accessibility interface, keyboard clicks and the focus ring. The helpers build strips whose
 * pixel colours record their source column, and solid pictures. Rendered draws a button over a
 * background fill, so any pixel the button leaves undrawn shows the background colour. Each test
 * builds its own buttons, mostly as children of a local window that deletes them.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "widgets/ButtonBitmaps.h"
#include "widgets/SkinButton.h"

namespace {

// Column x of the strip has the colour (x, 7, 200 - x % 100): every slice pixel tells where it came from.
QRgb ColumnColor(int x)
{
    // Example: column 93 gives (93, 7, 107). Red equals the column for the widths used here, so
    // reading red back tells which strip column a pixel came from.
    return qRgb(x, 7, 200 - x % 100);
}

QPixmap Strip(int width, int height = 12)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Every row of a column has the same colour, so any row can be sampled.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, ColumnColor(x));
    return QPixmap::fromImage(image);
}

QImage Rendered(SkinButton& button, QColor background = Qt::green)
{
    // Only DrawChildren is passed, so the widget's own background is not painted over the fill.
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(background);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QPixmap Solid(const QColor& color, QSize size = QSize(20, 10))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

}  // namespace

class TestSkinButton final : public QObject {
    Q_OBJECT

private slots:
    void cutsThreeSlices_data();
    void cutsThreeSlices();
    void runnerSetsNoDisabledPicture();
    void leavesOtherSettingsAlone();
    void transparentColourIsNotDrawn_data();
    void transparentColourIsNotDrawn();
    void drawsPictureOfState();
    void exclusiveGroups();
    void accessiblePressClicks();
    void accessibleStateTellsTheSelectedTab();
    void accessibleName_data();
    void accessibleName();
    void keyboardClicks_data();
    void keyboardClicks();
    void focusIsVisible_data();
    void focusIsVisible();
};

void TestSkinButton::cutsThreeSlices_data()
{
    QTest::addColumn<int>("width");
    // 135 / 3 gives three slices of 45 columns. At 136 and 137 the first two slices stay at 45,
    // and the last slice takes the remaining 46 or 47 columns.
    QTest::newRow("135: three exact slices") << 135;
    QTest::newRow("136: spare column in the last slice") << 136;
    QTest::newRow("137: two spare columns") << 137;
}

void TestSkinButton::cutsThreeSlices()
{
    QFETCH(int, width);
    SkinButton button;
    LoadButtonBitmaps(Strip(width), &button);
    const QImage up = button.upPicture().toImage();
    const QImage hot = button.hotPicture().toImage();
    const QImage down = button.downPicture().toImage();
    QCOMPARE(up.size(), QSize(45, 12));
    QCOMPARE(hot.size(), QSize(45, 12));
    QCOMPARE(down.size(), QSize(45, 12));
    // The button takes the slice size, 45 x 12.
    QCOMPARE(button.size(), QSize(45, 12));
    // By default the disabled picture is the down slice.
    QCOMPARE(button.disabledPicture().toImage(), down);
    for (int x = 0; x < 45; ++x) {
        QCOMPARE(QColor(up.pixel(x, 5)), QColor(ColumnColor(x)));
        // The hot slice starts at strip column 45.
        QCOMPARE(QColor(hot.pixel(x, 5)), QColor(ColumnColor(45 + x)));
    }
    // The last slice spans columns 90 to the strip's end, scaled into 45 columns.
    QCOMPARE(QColor(down.pixel(0, 5)), QColor(ColumnColor(90)));
    // The last output column samples the strip's last column, for example 136 when the width is
    // 137.
    QCOMPARE(QColor(down.pixel(44, 5)), QColor(ColumnColor(width - 1)));
    if (width == 135) {
        for (int x = 0; x < 45; ++x)
            QCOMPARE(QColor(down.pixel(x, 5)), QColor(ColumnColor(90 + x)));
    } else {
        for (int x = 0; x < 45; ++x) {
            // Red gives the source column. After scaling, each output column must come from column
            // 90 + x or later, and from inside the strip.
            const int source = QColor(down.pixel(x, 5)).red();
            QVERIFY(source >= 90 + x && source < width);
        }
    }
}

void TestSkinButton::runnerSetsNoDisabledPicture()
{
    SkinButton button;
    const QPixmap earlier = Solid(Qt::gray, QSize(45, 12));
    button.setDisabledPicture(earlier);
    // DisabledPicture::None leaves the disabled picture that was set earlier untouched.
    LoadButtonBitmaps(Strip(135), &button, DisabledPicture::None);
    QVERIFY(!button.downPicture().isNull());
    QCOMPARE(button.disabledPicture().toImage(), earlier.toImage());
}

void TestSkinButton::leavesOtherSettingsAlone()
{
    SkinButton button;
    // These are set before loading, so the test can show that loading overwrites none of them.
    button.setTransparentColor(QColor(128, 128, 0));
    button.setCaption(QStringLiteral("确定"));
    button.setFontColor(Qt::white);
    LoadButtonBitmaps(Strip(135), &button);
    QCOMPARE(button.transparentColor(), QColor(128, 128, 0));
    QCOMPARE(button.text(), QStringLiteral("确定"));
    QCOMPARE(button.fontColor(), QColor(Qt::white));
}

void TestSkinButton::transparentColourIsNotDrawn_data()
{
    QTest::addColumn<QColor>("key");
    QTest::newRow("magenta") << QColor(255, 0, 255);
    QTest::newRow("olive") << QColor(128, 128, 0);
}

void TestSkinButton::transparentColourIsNotDrawn()
{
    QFETCH(QColor, key);
    // RGB32 has no alpha, so only the colour key can make pixels see-through.
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int x = 0; x < 30; ++x)
        picture.setPixel(x, 0, key.rgb());  // the top row is see-through
    SkinButton button;
    button.setTransparentColor(key);
    button.setUpPicture(QPixmap::fromImage(picture));
    const QImage drawn = Rendered(button);
    // (3, 0) lies in the key row and shows the green background; (3, 5) keeps the picture's blue.
    QCOMPARE(QColor(drawn.pixel(3, 0)), QColor(Qt::green));
    QCOMPARE(QColor(drawn.pixel(3, 5)), QColor(Qt::blue));

    // Without a transparent colour every pixel is drawn.
    button.setTransparentColor(QColor());
    QCOMPARE(QColor(Rendered(button).pixel(3, 0)), key);
}

void TestSkinButton::drawsPictureOfState()
{
    QWidget window;
    auto* button = new SkinButton(&window);
    button->setUpPicture(Solid(Qt::red));
    button->setDownPicture(Solid(Qt::blue));
    button->setDisabledPicture(Solid(Qt::gray));
    QCOMPARE(QColor(Rendered(*button).pixel(5, 5)), QColor(Qt::red));
    // A selected button draws its down picture.
    button->setSelected(true);
    QCOMPARE(QColor(Rendered(*button).pixel(5, 5)), QColor(Qt::blue));
    // The button is still selected, but the disabled picture wins.
    button->setEnabled(false);
    QCOMPARE(QColor(Rendered(*button).pixel(5, 5)), QColor(Qt::gray));
    // Without a disabled picture the normal one is drawn faded: visibly off, never the full colour.
    auto* plain = new SkinButton(&window);
    plain->setUpPicture(Solid(Qt::red));
    plain->setEnabled(false);
    // Rendered over white, a faded red still has more red than green. The first check shows it is
    // not the full red.
    const QColor faded = QColor(Rendered(*plain, Qt::white).pixel(5, 5));
    QVERIFY2(faded != QColor(Qt::red) && faded.red() > faded.green(), qPrintable(faded.name()));
}

void TestSkinButton::exclusiveGroups()
{
    QWidget window, otherWindow;
    // Group 0 means no group; any other index ties buttons into an exclusive group.
    auto make = [](QWidget* parent, int group) {
        auto* button = new SkinButton(parent);
        button->setUpPicture(Solid(Qt::red));
        button->setGroupIndex(group);
        return button;
    };
    QWidget* bar = new QWidget(&window);  // group members need not be siblings
    SkinButton* tab1 = make(&window, 1);
    SkinButton* tab2 = make(bar, 1);
    SkinButton* tab3 = make(&window, 1);
    SkinButton* other = make(&window, 2);
    SkinButton* plain = make(&window, 0);
    SkinButton* elsewhere = make(&otherWindow, 1);
    // The spy counts both of tab2's clicks, including the click on a tab that is already down.
    QSignalSpy clicks(tab2, &QAbstractButton::clicked);

    // Groups are per window: elsewhere shares group 1 but sits in another window, and other
    // belongs to group 2, so tab1's click releases neither.
    other->click();
    elsewhere->click();
    tab1->click();
    QVERIFY(tab1->isSelected() && other->isSelected() && elsewhere->isSelected());
    tab2->click();
    QVERIFY(!tab1->isSelected() && tab2->isSelected() && !tab3->isSelected());
    QVERIFY(other->isSelected());      // another group
    QVERIFY(elsewhere->isSelected());  // another window
    tab2->click();                     // clicking the one that is down keeps it down
    QVERIFY(tab2->isSelected());
    QCOMPARE(clicks.size(), 2);
    // Selecting from code follows the same group rule as a click.
    tab3->setSelected(true);  // selecting from code releases the others as well
    QVERIFY(!tab2->isSelected() && tab3->isSelected());
    plain->click();  // group 0 never stays down
    QVERIFY(!plain->isSelected() && tab3->isSelected());
    // Selection is held by SkinButton itself; Qt's checkable state stays off.
    QVERIFY(!tab1->isCheckable());
}

void TestSkinButton::accessiblePressClicks()
{
    QWidget window;
    auto* button = new SkinButton(&window);
    button->setUpPicture(Solid(Qt::red));
    button->setCaption(QStringLiteral("网站导航"));
    button->setGroupIndex(1);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::Button);
    QAccessibleActionInterface* actions = access->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press is queued. The spy still reads 0 right after doAction, and QTRY waits for the
    // event loop to deliver the click.
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 0);  // the tool's call returns before the click runs
    QTRY_COMPARE(clicks.size(), 1);
    // Because the button is in group 1, the accessible press selects it just as a mouse click
    // would.
    QVERIFY(button->isSelected());
}

void TestSkinButton::accessibleStateTellsTheSelectedTab()
{
    // A screen reader learns which tab of a group is down; a button of no group is never "checked".
    QWidget window;
    auto* tab1 = new SkinButton(&window);
    auto* tab2 = new SkinButton(&window);
    auto* plain = new SkinButton(&window);
    tab1->setGroupIndex(1);
    tab2->setGroupIndex(1);
    // The interface is queried again on each call, so every check sees the current state.
    const auto state = [](SkinButton* b) { return QAccessible::queryAccessibleInterface(b)->state(); };
    tab1->click();
    QVERIFY(state(tab1).checkable && state(tab1).checked);
    QVERIFY(state(tab2).checkable && !state(tab2).checked);
    tab2->click();
    QVERIFY(!state(tab1).checked && state(tab2).checked);
    plain->click();
    QVERIFY(!state(plain).checkable && !state(plain).checked);
    QVERIFY(!tab2->isCheckable());  // for Qt the button stays a plain push button
    tab2->setEnabled(false);
    QVERIFY(state(tab2).disabled);
    // A disabled button offers no actions to assistive tools.
    QVERIFY(QAccessible::queryAccessibleInterface(tab2)->actionInterface()->actionNames().isEmpty());
}

void TestSkinButton::accessibleName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("name");
    // Across the rows, a non-empty caption gives the name, and the hint is used only when the
    // caption is empty.
    QTest::newRow("caption") << "网站导航"
                             << ""
                             << "网站导航";
    QTest::newRow("caption before hint") << "确定"
                                         << "保存设置"
                                         << "确定";
    QTest::newRow("hint of a picture button") << ""
                                              << "关闭"
                                              << "关闭";
}

void TestSkinButton::accessibleName()
{
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QString, name);
    QWidget window;
    auto* button = new SkinButton(&window);
    button->setHint(hint);
    button->setCaption(caption);
    QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), name);

    // A caption set with setText after the hint is caught up with when the button is shown.
    auto* late = new SkinButton(&window);
    late->setHint(hint);
    late->setText(caption);
    window.show();
    QCOMPARE(QAccessible::queryAccessibleInterface(late)->text(QAccessible::Name), name);
}

void TestSkinButton::keyboardClicks_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void TestSkinButton::keyboardClicks()
{
    QFETCH(int, key);
    QWidget window;
    auto* button = new SkinButton(&window);
    button->setUpPicture(Solid(Qt::red));
    // Tab focus lets keyboard users reach the button.
    QVERIFY(button->focusPolicy() & Qt::TabFocus);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    window.show();
    // The key event reaches the button only when it has focus. keyClick sends a press and a
    // release.
    button->setFocus();
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicks.size(), 1);
}

void TestSkinButton::focusIsVisible_data()
{
    // Faces the ring must stand out on: the light dialogs and the dark teal header.
    QTest::addColumn<QColor>("face");
    QTest::newRow("light face") << QColor(240, 246, 250);
    QTest::newRow("dark face") << QColor(10, 110, 140);
}

void TestSkinButton::focusIsVisible()
{
    QFETCH(QColor, face);
    QWidget window;
    auto* first = new SkinButton(&window);  // takes the focus when the window opens
    first->setUpPicture(Solid(face, QSize(100, 34)));
    auto* button = new SkinButton(&window);
    button->setUpPicture(Solid(face, QSize(100, 34)));
    button->move(0, 40);
    // Drawn before the window is shown and before any focus: this is the baseline without a ring.
    const QImage plain = Rendered(*button);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Compares grey levels in rows 1 to 3 across the full 100-pixel width and returns the largest
    // difference on the 0 to 255 scale. It returns 0 when nothing changed.
    const auto strongestChange = [&plain](const QImage& drawn) {
        // Along the top edge the ring differs clearly from the face (not a faint dotted line).
        int strongest = 0;
        for (int x = 0; x < 100; ++x) {
            for (int y : {1, 2, 3})
                strongest = qMax(strongest, qAbs(qGray(plain.pixel(x, y)) - qGray(drawn.pixel(x, y))));
        }
        return strongest;
    };
    QVERIFY(first->hasFocus());
    // Focus that came from opening the window counts as not moved by anyone, so no ring is drawn.
    QCOMPARE(strongestChange(Rendered(*first)), 0);  // focus nobody moved shows no ring

    // Tab moves focus by keyboard, so the ring must differ from the face by at least 100 grey
    // levels.
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    const int tabbed = strongestChange(Rendered(*button));
    QVERIFY2(tabbed >= 100, qPrintable(QString("largest change %1").arg(tabbed)));

    // A key pressed on the first button shows where the keyboard is.
    first->setFocus(Qt::MouseFocusReason);
    QCOMPARE(strongestChange(Rendered(*first)), 0);
    QTest::keyClick(first, Qt::Key_Shift);
    QVERIFY(strongestChange(Rendered(*first)) >= 100);
}

QTEST_MAIN(TestSkinButton)
#include "test_skin_button.moc"
