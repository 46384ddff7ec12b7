// Tab switching and the category clicks of the main window: each tab does its first-visit work once, the
// shopping and games pages are loaded again at every click.
#include <QStackedWidget>

#include "app/apps/AppListPage.h"
#include "app/favorites/FavoritesPage.h"
#include "core/settings/ServerUrls.h"
#include "mainwindow/CategoryBar.h"
#include "mainwindow/PortalPages.h"
#include "mainwindow/UnitMain.h"
#include "mainwindow/UrlDate.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

namespace {
// nFlag picks the bar: 0 for the site tab, 1 for the software tab and 2 for the app tab. Ordering
// by ClassId fixes the order of the buttons.
const QString SiteQuery = QStringLiteral("select * from DBClass where nFlag = 0 order by ClassId");
const QString SoftQuery = QStringLiteral("select * from DBClass where nFlag = 1 order by ClassId");
const QString AppQuery = QStringLiteral("select * from DBClass where nFlag = 2 order by ClassId");
const QString ShoppingPage = QStringLiteral("DeskNimbo/Template/buy/buy.html");
const QString GamesPage = QStringLiteral("DeskNimbo/Template/game/game.html");
}  // namespace

void TFrmMain::RzTabBtn1Click(SkinButton* sender)
{
    // Every caption is reset to white here, and only the sender's is turned black at the end,
    // marking the current tab.
    for (SkinButton* tab : RzTabBtn)
        tab->setFontColor(Qt::white);
    // The tag is the tab's position from 0, set when the buttons were built, and it doubles as the
    // notebook page index.
    const int t = sender->tag();
    switch (t) {
        case 0:
            // The flag is set even when App.db is not open, so the bar is not built on any later
            // visit either.
            if (!siteLoaded_) {
                if (appDbOpen_) {
                    pages_->PnlSiteLeft->Build(*appDb_, SiteQuery, true);
                    // The connection is made once, right after the single build, so clicks are
                    // never delivered twice.
                    connect(pages_->PnlSiteLeft, &CategoryBar::categoryClicked, this,
                            Guarded(this, &TFrmMain::SiteBtnClick));
                    OpenFirstCategory(pages_->PnlSiteLeft);
                }
                siteLoaded_ = true;
            }
            break;
        case 1:
            if (!favLoaded_) {
                pages_->Favorites->LoadFavorites();
                favLoaded_ = true;
            }
            break;
        case 2:
            // There is no loaded flag here, so the page is navigated again on every click.
            NavigatePage(pages_->WB2, PortalPageAddress(PortalUrl(), ShoppingPage, urlDate_));
            break;
        case 3:
            NavigatePage(pages_->WB3, PortalPageAddress(PortalUrl(), GamesPage, urlDate_));
            break;
        case 4:
            if (!softLoaded_) {
                if (appDbOpen_) {
                    pages_->PnlSoftLeft->Build(*appDb_, SoftQuery, true);
                    connect(pages_->PnlSoftLeft, &CategoryBar::categoryClicked, this,
                            Guarded(this, &TFrmMain::SoftBtnClick));
                    OpenFirstCategory(pages_->PnlSoftLeft);
                }
                softLoaded_ = true;
            }
            break;
        case 5:
            if (!appLoaded_) {
                if (appDbOpen_) {
                    // With withHint false, app buttons carry no page path; AppBtnClick uses their
                    // tag instead.
                    pages_->PnlApp->Build(*appDb_, AppQuery, false);
                    connect(pages_->PnlApp, &CategoryBar::categoryClicked, this,
                            Guarded(this, &TFrmMain::AppBtnClick));
                    OpenFirstCategory(pages_->PnlApp);
                }
                appLoaded_ = true;
            }
            break;
        default:
            break;
    }
    sender->setFontColor(Qt::black);
    // A tag with no matching page leaves the current page in place.
    if (t >= 0 && t < pages_->Notebook1->count())
        pages_->Notebook1->setCurrentIndex(t);
}

void TFrmMain::openTab(int tab)
{
    // Tab numbers start at 1, so openTab(1) is the site tab; numbers outside 1 to 6 do nothing.
    SkinButton* button = tabButton(tab);
    if (!button)
        return;
    RzTabBtn1Click(button);
    button->setSelected(true);
}

void TFrmMain::openCategory(int tab, int classId)
{
    openTab(tab);  // the tab's first visit builds its bar
    // Number 1 maps to the site bar, 5 to the software bar, and any other number to the app bar.
    CategoryBar* bar = tab == 1 ? pages_->PnlSiteLeft : tab == 5 ? pages_->PnlSoftLeft : pages_->PnlApp;
    // An unknown classId opens only the tab.
    if (SkinButton* button = bar->buttonOf(classId)) {
        button->click();
        button->setSelected(true);
    }
}

void TFrmMain::openFolder(int folderId)
{
    // Number 2 is the favourites tab (tag 1), so its first visit runs LoadFavorites before the
    // folder is opened.
    openTab(2);  // the first visit loads the favourites
    pages_->Favorites->openFolder(folderId);
}

void TFrmMain::OpenFirstCategory(CategoryBar* bar)
{
    // An empty bar has no first button: nothing is opened.
    if (SkinButton* first = bar->firstButton()) {
        // The click and then setSelected together keep the first category pressed down.
        first->click();
        first->setSelected(true);
    }
}

void TFrmMain::SiteBtnClick(SkinButton* sender)
{
    // The hint holds the row's sUrl page path, which is combined with the portal address and
    // urlDate_.
    NavigatePage(pages_->WB1, PortalPageAddress(PortalUrl(), sender->hint(), urlDate_));
}

void TFrmMain::SoftBtnClick(SkinButton* sender)
{
    NavigatePage(pages_->WB4, PortalPageAddress(PortalUrl(), sender->hint(), urlDate_));
}

void TFrmMain::AppBtnClick(SkinButton* sender)
{
    // The tag carries the category's ClassId.
    pages_->AppList->LoadAppList(sender->tag());
}
