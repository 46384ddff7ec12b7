#pragma once
#include <QString>

class QWidget;

// After the main window was hidden: with [Options] IsShowFu "1" the floating window comes back, unless the
// user hid it from its own menu (floatHidden); with any other value it is hidden. No floating window:
// nothing.
void ApplyFloatingWindowRule(const QString& isShowFu, bool floatHidden, QWidget* floatWindow);
