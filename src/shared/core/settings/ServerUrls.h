#pragma once
#include <QString>

// Base addresses of the servers, each ending in "/". The build sets the defaults; an environment variable of
// the same name (NIMBO_PORTAL_URL, NIMBO_MIRROR_URL, NIMBO_SHOP_URL, NIMBO_FEEDBACK_URL) overrides it at run
// time.
QString PortalUrl();
QString MirrorUrl();
QString ShopUrl();
QString FeedbackUrl();
