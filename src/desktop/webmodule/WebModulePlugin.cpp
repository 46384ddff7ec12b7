#include "webmodule/WebModulePlugin.h"

#include "mainwindow/UnitMain.h"
#include "mainwindow/UnitQuestion.h"

QWidget* WebModulePlugin::createMainWindow(AppModel model)
{
    return new TFrmMain(model);  // top-level; the floating window keeps it for the rest of the run
}

void WebModulePlugin::showQuestionDialog(QWidget* parent)
{
    TFrmQuestion dialog(parent);
    dialog.exec();
}
