#include "webmodule/WebModulePlugin.h"

#include "mainwindow/UnitMain.h"

QWidget* WebModulePlugin::createMainWindow()
{
    return new TFrmMain();  // top-level; the floating window keeps it for the rest of the run
}

void WebModulePlugin::showQuestionDialog(QWidget*)
{
    // The feedback dialog comes with the dialogs.
}
