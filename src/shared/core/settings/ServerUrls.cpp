#include "core/settings/ServerUrls.h"

#include <QtGlobal>

namespace {

// The environment wins over the built-in address so that tests and staging setups can point elsewhere.
QString BaseUrl(const char* variable, const char* builtIn)
{
    QString url = qEnvironmentVariable(variable);
    if (url.trimmed().isEmpty())
        url = QString::fromUtf8(builtIn);
    url = url.trimmed();
    if (!url.endsWith(u'/'))
        url += u'/';
    return url;
}

}  // namespace

QString PortalUrl()
{
    return BaseUrl("NIMBO_PORTAL_URL", NIMBO_PORTAL_URL_DEFAULT);
}

QString MirrorUrl()
{
    return BaseUrl("NIMBO_MIRROR_URL", NIMBO_MIRROR_URL_DEFAULT);
}

QString ShopUrl()
{
    return BaseUrl("NIMBO_SHOP_URL", NIMBO_SHOP_URL_DEFAULT);
}

QString FeedbackUrl()
{
    return BaseUrl("NIMBO_FEEDBACK_URL", NIMBO_FEEDBACK_URL_DEFAULT);
}
