/*
 * A Qt plugin implementing WebWindowFactory: once the module is loaded, it creates the main window
 * and runs the feedback dialog.
 */
#pragma once
#include <QObject>

#include "app/shell/WebModule.h"

class WebModulePlugin final : public QObject, public WebWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NimboWebWindowFactory_iid)
    Q_INTERFACES(WebWindowFactory)
public:
    MainWindowCommands* createMainWindow(AppModel model, MainWindowHost host) override;
    void showQuestionDialog(QWidget* parent) override;
};
