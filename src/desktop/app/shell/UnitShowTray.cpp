#include <QMenu>
#include <QSystemTrayIcon>

#include "app/shell/UnitShow.h"
#include "app/shell/UnitShowPictures.h"
#include "logic/Version.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"

void TFrmShow::CreateTrayIcon()
{
    RzTrayIcon1 = new QSystemTrayIcon(this);
    RzTrayIcon1->setObjectName(QStringLiteral("RzTrayIcon1"));
    const QIcon skinIcon = AppIcon();
    RzTrayIcon1->setIcon(skinIcon.isNull() ? QIcon(ShowPicture(QStringLiteral("app_icon"))) : skinIcon);
    RzTrayIcon1->setToolTip(QStringLiteral("Nimbo桌面 ") + QLatin1String(ProgramVersion));
    // The right button opens the tray menu by itself; the left one only opens the main window and never
    // minimises or restores anything.
    RzTrayIcon1->setContextMenu(pMenuTrayIco);
    connect(RzTrayIcon1, &QSystemTrayIcon::activated, this,
            Guarded([this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger)
                    showMainWindow();
            }));
    // Without a tray on this desktop the icon simply stays unseen; the floating window and hotkey remain.
    RzTrayIcon1->show();
}
