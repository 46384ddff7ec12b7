// Stand-ins for the application-folder and server-address routines, linked into tests only while the
// settings layer is not part of this build. They follow the documented behaviour closely enough for tests.
#include <QCoreApplication>
#include <QDir>

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/ServerUrls.h"

namespace {
QString& appPathOverride()
{
    static QString folder;
    return folder;
}
QString FromEnvironment(const char* name, const char* fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}
}  // namespace

NimboError::NimboError(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
{
}

QString GetAppPath()
{
    const QString folder =
        appPathOverride().isEmpty() ? QCoreApplication::applicationDirPath() : appPathOverride();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void SetAppPathOverride(const QString& folder)
{
    appPathOverride() = folder;
}

QString PortalUrl()
{
    return FromEnvironment("NIMBO_PORTAL_URL", "http://127.0.0.1:8765/");
}
QString MirrorUrl()
{
    return FromEnvironment("NIMBO_MIRROR_URL", "http://127.0.0.1:8766/");
}
QString ShopUrl()
{
    return FromEnvironment("NIMBO_SHOP_URL", "http://127.0.0.1:8765/shop/");
}
QString FeedbackUrl()
{
    return FromEnvironment("NIMBO_FEEDBACK_URL", "http://127.0.0.1:8765/");
}
