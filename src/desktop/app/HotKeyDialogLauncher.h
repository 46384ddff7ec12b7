#pragma once
#include <functional>

class QWidget;

// Opens the hotkey dialog modally over parent and frees it. True when the user confirmed it, which means the
// dialog has already written [Options] HotKey.
bool EditHotKey(QWidget* parent);

// Tests answer the dialog with a function of their own; an empty function restores the real dialog.
using HotKeyEditor = std::function<bool(QWidget* parent)>;
HotKeyEditor SetHotKeyEditor(HotKeyEditor editor);
