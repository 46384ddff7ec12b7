#pragma once
#include <QtPlugin>

#include "app/MainWindowCommands.h"

class QWidget;
struct AppModel;

// What DesktopNimbo reaches only through the web module: the windows that show web pages.
class WebWindowFactory {
public:
    virtual ~WebWindowFactory() = default;
    // The main window (TFrmMain), top-level, without a parent; the caller keeps it for the rest of the run,
    // and the model and the host's objects for longer.
    virtual MainWindowCommands* createMainWindow(AppModel model, MainWindowHost host) = 0;
    // The feedback dialog (TFrmQuestion), shown modally over parent and freed afterwards.
    virtual void showQuestionDialog(QWidget* parent) = 0;
};

#define NimboWebWindowFactory_iid "org.nimbo.desktop.WebWindowFactory/1"
Q_DECLARE_INTERFACE(WebWindowFactory, NimboWebWindowFactory_iid)

// Loads the web module from the application folder the first time it is called; null (with the reason on
// standard error) when it cannot be loaded. Tests that link the main window directly install their own
// factory.
WebWindowFactory* WebModule();
void SetWebModuleForTesting(WebWindowFactory* factory);
