#include "app/shell/WebEngineGl.h"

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
QtMessageHandler previousHandler = nullptr;

// Qt warns that the attribute belongs before the application object: true for the context it would make then,
// which is exactly the GL driver the resident program does without. The attribute is honoured all the same
// (the web engine sets it just as late when it is loaded after the application object).
void DropLateAttributeWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg &&
        text.contains(QLatin1String("must be set before QCoreApplication is created")))
        return;
    previousHandler(type, context, text);
}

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
    if (!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts)) {
        previousHandler = qInstallMessageHandler(DropLateAttributeWarning);
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        qInstallMessageHandler(previousHandler);
    }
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
    // Goes with the application object, while the platform that made it still exists.
    qAddPostRoutine(ReleaseSharedContext);
}
