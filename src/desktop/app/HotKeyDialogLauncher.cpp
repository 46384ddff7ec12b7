#include "app/HotKeyDialogLauncher.h"

#include <utility>

namespace {

HotKeyEditor& hotKeyEditor()
{
    static HotKeyEditor editor;
    return editor;
}

// The hotkey dialog is built separately; until it is wired in here, the settings dialog's button does
// nothing and the stored hotkey stays as it is.
bool ShowHotKeyDialog(QWidget*)
{
    return false;
}

}  // namespace

bool EditHotKey(QWidget* parent)
{
    if (hotKeyEditor())
        return hotKeyEditor()(parent);
    return ShowHotKeyDialog(parent);
}

HotKeyEditor SetHotKeyEditor(HotKeyEditor editor)
{
    HotKeyEditor previous = std::move(hotKeyEditor());
    hotKeyEditor() = std::move(editor);
    return previous;
}
