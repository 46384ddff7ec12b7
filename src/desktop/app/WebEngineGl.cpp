#include "app/WebEngineGl.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <cstdio>

// Exported by Qt GUI for exactly this: the context every Qt Quick and Chromium context is made to share
// with. The web engine makes one itself only when it is loaded before the application object exists.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace {

QOpenGLContext* sharedContext = nullptr;

void ReleaseSharedContext()
{
    if (qt_gl_global_share_context() == sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete sharedContext;
    sharedContext = nullptr;
}

}  // namespace

void ShareGlContextForWebEngine()
{
    // The web views' Qt Quick windows look at the attribute to share with the global context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qt_gl_global_share_context() || sharedContext)
        return;
    auto context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create()) {
        delete context;
        std::fprintf(stderr, "web module: no OpenGL context, pages are drawn without GL\n");
        return;
    }
    sharedContext = context;
    qt_gl_set_global_share_context(sharedContext);
    // Before the application object goes, while the platform that made the context still exists.
    qAddPostRoutine(ReleaseSharedContext);
}
