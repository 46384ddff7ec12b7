#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "logic/HotKeyText.h"

class QWidget;
class Settings;

// Opens the hotkey dialog modally over parent and frees it; it starts from the hotkey in use (start). The
// text chosen when the user confirmed it, which the dialog has already stored as the hotkey; nothing when
// cancelled.
std::optional<QString> EditHotKey(Settings& settings, const HotKeyChoice& start, QWidget* parent);

// Tests answer the dialog with a function of their own; an empty function restores the real dialog.
using HotKeyEditor = std::function<std::optional<QString>(Settings& settings, QWidget* parent)>;
HotKeyEditor SetHotKeyEditor(HotKeyEditor editor);
