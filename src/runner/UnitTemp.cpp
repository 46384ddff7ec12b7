#include "runner/UnitTemp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

#include "core/settings/Conversion.h"
#include "core/tools/ToolsRecord.h"
#include "platform/Platform.h"
#include "runner/RunnerArgument.h"
#include "web/WebProfiles.h"
#include "web/WebView.h"
#include "widgets/ButtonBitmaps.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"
#include "widgets/SkinButton.h"
#include "widgets/WindowListing.h"

namespace {

constexpr int TopHeight = 31;
constexpr int BottomHeight = 40;
constexpr int CloseAreaWidth = 61;
constexpr QSize DesignSize(451, 479);
constexpr QSize CloseSize(40, 24);
constexpr QSize BottomButtonSize(88, 24);
const QString WindowName = QStringLiteral("FrmWebkioskNimbo");
const QString MainWindowName = QStringLiteral("FrmMain-DeskNimbo");

// A panel painting its picture tiled over its whole area, or a plain colour while the skin has none.
class TiledPanel final : public QWidget {
public:
    TiledPanel(const QPixmap& tile, const QColor& color, QWidget* parent)
        : QWidget(parent), tile_(tile), color_(color)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (tile_.isNull())
            painter.fillRect(rect(), color_);
        else
            painter.drawTiledPixmap(rect(), tile_);
    }

private:
    QPixmap tile_;
    QColor color_;
};

SkinButton* MakeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new SkinButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setTransparentColor(QColor(255, 0, 255));
    return button;
}

// Skins a button from its strip; without a picture the button keeps the size of one frame of the design.
void SkinFromStrip(const QPixmap& strip, SkinButton* button, QSize designSize)
{
    LoadButtonBitmaps(strip, button, DisabledPicture::None);
    if (button->upPicture().isNull())
        button->resize(designSize);
}

}  // namespace

TFrmWebkioskNimbo::TFrmWebkioskNimbo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      runnerFileName_(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
{
    setObjectName(WindowName);
    KeepWindowInstanceName(this, WindowName);
    QFont font = this->font();
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(12);
    setFont(font);

    PnlTop = new TiledPanel(SkinPicture("dlg_title_bg"), QColor(214, 228, 242), this);
    PnlTop->setObjectName("PnlTop");
    RzBackground2 = new TiledPanel(SkinPicture("dlg_title_bg"), QColor(214, 228, 242), PnlTop);
    RzBackground2->setObjectName("RzBackground2");
    Image1 = new QLabel(PnlTop);
    Image1->setObjectName("Image1");
    Image1->setPixmap(AppIconPicture(24));
    Image1->setGeometry(8, 4, 24, 24);
    Label1 = new QLabel(QStringLiteral("Nimbo桌面-基本设置"), PnlTop);
    Label1->setObjectName("Label1");
    QFont bold = font;
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet("color: rgb(37, 59, 89); background: transparent;");
    Label1->move(36, 10);
    Label1->installEventFilter(this);
    PnlClose = new TiledPanel(SkinPicture("dlg_title_bg"), QColor(214, 228, 242), PnlTop);
    PnlClose->setObjectName("PnlClose");
    BtnClose = MakeButton("BtnClose", QString(), PnlClose);
    BtnClose->setHint("关闭");
    BtnClose->setToolTip("关闭");

    Panel2 = new TiledPanel(SkinPicture("dlg_bottom_bg"), QColor(221, 230, 239), this);
    Panel2->setObjectName("Panel2");
    BtnInit = MakeButton("BtnInit", "刷新", Panel2);
    BtnOk = MakeButton("BtnOk", "退出", Panel2);
    BtnCancel = MakeButton("BtnCancel", "添加收藏", Panel2);
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setOrientation(Qt::Horizontal);
    Gauge1->setTextVisible(true);
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setFormat("%p%");
    Gauge1->resize(35, 17);
    Gauge1->hide();

    Panel3 = new TiledPanel({}, Qt::black, this);
    Panel3->setObjectName("Panel3");
    Panel4 = new TiledPanel({}, Qt::black, this);
    Panel4->setObjectName("Panel4");
    PnlMain = new TiledPanel({}, QColor(233, 238, 242), this);
    PnlMain->setObjectName("PnlMain");

    ImgClose = SkinPicture("dlg_close");
    ImgEnter = SkinPicture("dlg_enter");
    LoadButtons();

    for (QWidget* handle : {static_cast<QWidget*>(Image1), RzBackground2})
        handle->installEventFilter(this);
    connect(BtnClose, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnCloseClick));
    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnOkClick));
    connect(BtnInit, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnInitClick));
    connect(BtnCancel, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnCancelClick));

    endpoint_ = new platform::WindowEndpoint(WindowName, this);
    endpoint_->setQueryHandler([this](int message) { return answerQuery(message); });
    connect(endpoint_, &platform::WindowEndpoint::messageReceived, this,
            Guarded([this](int message, const QByteArray&) {
                if (message == platform::MsgClose)
                    close();
            }));

    resize(DesignSize);
}

void TFrmWebkioskNimbo::LoadButtons()
{
    SkinFromStrip(ImgClose, BtnClose, CloseSize);
    for (SkinButton* button : {BtnCancel, BtnOk, BtnInit})
        SkinFromStrip(ImgEnter, button, BottomButtonSize);
}

void TFrmWebkioskNimbo::StartUp(const QString& argument)
{
    const RunnerArgument parsed = ParseRunnerArgument(argument);
    url_ = parsed.url;
    title_ = parsed.title;
    // A bad size ends the start-up here: the window stays as designed and shows no page.
    pageWidth_ = StrToInt(parsed.widthText);
    pageHeight_ = StrToInt(parsed.heightText);
    icon_ = parsed.icon;

    BtnCancel->setVisible(!icon_.isEmpty());
    Label1->setText(title_);
    Label1->adjustSize();
    setWindowTitle(title_ + QStringLiteral("-Nimbo桌面"));
    resize(pageWidth_, pageHeight_ + TopHeight + BottomHeight);

    // Made after the panels, so at destruction the page goes before its profile.
    QWebEngineProfile* profile = CreateAppProfile(url_, this);
    WB1 = new NimboWebView(profile, PnlMain);
    WB1->setObjectName("WB1");
    WB1->setGeometry(PnlMain->rect());
    WB1->show();
    connect(WB1, &NimboWebView::loadStarted, this, Guarded([this] { UpdateProgress(0, 100); }));
    connect(WB1, &NimboWebView::loadProgress, this,
            Guarded([this](int progress) { UpdateProgress(progress, 100); }));
    connect(WB1, &NimboWebView::loadFinished, this, Guarded([this](bool ok) {
                UpdateProgress(100, 100);
                emit pageLoaded(ok);
            }));
    // A page's own new windows go to the outside browser, as the system's browser would open them.
    connect(WB1, &NimboWebView::newWindowLinkRequested, this, Guarded([](const QString& href) {
                if (!href.isEmpty())
                    platform::ShellOpen(href);
            }));
    started_ = true;
    WB1->setUrl(QUrl::fromUserInput(url_));
    WB1->setFocus();
}

QSize TFrmWebkioskNimbo::pageSize() const
{
    return PnlMain->size();
}

void TFrmWebkioskNimbo::UpdateProgress(int progress, int maximum)
{
    Gauge1->setMaximum(maximum);
    Gauge1->setValue(qBound(0, progress, qMax(0, maximum)));
    Gauge1->setVisible(progress != maximum);
}

void TFrmWebkioskNimbo::BtnCloseClick()
{
    close();
}

void TFrmWebkioskNimbo::BtnOkClick()
{
    close();
    QCoreApplication::quit();
}

void TFrmWebkioskNimbo::BtnInitClick()
{
    // A new navigation to the start address, not a reload of wherever the user went.
    if (WB1)
        WB1->setUrl(QUrl::fromUserInput(url_));
}

void TFrmWebkioskNimbo::BtnCancelClick()
{
    // After a failed start there is no application to keep: storing one would leave a broken tool.
    if (!started_)
        return;
    AppendRunnerTool(runnerFileName_, url_, pageWidth_, pageHeight_, title_, icon_);
    BtnCancel->setEnabled(false);
    platform::PostWindowMessage(MainWindowName, platform::MsgRefreshTools);
}

QByteArray TFrmWebkioskNimbo::answerQuery(int message) const
{
    if (message != platform::MsgQueryPage || !WB1)
        return {};
    return (WB1->title() + QLatin1Char('\n') + WB1->url().toString()).toUtf8();
}

void TFrmWebkioskNimbo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_ && screen()) {
        centred_ = true;
        QRect frame = geometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TFrmWebkioskNimbo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutFrame();
}

void TFrmWebkioskNimbo::layoutFrame()
{
    const int w = width();
    const int h = height();
    PnlTop->setGeometry(0, 0, w, TopHeight);
    RzBackground2->setGeometry(0, 0, qMax(0, w - CloseAreaWidth), TopHeight);
    PnlClose->setGeometry(w - CloseAreaWidth, 0, CloseAreaWidth, TopHeight);
    BtnClose->move(CloseAreaWidth - BtnClose->width() - 6, (TopHeight - BtnClose->height()) / 2);
    Image1->raise();
    Label1->raise();

    Panel2->setGeometry(0, h - BottomHeight, w, BottomHeight);
    const int buttonTop = (BottomHeight - BtnOk->height()) / 2;
    BtnInit->move(10, buttonTop);
    Gauge1->move(BtnInit->x() + BtnInit->width() + 8, (BottomHeight - Gauge1->height()) / 2);
    BtnOk->move(w - BtnOk->width() - 10, buttonTop);
    BtnCancel->move(BtnOk->x() - BtnCancel->width() - 6, buttonTop);

    const int middle = qMax(0, h - TopHeight - BottomHeight);
    Panel3->setGeometry(0, TopHeight, 1, middle);
    Panel4->setGeometry(w - 1, TopHeight, 1, middle);
    PnlMain->setGeometry(1, TopHeight, qMax(0, w - 2), middle);
    if (WB1)
        WB1->setGeometry(PnlMain->rect());
}

bool TFrmWebkioskNimbo::eventFilter(QObject* watched, QEvent* event)
{
    // The title bar drags the window.
    if (event->type() == QEvent::MouseButtonPress && windowHandle()) {
        windowHandle()->startSystemMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
