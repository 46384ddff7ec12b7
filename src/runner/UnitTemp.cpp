/*
 * Builds the runner's frameless window around a skinned frame, then reads the start argument and
 * loads one web page into the main area at the requested size. The constructor only sets up the
 * frame, wires the buttons and opens a window endpoint under the window's name. StartUp, called
 * once afterwards, fills in the title, resizes, creates the profile and view, and finally sets
 * started_, which BtnCancelClick requires. Load signals drive the bottom-bar gauge through
 * UpdateProgress, and resizeEvent keeps the frame layout and the view's geometry in step. Through
 * the endpoint the main program can close the window or ask for its page title and address.
 */
#include "runner/UnitTemp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include "core/settings/Conversion.h"
#include "core/tools/ToolsRecord.h"
#include "platform/Platform.h"
#include "runner/RunnerArgument.h"
#include "web/WebProfiles.h"
#include "web/WebView.h"
#include "widgets/DialogSkin.h"
#include "widgets/Guarded.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/SkinButton.h"
#include "widgets/SkinFrame.h"
#include "widgets/WindowListing.h"

namespace {

// Window size until StartUp resizes to the page; a window whose size text fails to convert keeps
// it.
constexpr QSize DesignSize(451, 479);
const QString WindowName = QStringLiteral("FrmWebkioskNimbo");
const QString MainWindowName = QStringLiteral("FrmMain-DeskNimbo");

}  // namespace

TFrmWebkioskNimbo::TFrmWebkioskNimbo(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      settings_(settings),
      runnerFileName_(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
{
    setObjectName(WindowName);
    KeepWindowInstanceName(this, WindowName);
    setFont(DialogFont());
    frame_ = new SkinFrame(this);

    PnlTop = frame_->titleBar();
    Image1 = frame_->titleArt();
    RzBackground2 = frame_->titleFill();
    Label1 = frame_->titleText();
    Label1->setText(QStringLiteral("Nimbo桌面-基本设置"));
    PnlClose = frame_->closeArea();
    BtnClose = frame_->closeButton();
    Panel2 = frame_->bottomBar();
    BtnInit = frame_->addBottomButton("BtnInit", "刷新");
    BtnOk = frame_->addBottomButton("BtnOk", "退出");
    BtnCancel = frame_->addBottomButton("BtnCancel", "添加收藏");
    // Parented to the bottom bar and hidden until a load starts; setBottomRows places it beside
    // BtnInit.
    Gauge1 = new QProgressBar(Panel2);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setOrientation(Qt::Horizontal);
    Gauge1->setTextVisible(true);
    Gauge1->setAlignment(Qt::AlignCenter);
    Gauge1->setFormat("%p%");
    Gauge1->resize(35, 17);
    Gauge1->hide();
    Panel3 = frame_->leftBorder();
    Panel4 = frame_->rightBorder();
    PnlMain = frame_->mainArea();
    ImgClose = frame_->closeStrip();
    ImgEnter = frame_->buttonStrip();
    frame_->setBottomRows({BtnInit, Gauge1}, {BtnOk, BtnCancel});

    connect(BtnClose, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnCloseClick));
    connect(BtnOk, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnOkClick));
    connect(BtnInit, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnInitClick));
    connect(BtnCancel, &SkinButton::clicked, this, Guarded(this, &TFrmWebkioskNimbo::BtnCancelClick));

    endpoint_ = new platform::WindowEndpoint(WindowName, this);
    endpoint_->setQueryHandler([this](int message) { return answerQuery(message); });
    // A close message from the main program closes the window just as the close button does; other
    // messages are ignored.
    connect(endpoint_, &platform::WindowEndpoint::messageReceived, this,
            Guarded([this](int message, const QByteArray&) {
                if (message == platform::MsgClose)
                    close();
            }));

    resize(DesignSize);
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

    // The add button is offered only when the argument names an icon.
    BtnCancel->setVisible(!icon_.isEmpty());
    Label1->setText(title_);
    setWindowTitle(title_ + QStringLiteral("-Nimbo桌面"));
    // The page keeps the requested size and the bars are added around it: nwidth=800, nheight=600
    // gives a window 800 wide and 600 + TitleHeight + BottomHeight tall.
    resize(pageWidth_, pageHeight_ + SkinFrame::TitleHeight + SkinFrame::BottomHeight);
    frame_->layout();

    // Made after the panels, so at destruction the page goes before its profile.
    QWebEngineProfile* profile = CreateAppProfile(url_, this);
    // WB1 is created only here, so before StartUp, or after one that threw above, it stays null;
    // answerQuery, resizeEvent and BtnInitClick check for that.
    WB1 = new NimboWebView(profile, PnlMain);
    WB1->setObjectName("WB1");
    WB1->setGeometry(PnlMain->rect());
    WB1->show();
    connect(WB1, &NimboWebView::loadStarted, this, Guarded([this] { UpdateProgress(0, 100); }));
    connect(WB1, &NimboWebView::loadProgress, this,
            Guarded([this](int progress) { UpdateProgress(progress, 100); }));
    // The gauge is hidden first, then pageLoaded is emitted with ok false for a failed load as
    // well.
    connect(WB1, &NimboWebView::loadFinished, this, Guarded([this](bool ok) {
                UpdateProgress(100, 100);
                emit pageLoaded(ok);
            }));
    // A page's own new windows go to the outside browser, as the system's browser would open them.
    connect(WB1, &NimboWebView::newWindowLinkRequested, this, Guarded([](const QString& href) {
                if (!href.isEmpty())
                    platform::ShellOpen(href);
            }));
    // Set only after the argument has converted and the view exists; a throw above leaves it
    // false.
    started_ = true;
    // fromUserInput turns a bare address such as example.com into an http URL, so the argument
    // need not carry a scheme.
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
    // The value is clamped to [0, maximum], with a negative maximum treated as 0: (150, 100) shows
    // 100 and (-5, 100) shows 0.
    Gauge1->setValue(qBound(0, progress, qMax(0, maximum)));
    const bool loading = progress != maximum;
    // The bar is laid out again only when the gauge's visibility changes, not on every progress
    // step; isVisibleTo asks about the gauge within the bar, whether or not the window is shown.
    if (Gauge1->isVisibleTo(Panel2) != loading) {
        Gauge1->setVisible(loading);
        frame_->layout();
    }
}

void TFrmWebkioskNimbo::BtnCloseClick()
{
    close();
}

void TFrmWebkioskNimbo::BtnOkClick()
{
    close();
    // quit ends the event loop even where closing this window alone would not.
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
    // The row keeps the converted width and height and the parsed title and icon, not the raw
    // argument text.
    ToolsList(settings_).appendRunnerTool(runnerFileName_, url_, pageWidth_, pageHeight_, title_, icon_);
    // Disabled after one add so a second click cannot append the same tool again.
    BtnCancel->setEnabled(false);
    // The main program is found by its window name and told to reload its tool list.
    platform::PostWindowMessage(MainWindowName, platform::MsgRefreshTools);
}

QByteArray TFrmWebkioskNimbo::answerQuery(int message) const
{
    // Only the page query is answered, and only once the view exists; anything else gets an empty
    // reply.
    if (message != platform::MsgQueryPage || !WB1)
        return {};
    return (WB1->title() + QLatin1Char('\n') + WB1->url().toString()).toUtf8();
}

void TFrmWebkioskNimbo::showEvent(QShowEvent* event)
{
    // Centred on the first show only, so a window the user moved stays where it is when shown
    // again.
    if (!centred_) {
        centred_ = true;
        CentreOnScreen(this);
    }
    QWidget::showEvent(event);
}

void TFrmWebkioskNimbo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The frame is laid out first so PnlMain has its new size before the view is fitted to it.
    frame_->layout();
    if (WB1)
        WB1->setGeometry(PnlMain->rect());
}
