#pragma once

class QWidget;

// After the main window was hidden: with showFloat ([Options] IsShowFu "1") the floating window comes back,
// unless the user hid it from its own menu (floatHidden); otherwise it is hidden. No floating window:
// nothing.
void ApplyFloatingWindowRule(bool showFloat, bool floatHidden, QWidget* floatWindow);
