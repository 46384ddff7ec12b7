#pragma once
#include <QMenu>

// PopupMenuSet, the main menu behind BtnSet: N4 settings, N5 separator, N6 feedback, N8 home page, N7 about.
class MainMenu final : public QMenu {
    Q_OBJECT
public:
    // Dialogs open modally over dialogParent and are freed when they close.
    explicit MainMenu(QWidget* dialogParent);

    void N4Click();
    void N6Click();
    void N8Click();
    void N7Click();

private:
    QWidget* dialogParent_;
};
