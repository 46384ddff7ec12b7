#pragma once
#include <QMenu>
#include <functional>

#include "app/AppModel.h"

// PopupMenuSet, the main menu behind BtnSet: N4 settings, N5 separator, N6 feedback, N8 home page, N7 about.
class MainMenu final : public QMenu {
    Q_OBJECT
public:
    // Dialogs open modally over dialogParent and are freed when they close; the settings dialog is opened by
    // showSettings, which knows the hotkey in use.
    MainMenu(AppModel model, std::function<void(QWidget* parent)> showSettings, QWidget* dialogParent);

    void openSettings();  // N4
    void openFeedback();  // N6
    void openHomePage();  // N8
    void openAbout();     // N7

private:
    const AppModel model_;
    const std::function<void(QWidget* parent)> showSettings_;
    QWidget* dialogParent_;
};
