/*
 * Builds the main menu and sends each action to its own handler. Settings goes through the
 * injected callback, feedback through the web module, the home page through RunProgram, and About
 * through a modal dialog. Each handler passes dialogParent_ as the owner of whatever it opens.
 */
#include "mainwindow/MainMenu.h"

#include "app/dialogs/UnitAbout.h"
#include "app/shell/WebModule.h"
#include "core/settings/ServerUrls.h"
#include "core/settings/Settings.h"
#include "platform/SystemRoutines.h"
#include "widgets/Guarded.h"

MainMenu::MainMenu(AppModel model, std::function<void(QWidget* parent)> showSettings, QWidget* dialogParent)
    : QMenu(dialogParent), model_(model), showSettings_(std::move(showSettings)), dialogParent_(dialogParent)
{
    setObjectName(QStringLiteral("PopupMenuSet"));
    // Adds one captioned action named after its menu item (N4, N6…) and connects its trigger to
    // the handler through Guarded.
    const auto add = [this](const char* name, const char* caption, void (MainMenu::*handler)()) {
        QAction* action = addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, Guarded(this, handler));
    };
    add("N4", "软件设置", &MainMenu::openSettings);
    addSeparator()->setObjectName(QStringLiteral("N5"));
    add("N6", "意见反馈", &MainMenu::openFeedback);
    add("N8", "软件主页", &MainMenu::openHomePage);
    add("N7", "关于我们", &MainMenu::openAbout);
}

void MainMenu::openSettings()
{
    // An empty showSettings leaves the settings item doing nothing.
    if (showSettings_)
        showSettings_(dialogParent_);
}

void MainMenu::openFeedback()
{
    // When WebModule returns null, the feedback item does nothing.
    if (WebWindowFactory* module = WebModule())
        module->showQuestionDialog(dialogParent_);
}

void MainMenu::openHomePage()
{
    RunProgram(PortalUrl());
}

void MainMenu::openAbout()
{
    // The About dialog lives on the stack, so it is freed as soon as exec returns.
    TFrmAbout dialog(model_.settings.installedVersion(), dialogParent_);
    dialog.exec();
}
