#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include "app/dialogs/LinkLabel.h"
#include "app/dialogs/UnitAbout.h"
#include "app/dialogs/UnitTemp.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "support/IsolatedApp.h"
#include "widgets/SkinButton.h"

namespace {

// A dialog of the template, with the strips and title art a test gives it.
class SampleDialog final : public TFrmTemp {
public:
    explicit SampleDialog(QWidget* parent = nullptr) : TFrmTemp(parent)
    {
        Label1->setText("Nimbo桌面-样例");
        resize(420, 260);
    }
};

QPixmap Strip(int width, int height)
{
    QPixmap strip(width, height);
    strip.fill(QColor(10, 120, 200));
    return strip;
}

void PressAccessibly(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace

class TestDialogTemplate final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void frameParts();
    void dragHandlesMoveTheWindow_data();
    void dragHandlesMoveTheWindow();
    void otherPartsDoNotDrag();
    void closers_data();
    void closers();
    void initButtonsSizesFromTheStrips();
    void initButtonsRunsAtEveryShow();
    void drawnStandInsWithoutSkin();
    void magentaIsSeeThrough();
    void closeButtonLiesAboveTheTitleArt();
    void aboutShowsVersionAndLink_data();
    void aboutShowsVersionAndLink();
    void aboutLinkOpensPortal_data();
    void aboutLinkOpensPortal();

private:
    std::unique_ptr<testing::IsolatedApp> app_;
};

void TestDialogTemplate::init()
{
    app_ = std::make_unique<testing::IsolatedApp>();  // no skin folder: every picture is missing
    QVERIFY(app_->isValid());
}

void TestDialogTemplate::cleanup()
{
    app_.reset();
}

void TestDialogTemplate::frameParts()
{
    SampleDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-样例"));
    QCOMPARE(dialog.PnlTop->geometry(), QRect(0, 0, 420, 31));
    QCOMPARE(dialog.Panel2->geometry(), QRect(0, 260 - 40, 420, 40));
    QCOMPARE(dialog.Panel3->geometry(), QRect(0, 31, 1, 260 - 71));
    QCOMPARE(dialog.Panel4->geometry(), QRect(419, 31, 1, 260 - 71));
    QCOMPARE(dialog.PnlMain->geometry(), QRect(1, 31, 418, 260 - 71));
    QCOMPARE(dialog.Label1->pos(), QPoint(36, 10));
    QVERIFY(dialog.Label1->font().bold());
    QCOMPARE(dialog.Panel1->geometry().right(), 419);
    // The bottom buttons sit inside the bar, BtnInit at the left, BtnOk left of BtnCancel at the right,
    // without touching each other or the border.
    const QRect bar = dialog.Panel2->rect().adjusted(2, 2, -2, -2);
    for (SkinButton* button : {dialog.BtnInit, dialog.BtnOk, dialog.BtnCancel})
        QVERIFY2(bar.contains(button->geometry()), qPrintable(button->objectName()));
    QCOMPARE(dialog.BtnInit->x(), 12);
    QVERIFY(dialog.BtnOk->geometry().right() < dialog.BtnCancel->x());
    QVERIFY(dialog.BtnCancel->geometry().right() > 420 - 30);
    // Sides, bottom and main area are drawn in their colours.
    const QImage drawn = dialog.grab().toImage();
    QCOMPARE(QColor(drawn.pixel(0, 100)), QColor(Qt::black));
    QCOMPARE(QColor(drawn.pixel(419, 100)), QColor(Qt::black));
    QCOMPARE(QColor(drawn.pixel(200, 100)), QColor(233, 238, 242));
}

void TestDialogTemplate::dragHandlesMoveTheWindow_data()
{
    QTest::addColumn<QString>("handle");
    QTest::newRow("title art") << "Image1";
    QTest::newRow("title texture") << "RzBackground2";
    QTest::newRow("title text") << "Label1";
}

void TestDialogTemplate::dragHandlesMoveTheWindow()
{
    QFETCH(QString, handle);
    SampleDialog dialog;
    dialog.resize(689, 479);  // wider than the title art, so the texture shows beside it
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* widget = dialog.findChild<QWidget*>(handle);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    const QPoint start = dialog.pos();
    // Grab at a point that belongs to the handle itself (not covered by a sibling).
    const QPoint grab = handle == "RzBackground2" ? QPoint(widget->width() - 5, 5) : QPoint(3, 3);
    QCOMPARE(dialog.PnlTop->childAt(widget->mapTo(dialog.PnlTop, grab)), widget);
    QTest::mousePress(widget, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(40, 25)),
                     QPointF(widget->mapToGlobal(grab + QPoint(40, 25))), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &move);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, grab + QPoint(40, 25));
    QCOMPARE(dialog.pos(), start + QPoint(40, 25));
}

void TestDialogTemplate::otherPartsDoNotDrag()
{
    SampleDialog dialog;
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    QTest::mousePress(dialog.PnlMain, Qt::LeftButton, {}, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 60), QPointF(dialog.PnlMain->mapToGlobal(QPoint(60, 60))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(dialog.PnlMain, &move);
    QTest::mouseRelease(dialog.PnlMain, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(dialog.pos(), start);
}

void TestDialogTemplate::closers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accessible");  // pressed through assistive technology instead of the mouse
    QTest::newRow("close button") << "BtnClose" << false;
    QTest::newRow("close button, assistive") << "BtnClose" << true;
    QTest::newRow("取消") << "BtnCancel" << false;
    QTest::newRow("取消, assistive") << "BtnCancel" << true;
}

void TestDialogTemplate::closers()
{
    QFETCH(QString, button);
    QFETCH(bool, accessible);
    SampleDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* target = dialog.findChild<SkinButton*>(button);
    QVERIFY(target);
    if (accessible)
        PressAccessibly(target);
    else
        QTest::mouseClick(target, Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestDialogTemplate::initButtonsSizesFromTheStrips()
{
    SampleDialog dialog;
    dialog.ImgClose = Strip(135, 18);
    dialog.ImgEnter = Strip(264, 24);
    dialog.show();
    QCOMPARE(dialog.BtnClose->size(), QSize(45, 18));
    for (SkinButton* button : {dialog.BtnInit, dialog.BtnOk, dialog.BtnCancel}) {
        QCOMPARE(button->size(), QSize(88, 24));
        QCOMPARE(button->transparentColor(), QColor(128, 128, 0));
        QVERIFY(!button->hotPicture().isNull());
        QVERIFY(!button->downPicture().isNull());
    }
    QCOMPARE(dialog.BtnClose->transparentColor(), QColor(Qt::white));
    // The close button stays in the title bar's right end.
    QVERIFY(dialog.Panel1->rect().contains(dialog.BtnClose->geometry()));
}

void TestDialogTemplate::closeButtonLiesAboveTheTitleArt()
{
    // With the shipped skin the title art is wider than a small dialog; the close button must stay visible
    // and reachable at the bar's right end.
    SetAppPathOverride(qEnvironmentVariable("NIMBO_TEST_APP_DIR"));
    SampleDialog dialog;
    dialog.resize(381, 174);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.Image1->width() > dialog.width() - dialog.Panel1->width());  // the case that matters
    const QPoint centre = dialog.BtnClose->mapTo(&dialog, dialog.BtnClose->rect().center());
    QCOMPARE(dialog.childAt(centre), static_cast<QWidget*>(dialog.BtnClose));
}

void TestDialogTemplate::initButtonsRunsAtEveryShow()
{
    SampleDialog dialog;
    dialog.show();
    dialog.hide();
    dialog.ImgEnter = Strip(150, 30);
    dialog.show();
    QCOMPARE(dialog.BtnOk->size(), QSize(50, 30));
    // Re-laid out with the new size: still inside the bar.
    QVERIFY(dialog.Panel2->rect().contains(dialog.BtnCancel->geometry()));
}

void TestDialogTemplate::drawnStandInsWithoutSkin()
{
    // Without the skin folder the strips are drawn, at the sizes of the real pictures.
    SampleDialog dialog;
    QCOMPARE(dialog.ImgEnter.size(), QSize(264, 24));
    QCOMPARE(dialog.ImgClose.size(), QSize(135, 18));
    dialog.show();
    QCOMPARE(dialog.BtnOk->size(), QSize(88, 24));
    // The stand-in's corner is olive, so it is left out and the bar shows through.
    const QImage drawn = dialog.grab().toImage();
    const QPoint corner = dialog.BtnOk->mapTo(&dialog, QPoint(0, 0));
    QVERIFY(QColor(drawn.pixel(corner)) != QColor(128, 128, 0));
    QVERIFY(QColor(drawn.pixel(corner + QPoint(44, 12))) !=
            QColor(dialog.Panel2->grab().toImage().pixel(5, 5)));
}

void TestDialogTemplate::magentaIsSeeThrough()
{
    // The outline comes from the skin's title art: its magenta corner is left out of the window.
    QVERIFY(QDir(app_->folder()).mkpath("skin"));
    QImage art(475, 31, QImage::Format_RGB32);
    art.fill(QColor(200, 220, 240));
    QPainter(&art).fillRect(0, 0, 4, 4, QColor(255, 0, 255));  // a rounded corner's outside
    QVERIFY(art.save(app_->path("skin/dlg_title.png")));
    SampleDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRegion mask = dialog.mask();
    QVERIFY(!mask.isEmpty());
    QVERIFY(!mask.contains(QPoint(1, 1)));
    QVERIFY(mask.contains(QPoint(6, 6)));
    QVERIFY(mask.contains(QPoint(200, 150)));
    // On screen the corner holds no magenta either: the title art is drawn with the key cut out.
    QVERIFY(QColor(dialog.grab().toImage().pixel(1, 1)) != QColor(255, 0, 255));
}

void TestDialogTemplate::aboutShowsVersionAndLink_data()
{
    QTest::addColumn<QString>("version");  // empty: no [Update] Ver
    QTest::newRow("regular start") << "V1.0.0.0";
    QTest::newRow("no version") << "";
}

void TestDialogTemplate::aboutShowsVersionAndLink()
{
    QFETCH(QString, version);
    app_->setEnv("NIMBO_PORTAL_URL", "http://portal.test/");
    TFrmAbout about(version);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.size(), QSize(395, 204));
    QCOMPARE(about.windowTitle(), QString("Nimbo桌面-关于我们"));
    QCOMPARE(about.LblVersion->text(), version);
    QCOMPARE(about.LblUrl->text(), QString("http://portal.test/"));
    QCOMPARE(about.Label2->text(), QString("Nimbo桌面"));
    QCOMPARE(about.Label2->pos() + QPoint(1, 1), about.Label3->pos());
    QVERIFY(!about.BtnOk->isVisible());
    QVERIFY(!about.BtnInit->isVisible());
    QCOMPARE(about.BtnCancel->text(), QString("关闭"));
    QCOMPARE(about.ImgIco->geometry(), QRect(25, 15, 49, 41));
    // Every text fits in the main area.
    for (QWidget* part : about.PnlMain->findChildren<QWidget*>()) {
        const QRect inMain(part->mapTo(about.PnlMain, QPoint()), part->sizeHint().expandedTo(part->size()));
        QVERIFY2(about.PnlMain->rect().contains(inMain), qPrintable(part->objectName()));
    }
    QTest::mouseClick(about.BtnCancel, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestDialogTemplate::aboutLinkOpensPortal_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("keyboard") << "keyboard";
    QTest::newRow("assistive") << "assistive";
}

void TestDialogTemplate::aboutLinkOpensPortal()
{
    QFETCH(QString, how);
    app_->setEnv("NIMBO_PORTAL_URL", "http://portal.test/");
    TFrmAbout about(QStringLiteral("V1.0.0.0"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (how == "mouse") {
        QTest::mouseClick(about.LblUrl, Qt::LeftButton);
    } else if (how == "keyboard") {
        about.LblUrl->setFocus();
        QTest::keyClick(about.LblUrl, Qt::Key_Return);
    } else {
        PressAccessibly(about.LblUrl);
    }
    QTRY_COMPARE(app_->opened, QStringList{"http://portal.test/"});
    QVERIFY(about.isVisible());
}

QTEST_MAIN(TestDialogTemplate)
#include "test_dialog_template.moc"
