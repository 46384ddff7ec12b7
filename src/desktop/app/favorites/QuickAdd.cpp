#include "app/favorites/QuickAdd.h"

#include <QLineEdit>

#include "app/favorites/UnitAddFavUrl.h"
#include "app/favorites/UnitFavorites.h"
#include "app/probe/UnitGetIeFrame.h"
#include "core/settings/ServerUrls.h"

namespace {

// Pages of the portal itself, such as those in our own browser controls, are not offered.
bool PortalPage(const QString& url)
{
    const QString portal = PortalUrl();
    return !portal.isEmpty() && url.contains(portal);
}

}  // namespace

void QuickAddFavorite(FavoritesStore& store, QWidget* parent, QString& ieUrl, QString& ieTitle,
                      const IePageProbe* probe)
{
    if (PortalPage(ieUrl)) {
        ieTitle.clear();
        ieUrl.clear();
    }
    TFrmAddFavUrl dialog(store, parent);
    dialog.EdtName->setText(ieTitle);
    dialog.EdtUrl->setText(ieUrl);
    if (probe) {
        // A browser's page address may still be on its way, or the browser may tell a moment later that
        // another tab of the same title is shown; what the user typed meanwhile stays.
        const QString offered = ieUrl;
        QObject::connect(probe, &IePageProbe::pageCompleted, &dialog,
                         [&dialog, offered](const QString& url, const QString& title) {
                             const QString shown = dialog.EdtUrl->text();
                             if ((shown.isEmpty() || shown == offered) && dialog.EdtName->text() == title &&
                                 !PortalPage(url))
                                 dialog.EdtUrl->setText(url);
                         });
    }
    dialog.resize(dialog.width(), 490);
    dialog.TreeView1Click();
    dialog.SaveOnOk = true;
    dialog.exec();
}

void RunFirstFavoritesImport(FavoritesStore& store)
{
    const TFavorite importer(store, true);
}
