#include "mainwindow/UnitMain.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>

#include "app/favorites/FavoritesPage.h"
#include "app/tools/ToolsRow.h"
#include "app/update/UnitUpdate.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "core/settings/ServerUrls.h"
#include "core/settings/Settings.h"
#include "logic/SearchEngines.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/OutsideBrowser.h"
#include "mainwindow/PortalPages.h"
#include "mainwindow/SearchBar.h"
#include "mainwindow/UrlDate.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"
#include "widgets/Guarded.h"
#include "widgets/NimboApplication.h"
#include "widgets/ScreenPlacement.h"
#include "widgets/SkinButton.h"
#include "widgets/WindowListing.h"

TFrmMain::TFrmMain(AppModel model, MainWindowHost host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      model_(model),
      host_(std::move(host)),
      appDb_(std::make_unique<SqlConnection>())
{
    setObjectName(QStringLiteral("FrmMain"));
    // Task bars and window lists show the product's name; our tools find the window by its instance name.
    setWindowTitle(QStringLiteral("Nimbo桌面"));
    setAccessibleName(QString::fromUtf8("Nimbo桌面"));
    KeepWindowInstanceName(this, QStringLiteral("FrmMain-DeskNimbo"));
    BuildWindow();

    // The runner finds this window by its bus name to tell it that a tool was added.
    endpoint_ = new platform::WindowEndpoint(QStringLiteral("FrmMain-DeskNimbo"), this);
    connect(endpoint_, &platform::WindowEndpoint::messageReceived, this,
            Guarded([this](int message, const QByteArray&) {
                if (message == platform::MsgRefreshTools && tools_) {
                    model_.settings.reload();
                    tools_->WMRefreshTools();
                }
            }));

    // An error in a creation step ends that step and is reported; the window itself still exists.
    ReportErrors([this] { FormCreate(); });
}

TFrmMain::~TFrmMain() = default;

QString TFrmMain::searchDbPath() const
{
    return model_.searchEngines.filePath();
}

void TFrmMain::FormCreate()
{
    tools_ = new ToolsRow(model_.settings, this);  // holds ToolControls
    connect(tools_, &ToolsRow::applicationsWanted, this, Guarded([this] { openTab(6); }));
    LoadStartupData();
    InitWindow();
    search_->BuildSearchMenu();
    tools_->ShowToolsPage(toolsPage_);
}

void TFrmMain::LoadStartupData()
{
    toolsPage_ = 1;
    appDbOpen_ = ConnectDatabase(*appDb_, GetProgramPath() + QStringLiteral("App.db"),
                                 QString::fromLatin1(DatabasePassword));
    urlDate_ = LoadUrlDate(model_.settings);
}

void TFrmMain::InitWindow()
{
    setFixedSize(792, 573);
    SkinFixedButtons();
    ApplyOutline();
    LblVersion->setText(QString::fromUtf8("主程序版本：") + model_.settings.installedVersion());
    SkinButton* first = tabButton(1);
    first->click();
    first->setSelected(true);
    first->setFontColor(Qt::black);
    pages_->Notebook1->setCurrentIndex(0);
}

void TFrmMain::showEvent(QShowEvent* event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen())
            FitToScreen(screen->availableGeometry());
        CentreOnScreen(this);
    }
    if (favLoaded_)
        ReportErrors([this] { pages_->Favorites->RefreshOnShow(); });
    QWidget::showEvent(event);
    update();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A close from the window manager (Alt+F4) does what the close button does: the window is kept for the
    // rest of the run. Closes from the program itself (its end) go through.
    if (event->spontaneous()) {
        event->ignore();
        BtnCloseClick();
        return;
    }
    QWidget::closeEvent(event);
}

void TFrmMain::BtnCloseClick()
{
    hide();
    if (host_.closed)
        host_.closed();
}

void TFrmMain::BtnSetClick()
{
    // At the mouse pointer when the button was clicked with it; under the button when pressed by keyboard
    // or by assistive technology, where the pointer may be anywhere.
    const QPoint cursor = QCursor::pos();
    const bool byMouse = BtnSet->rect().contains(BtnSet->mapFromGlobal(cursor));
    PopupMenuSet->popup(byMouse ? cursor : BtnSet->mapToGlobal(QPoint(0, BtnSet->height())));
}

void TFrmMain::LblUpdateClick()
{
    StartUpdateCheck(true, model_.settings.installedVersion());
}

void TFrmMain::RzBmpTempClick()
{
    OpenInInternetExplorer(ShopUrl());
}

void TFrmMain::BtnTaobaoClick()
{
    RunProgram(ShopUrl() + QStringLiteral("taobao1.html"));
}
