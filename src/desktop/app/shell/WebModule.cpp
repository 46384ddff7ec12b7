#include "app/shell/WebModule.h"

#include <QPluginLoader>
#include <cstdio>

#include "app/shell/WebEngineGl.h"
#include "core/settings/AppPath.h"

namespace {
WebWindowFactory* installedFactory = nullptr;
}

void SetWebModuleForTesting(WebWindowFactory* factory)
{
    installedFactory = factory;
}

WebWindowFactory* WebModule()
{
    if (installedFactory)
        return installedFactory;
    // The loader stays loaded for the rest of the run; the plugin instance belongs to it.
    static QPluginLoader loader(GetProgramPath() + "lib/desktop_web");
    // The web engine checks for its GL context the moment its libraries are loaded.
    if (!loader.isLoaded())
        ShareGlContextForWebEngine();
    if (!loader.isLoaded() && !loader.load()) {
        std::fprintf(stderr, "web module: %s\n", qPrintable(loader.errorString()));
        return nullptr;
    }
    installedFactory = qobject_cast<WebWindowFactory*>(loader.instance());
    return installedFactory;
}
