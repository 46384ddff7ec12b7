/*
 * Builds the main window's page stack: a QStackedWidget filling the given panel, holding six pages
 * in which a category bar takes a fixed strip at the left and a web view or list fills the rest.
 * The four web views share the portal profile and mirror, and hand every new-window link to
 * OpenNewWindowLink. A process-wide navigator decides how NavigatePage loads an address, so the
 * loading of pages can be swapped out without touching the views.
 */
#include "mainwindow/PortalPages.h"

#include <QStackedWidget>
#include <QUrl>

#include "app/apps/AppListPage.h"
#include "app/favorites/FavoritesPage.h"
#include "core/settings/ServerUrls.h"
#include "mainwindow/CategoryBar.h"
#include "mainwindow/OutsideBrowser.h"
#include "web/WebProfiles.h"
#include "web/WebView.h"

namespace {

// Bars are exclusive groups of their own, apart from the tab buttons (group 1) and from each other.
constexpr int SiteBarGroup = 2;
constexpr int SoftBarGroup = 3;
constexpr int AppBarGroup = 4;

// A function-local static, so it exists on first use from any caller; it stays empty, which means
// real navigation, until SetPageNavigator stores a function.
PageNavigator& Navigator()
{
    static PageNavigator navigator;
    return navigator;
}

// Each page is appended to the stack, so its index is its creation order: Note1 is index 0 and
// Note6 is index 5.
QWidget* NewPage(QStackedWidget* book, const QString& name)
{
    auto* page = new QWidget(book);
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    book->addWidget(page);
    return page;
}

// The connection's context is the view itself, so it ends when that view is destroyed; the href
// goes straight to the outside browser.
NimboWebView* NewBrowser(QWidget* page, const QString& name, const QRect& area)
{
    auto* view = new NimboWebView(PortalProfile(), page);
    view->setObjectName(name);
    view->setGeometry(area);
    // Every page of these four comes from the portal server; the mirror holds the same files.
    view->setMirror(PortalUrl(), MirrorUrl());
    QObject::connect(view, &NimboWebView::newWindowLinkRequested, view, &OpenNewWindowLink);  // WB1NewWindow2
    return view;
}

}  // namespace

PageNavigator SetPageNavigator(PageNavigator navigator)
{
    // Moving the stored function out before assigning hands back exactly what was installed, which
    // a caller can pass in again later to restore it.
    PageNavigator previous = std::move(Navigator());
    Navigator() = std::move(navigator);
    return previous;
}

void NavigatePage(NimboWebView* view, const QString& address)
{
    // An empty navigator means the view loads the address itself.
    if (Navigator())
        Navigator()(view, address);
    else
        view->setUrl(QUrl(address));
}

PortalPages::PortalPages(Settings& settings, FavoritesStore& favorites, SqlConnection& appDb,
                         QWidget* pnlBrow, QObject* owner)
    : QObject(owner)
{
    Notebook1 = new QStackedWidget(pnlBrow);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(pnlBrow->rect());
    // Sizes are read once here, and the pages do not follow later resizes of pnlBrow. For a panel
    // 700 wide, besideBar starts at x = CategoryBar::Width and is 700 - CategoryBar::Width wide.
    const int height = pnlBrow->height();
    const int width = pnlBrow->width();
    const QRect besideBar(CategoryBar::Width, 0, width - CategoryBar::Width, height);
    const QRect wholePage(0, 0, width, height);

    QWidget* note1 = NewPage(Notebook1, QStringLiteral("Note1"));
    PnlSiteLeft =
        new CategoryBar(QStringLiteral("PnlSiteLeft"), QStringLiteral("SiteRzBtn"), SiteBarGroup, note1);
    PnlSiteLeft->setGeometry(0, 0, CategoryBar::Width, height);
    WB1 = NewBrowser(note1, QStringLiteral("WB1"), besideBar);

    QWidget* note2 = NewPage(Notebook1, QStringLiteral("Note2"));
    Favorites = new FavoritesPage(settings, favorites, note2);
    Favorites->setGeometry(wholePage);

    WB2 = NewBrowser(NewPage(Notebook1, QStringLiteral("Note3")), QStringLiteral("WB2"), wholePage);
    WB3 = NewBrowser(NewPage(Notebook1, QStringLiteral("Note4")), QStringLiteral("WB3"), wholePage);

    QWidget* note5 = NewPage(Notebook1, QStringLiteral("Note5"));
    PnlSoftLeft =
        new CategoryBar(QStringLiteral("PnlSoftLeft"), QStringLiteral("SoftRzBtn"), SoftBarGroup, note5);
    PnlSoftLeft->setGeometry(0, 0, CategoryBar::Width, height);
    WB4 = NewBrowser(note5, QStringLiteral("WB4"), besideBar);

    QWidget* note6 = NewPage(Notebook1, QStringLiteral("Note6"));
    PnlApp = new CategoryBar(QStringLiteral("PnlApp"), QStringLiteral("AppRzBtn"), AppBarGroup, note6);
    PnlApp->setGeometry(0, 0, CategoryBar::Width, height);
    AppList = new AppListPage(appDb, note6);
    AppList->setGeometry(besideBar);
}
