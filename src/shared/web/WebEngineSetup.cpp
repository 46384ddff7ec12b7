/*
 * Sets the shared OpenGL context attribute and, only when running as root with the sandbox
 * variable unset, turns the sandbox off.
 */
#include "web/WebEngineSetup.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "platform/ProcessInfo.h"

void PrepareWebEngineProcess()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (platform::RunningAsRoot() && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}
