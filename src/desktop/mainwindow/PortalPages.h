#pragma once
#include <QObject>
#include <QString>
#include <functional>

class AppListPage;
class CategoryBar;
class FavoritesStore;
class FavoritesPage;
class NimboWebView;
class QStackedWidget;
class QWidget;
class Settings;
class SqlConnection;

// How a browser of the main window is sent to an address. Tests that only check the addresses record them
// here instead of loading pages; an empty function restores real navigation. Returns the previous one.
using PageNavigator = std::function<void(NimboWebView* view, const QString& address)>;
PageNavigator SetPageNavigator(PageNavigator navigator);
void NavigatePage(NimboWebView* view, const QString& address);

// Notebook1 and its six pages: Note1 site bar + WB1, Note2 favourites, Note3 WB2 (shopping), Note4 WB3
// (games), Note5 software bar + WB4, Note6 application bar + application list. Every new-window request of
// the four browsers goes to the outside browser.
class PortalPages final : public QObject {
    Q_OBJECT
public:
    PortalPages(Settings& settings, FavoritesStore& favorites, SqlConnection& appDb, QWidget* pnlBrow,
                QObject* owner);

    QStackedWidget* Notebook1;
    CategoryBar* PnlSiteLeft;
    CategoryBar* PnlSoftLeft;
    CategoryBar* PnlApp;
    NimboWebView* WB1;
    NimboWebView* WB2;
    NimboWebView* WB3;
    NimboWebView* WB4;
    FavoritesPage* Favorites;
    AppListPage* AppList;
};
