#pragma once
#include <QObject>

#include "logic/HotKeyText.h"

class Settings;

namespace platform {
class GlobalHotkey;
}  // namespace platform

// The platform's modifier bits of a combination.
int HotkeyModifiers(const HotKeyChoice& choice);

// The global hotkey of [Options] HotKey that opens the main window: read and registered once at start, given
// back when the object goes. A combination another program holds is refused; the program then runs without
// a hotkey, silently.
class MainHotkey final : public QObject {
    Q_OBJECT
public:
    MainHotkey(Settings& settings, QObject* parent);
    ~MainHotkey() override;

    // The setting parsed; a text that names no key gives no hotkey.
    void ReadHotKey();
    void RegHotKey();
    void UnRegHotKey();
    // The combination as read at start; the settings dialog starts its hotkey dialog from it.
    HotKeyChoice choice() const { return choice_; }

signals:
    void activated();

private:
    Settings& settings_;
    platform::GlobalHotkey* hotkey_;
    HotKeyChoice choice_;
};
