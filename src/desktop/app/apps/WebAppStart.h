#pragma once
#include <QByteArray>
#include <QPixmap>
#include <QString>

// The icon of an application row (AppIco of DAApp): a 48 x 48 bitmap whose magenta pixels are see-through.
QPixmap WebAppIcon(const QByteArray& image);

// Starts a web application in a runner window, as a click on the application page does: its icon goes to the
// hand-over file, then the runner starts from the application folder with the application's argument. An
// icon file that cannot be written throws an error naming it; nothing starts.
void StartWebApplication(const QString& url, int width, int height, const QString& title,
                         const QPixmap& icon);
