/*
 * Hides the floating window unless IsShowFu is "1", and reshows it only if the user had not hidden
 * it.
 */
#include "mainwindow/FloatRule.h"

#include <QWidget>

void ApplyFloatingWindowRule(const QString& isShowFu, bool floatHidden, QWidget* floatWindow)
{
    if (!floatWindow)
        return;
    if (isShowFu != QLatin1String("1"))
        floatWindow->hide();
    else if (!floatHidden)
        floatWindow->show();
}
