/*
 * Builds the floating window: a frameless, always-on-top tool window sized to its background
 * picture and cut to that picture's opaque pixels, with five picture buttons placed over it. The
 * constructor builds the parts in a fixed order and then runs FormCreate. The first show runs
 * FormShow once, and the first close emits closing and runs FormClose once. Every close, and
 * CloseAndQuit, ends the application's event loop.
 */
#include "app/shell/UnitShow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include "app/probe/PageWatch.h"
#include "app/shell/MainHotkey.h"
#include "app/shell/QuickLaunch.h"
#include "app/shell/UnitShowBackground.h"
#include "app/shell/UnitShowPictures.h"
#include "app/update/UpdateTimer.h"
#include "core/UnitPublicDefine.h"
#include "platform/Platform.h"
#include "widgets/Guarded.h"
#include "widgets/NimboApplication.h"
#include "widgets/SkinButton.h"
#include "widgets/WindowListing.h"
#include "widgets/WindowOutline.h"

namespace {
// Timer1Timer's period; the constructor only sets it, and nothing here starts the timer.
constexpr int Timer1IntervalMs = 100;
}  // namespace

TFrmShow::TFrmShow(AppModel model, bool startedWithArguments, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      model_(model),
      startedWithArguments_(startedWithArguments)
{
    setObjectName(QStringLiteral("FrmShow"));
    // A tool window: no task bar entry and no place in the window list. Should a desktop list it anyway, it
    // reads as the product; scripts find it by its instance name.
    setWindowTitle(QStringLiteral("Nimbo桌面"));
    setAccessibleName(windowTitle());
    KeepWindowInstanceName(this, QStringLiteral("FrmShow-DeskNimbo"));
    KeepOutOfTaskBar(this);

    CreateComponents();
    CreateMenus();
    CreateTrayIcon();
    // The size follows Image1, which setPicture has just resized to its picture, so this must come
    // after CreateComponents; the shape is then cut from that same picture.
    setFixedSize(Image1->size());
    ApplyWindowShape();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(Timer1IntervalMs);
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TFrmShow::Timer1Timer));
    // These helpers share model_.settings and are children of this window, so they are deleted
    // with it.
    updateTimer_ = new UpdateTimer(model_.settings, this);
    pageWatch_ = new PageWatch(this);
    hotkey_ = new MainHotkey(model_.settings, this);
    connect(hotkey_, &MainHotkey::activated, this, Guarded(this, &TFrmShow::showMainWindow));
    CreateQuickLauncher();

    // FormCreate runs last, once every part it may touch has been built.
    ReportErrors([this] { FormCreate(); });
}

TFrmShow::~TFrmShow() = default;

HotKeyChoice TFrmShow::hotKeyInUse() const
{
    return hotkey_->choice();
}

QWidget* TFrmShow::mainWindow() const
{
    // FrmMain is made only by the first showMainWindow, so callers get null until then.
    return FrmMain ? FrmMain->widget() : nullptr;
}

void TFrmShow::CreateComponents()
{
    Image1 = new ShowBackground(this);
    Image1->setPicture(ShowPicture(QStringLiteral("show_bg")));
    Image1->move(0, 0);
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in Image1's coordinates; passing Image1 lets ShowPopupMenu1 map it to the
    // screen.
    connect(Image1, &QWidget::customContextMenuRequested, this,
            Guarded([this](const QPoint& position) { ShowPopupMenu1(Image1, position); }));

    // Places are fixed window coordinates: three 24 by 24 buttons along the top, a 73 by 17 button
    // under them and an 18 by 10 arrow at the bottom.
    BtnIe = CreatePictureButton(QStringLiteral("BtnIe"), QStringLiteral("网址导航"),
                                QStringLiteral("show_btn_ie"), {12, 9, 24, 24});
    BtnTaobao = CreatePictureButton(QStringLiteral("BtnTaobao"), QStringLiteral("淘宝特卖"),
                                    QStringLiteral("show_btn_taobao"), {37, 9, 24, 24});
    BtnFav = CreatePictureButton(QStringLiteral("BtnFav"), QStringLiteral("收藏网址"),
                                 QStringLiteral("show_btn_fav"), {63, 9, 24, 24});
    BtnDesk = CreatePictureButton(QStringLiteral("BtnDesk"), QStringLiteral("打开Nimbo桌面"),
                                  QStringLiteral("show_btn_desk"), {12, 32, 73, 17});
    BtnArrow = CreatePictureButton(QStringLiteral("BtnArrow"), QStringLiteral("打开Nimbo桌面"),
                                   QStringLiteral("show_btn_arrow"), {39, 50, 18, 10});
    connect(BtnIe, &SkinButton::clicked, this, Guarded(this, &TFrmShow::BtnIeClick));
    connect(BtnTaobao, &SkinButton::clicked, this, Guarded(this, &TFrmShow::BtnTaobaoClick));
    connect(BtnFav, &SkinButton::clicked, this, Guarded(this, &TFrmShow::BtnFavClick));
    connect(BtnDesk, &SkinButton::clicked, this, Guarded(this, &TFrmShow::showMainWindow));
    connect(BtnArrow, &SkinButton::clicked, this, Guarded(this, &TFrmShow::showMainWindow));
    // The arrow has no menu of its own; the other buttons share the background's.
    for (SkinButton* button : {BtnIe, BtnTaobao, BtnFav, BtnDesk}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                Guarded([this, button](const QPoint& position) { ShowPopupMenu1(button, position); }));
    }
    // PreventContextMenu, unlike NoContextMenu, does not pass the request on to the parent, so a
    // right click on the arrow opens nothing.
    BtnArrow->setContextMenuPolicy(Qt::PreventContextMenu);
}

SkinButton* TFrmShow::CreatePictureButton(const QString& name, const QString& hint, const QString& picture,
                                          const QRect& place)
{
    auto* button = new SkinButton(this);
    button->setObjectName(name);
    button->setHint(hint);
    button->setToolTip(hint);
    button->setTransparentColor(ButtonTransparent);
    // The strip holds the normal frame, then the hover frame; pressed shows the hover frame.
    const QPixmap strip = ShowPicture(picture);
    // Cut in the strip's own pixels: a picture drawn at twice the size has twice the frame width.
    const qreal ratio = strip.devicePixelRatio();
    // Example: a 24-pixel place drawn at ratio 2 gives a frameWidth of 48; a 96-pixel strip then
    // holds 2 frames, and a 48-pixel strip holds 1.
    const int frameWidth = qRound(place.width() * ratio);
    // A null strip gives 0 frames, so no pictures are set; any other strip gives at least one
    // frame, even one narrower than frameWidth.
    const int frames = strip.isNull() ? 0 : qMax(1, strip.width() / frameWidth);
    if (frames > 0) {
        QPixmap up = strip.copy(0, 0, frameWidth, strip.height());
        up.setDevicePixelRatio(ratio);
        // With a single frame the hover picture is the normal one.
        QPixmap hot = up;
        if (frames > 1) {
            hot = strip.copy(frameWidth, 0, frameWidth, strip.height());
            hot.setDevicePixelRatio(ratio);
        }
        button->setUpPicture(up);
        button->setHotPicture(hot);
        button->setDownPicture(hot);
        button->setDisabledPicture(up);
    }
    button->setGeometry(place);
    return button;
}

void TFrmShow::ApplyWindowShape()
{
    // Colour-keyed pixels are cut out of the window, so clicks there reach whatever lies below.
    auto* outline = findChild<WindowOutline*>(QString(), Qt::FindDirectChildrenOnly);
    // An outline already among the direct children is reused, so a second call reshapes it instead
    // of adding another.
    if (!outline)
        outline = new WindowOutline(this);
    outline->setShape(Image1->opaqueRegion());
}

void TFrmShow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // shown_ limits FormShow to the first show; showing the window again after a hide skips it.
    if (shown_)
        return;
    shown_ = true;
    ReportErrors([this] { FormShow(); });
}

void TFrmShow::closeEvent(QCloseEvent* event)
{
    // closed_ makes the closing signal and FormClose happen once even if close events repeat; the
    // quit below still runs every time.
    if (!closed_) {
        closed_ = true;
        emit closing();
        ReportErrors([this] { FormClose(); });
    }
    event->accept();
    // Closing the floating window ends the program, however the close was asked for.
    QCoreApplication::quit();
}

void TFrmShow::CloseAndQuit()
{
    // close() leads to closeEvent, which runs the close step and quits; when the window is already
    // closed, only the quit is left to do.
    if (!closed_)
        close();
    QCoreApplication::quit();
}
