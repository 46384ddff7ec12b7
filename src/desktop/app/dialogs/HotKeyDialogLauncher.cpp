/*
 * Chooses a hotkey either through the TFrmHotKey dialog or through an editor function that
 * replaces it. SetHotKeyEditor swaps the editor and returns the old one so that a caller can
 * restore it.
 */
#include "app/dialogs/HotKeyDialogLauncher.h"

#include <utility>

#include "app/dialogs/UnitHotkey.h"

namespace {

HotKeyEditor& hotKeyEditor()
{
    // A function-local static is built on first use, so it never depends on the order in which
    // statics are initialised.
    static HotKeyEditor editor;
    return editor;
}

std::optional<QString> ShowHotKeyDialog(Settings& settings, const HotKeyChoice& start, QWidget* parent)
{
    TFrmHotKey dialog(settings, start.ctrl, start.shift, start.alt, start.index, parent);
    dialog.exec();
    // A dialog closed any way but OK gives nullopt.
    if (!dialog.IsOk)
        return std::nullopt;
    return dialog.Chosen;
}

}  // namespace

std::optional<QString> EditHotKey(Settings& settings, const HotKeyChoice& start, QWidget* parent)
{
    // A set editor receives no start choice.
    if (hotKeyEditor())
        return hotKeyEditor()(settings, parent);
    return ShowHotKeyDialog(settings, start, parent);
}

HotKeyEditor SetHotKeyEditor(HotKeyEditor editor)
{
    HotKeyEditor previous = std::move(hotKeyEditor());
    hotKeyEditor() = std::move(editor);
    return previous;
}
