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
std::optional<QString> ShowHotKeyDialog(Settings& settings, QWidget* parent)
{
    const auto* floating = qobject_cast<const TFrmShow*>(FloatHandle);
    TFrmHotKey dialog(settings, floating && floating->HotCtrl, floating && floating->HotShift,
                      floating && floating->HotAlt, floating ? floating->HotKeyIndex : 0, parent);
    dialog.exec();
    if (!dialog.IsOk)
        return std::nullopt;
    return dialog.Chosen;
}

}  // namespace

std::optional<QString> EditHotKey(Settings& settings, QWidget* parent)
{
    if (hotKeyEditor())
        return hotKeyEditor()(settings, parent);
    return ShowHotKeyDialog(settings, parent);
}

HotKeyEditor SetHotKeyEditor(HotKeyEditor editor)
{
    HotKeyEditor previous = std::move(hotKeyEditor());
    hotKeyEditor() = std::move(editor);
    return previous;
}
