#include "platform/DisplaySession.h"

namespace platform {

namespace {
const QString PlatformVariable = QStringLiteral("QT_QPA_PLATFORM");
}  // namespace

QByteArray QtPlatformForSession(const QProcessEnvironment& environment)
{
    // An empty value is how a user clears a setting in most shells; it names no platform.
    if (!environment.value(PlatformVariable).isEmpty())
        return {};
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
                         environment.value(QStringLiteral("XDG_SESSION_TYPE"))
                                 .compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    // Wayland comes second: a session without XWayland still gets its windows, without those features,
    // where xcb alone would end the program before its first window.
    return wayland ? QByteArrayLiteral("xcb;wayland") : QByteArray();
}

QtPlatformChoice::QtPlatformChoice(const QProcessEnvironment& environment)
    : chosen_(QtPlatformForSession(environment))
{
    if (!chosen_.isEmpty())
        qputenv("QT_QPA_PLATFORM", chosen_);
}

QtPlatformChoice::~QtPlatformChoice()
{
    restore();
}

void QtPlatformChoice::restore()
{
    if (!chosen_.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    chosen_.clear();
}

}  // namespace platform
