#include "mainwindow/MainMenu.h"

#include "app/UnitAbout.h"
#include "app/UnitSet.h"
#include "app/WebModule.h"
#include "core/settings/ServerUrls.h"
#include "core/settings/Settings.h"
#include "platform/SystemRoutines.h"
#include "widgets/Guarded.h"

MainMenu::MainMenu(AppModel model, QWidget* dialogParent)
    : QMenu(dialogParent), model_(model), dialogParent_(dialogParent)
{
    setObjectName(QStringLiteral("PopupMenuSet"));
    const auto add = [this](const char* name, const char* caption, void (MainMenu::*handler)()) {
        QAction* action = addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, Guarded(this, handler));
    };
    add("N4", "软件设置", &MainMenu::N4Click);
    addSeparator()->setObjectName(QStringLiteral("N5"));
    add("N6", "意见反馈", &MainMenu::N6Click);
    add("N8", "软件主页", &MainMenu::N8Click);
    add("N7", "关于我们", &MainMenu::N7Click);
}

void MainMenu::N4Click()
{
    TFrmSet dialog(model_, dialogParent_);
    dialog.exec();
}

void MainMenu::N6Click()
{
    if (WebWindowFactory* module = WebModule())
        module->showQuestionDialog(dialogParent_);
}

void MainMenu::N8Click()
{
    RunProgram(PortalUrl());
}

void MainMenu::N7Click()
{
    TFrmAbout dialog(model_.settings.installedVersion(), dialogParent_);
    dialog.exec();
}
