#include "webmodule/WebModulePlugin.h"

#include "mainwindow/UnitMain.h"
#include "mainwindow/UnitQuestion.h"

MainWindowCommands* WebModulePlugin::createMainWindow(AppModel model, MainWindowHost host)
{
    return new TFrmMain(model,
                        std::move(host));  // top-level; the floating window keeps it for the rest of the run
}

void WebModulePlugin::showQuestionDialog(QWidget* parent)
{
    TFrmQuestion dialog(parent);
    dialog.exec();
}
