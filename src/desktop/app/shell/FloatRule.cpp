/*
 * Shows or hides the floating window once the main window closes; a null window changes nothing.
 */
#include "app/shell/FloatRule.h"

#include <QWidget>

void ApplyFloatingWindowRule(bool showFloat, bool floatHidden, QWidget* floatWindow)
{
    if (!floatWindow)
        return;
    if (!showFloat)
        floatWindow->hide();
    else if (!floatHidden)
        floatWindow->show();
}
