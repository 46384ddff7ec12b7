#pragma once
#include <QMenu>

#include "app/AppModel.h"

// PopupMenuSet, the main menu behind BtnSet: N4 settings, N5 separator, N6 feedback, N8 home page, N7 about.
class MainMenu final : public QMenu {
    Q_OBJECT
public:
    // Dialogs open modally over dialogParent and are freed when they close.
    MainMenu(AppModel model, QWidget* dialogParent);

    void N4Click();
    void N6Click();
    void N8Click();
    void N7Click();

private:
    const AppModel model_;
    QWidget* dialogParent_;
};
