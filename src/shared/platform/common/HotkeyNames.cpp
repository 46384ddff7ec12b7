#include "platform/Platform.h"

namespace platform {

HotkeyName MainWindowHotkey()
{
    return {QStringLiteral("show-main-window"), QStringLiteral("显示Nimbo桌面"),
            QStringLiteral("DeskNimbo_Hotkey")};
}

HotkeyName QuickLaunchHotkey()
{
    return {QStringLiteral("quick-launch"), QStringLiteral("Nimbo桌面快速启动"),
            QStringLiteral("DeskNimbo_QuickKey")};
}

}  // namespace platform
