/*
 * Turns a stored icon into a see-through pixmap and starts the runner for a web application. The
 * start paints the icon on a magenta square, saves it as BMP to the hand-over path, then runs the
 * runner from the program folder with one argument.
 */
#include "app/apps/WebAppStart.h"

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/tools/ToolsRecord.h"
#include "platform/Platform.h"
#include "platform/ProgramName.h"
#include "widgets/ColorKey.h"

#include <QBitmap>
#include <QPainter>

namespace {

const QColor Magenta(255, 0, 255);
constexpr int IconEdge = 48;

}  // namespace

QPixmap WebAppIcon(const QByteArray& image)
{
    QPixmap icon;
    // A blob that does not load becomes an all-magenta square, fully see-through after the key
    // cut.
    if (!icon.loadFromData(image)) {
        icon = QPixmap(IconEdge, IconEdge);
        icon.fill(Magenta);
    }
    return CutColorKey(icon, Magenta, KeyEdges::Blended);
}

void StartWebApplication(const QString& url, int width, int height, const QString& title, const QPixmap& icon)
{
    // The file is always 48 x 48; a larger icon is cropped at its right and bottom.
    QPixmap picture(IconEdge, IconEdge);
    picture.fill(Magenta);
    if (!icon.isNull()) {
        QPainter painter(&picture);
        painter.drawPixmap(0, 0, icon);  // masked: the see-through parts stay magenta
    }
    const QString iconPath = platform::HandOverIconPath();
    const QString argument =
        MakeRunnerArgument(url, QString::number(width), QString::number(height), title, iconPath);
    // Saved before the start, so a failed save leaves no runner looking for a missing icon.
    if (!picture.save(iconPath, "BMP"))
        throw NimboError(QStringLiteral("Cannot create file \"%1\"").arg(iconPath));
    // The runner is not waited for, and a runner that does not start is not reported.
    platform::StartCommandLine(GetProgramPath() + platform::ProgramFileName(QStringLiteral("Webkiosk")) +
                               QLatin1Char(' ') + argument);
}
