#include "app/favorites/QuickAdd.h"

#include <QLineEdit>

#include "app/UnitAddFavUrl.h"
#include "app/favorites/UnitFavorites.h"
#include "core/settings/ServerUrls.h"

void QuickAddFavorite(QWidget* parent, QString& ieUrl, QString& ieTitle)
{
    // Pages of the portal itself, such as those in our own browser controls, are not offered.
    const QString portal = PortalUrl();
    if (!portal.isEmpty() && ieUrl.contains(portal)) {
        ieTitle.clear();
        ieUrl.clear();
    }
    TFrmAddFavUrl dialog(parent);
    dialog.EdtName->setText(ieTitle);
    dialog.EdtUrl->setText(ieUrl);
    dialog.resize(dialog.width(), 490);
    dialog.TreeView1Click();
    dialog.SaveOnOk = true;
    dialog.exec();
}

void RunFirstFavoritesImport()
{
    const TFavorite importer(true);
}
