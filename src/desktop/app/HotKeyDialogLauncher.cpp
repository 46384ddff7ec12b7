#include "app/HotKeyDialogLauncher.h"

#include <utility>

#include "app/UnitHotkey.h"
#include "app/UnitShow.h"
#include "core/UnitPublicDefine.h"

namespace {

HotKeyEditor& hotKeyEditor()
{
    static HotKeyEditor editor;
    return editor;
}

// The dialog starts from the hotkey the floating window parsed at program start, not from the file; without
// a floating window (a dialog opened on its own) nothing is ticked or selected.
bool ShowHotKeyDialog(QWidget* parent)
{
    const auto* floating = qobject_cast<const TFrmShow*>(FloatHandle);
    TFrmHotKey dialog(floating && floating->HotCtrl, floating && floating->HotShift,
                      floating && floating->HotAlt, floating ? floating->HotKeyIndex : 0, parent);
    dialog.exec();
    return dialog.IsOk;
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
