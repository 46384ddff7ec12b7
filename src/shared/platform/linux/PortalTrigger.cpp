#include "platform/linux/PortalTrigger.h"

#include "platform/Platform.h"

namespace platform::detail {

namespace {

// The xkb key name: the unshifted keysym, so a letter is lower case (the upper-case name would ask for
// Shift on top of the modifiers the user chose).
QString KeyName(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return QString(QChar(virtualKey - 'A' + 'a'));
    if (virtualKey >= '0' && virtualKey <= '9')
        return QString(QChar(virtualKey));
    if (virtualKey == VirtualKeySpace)
        return QStringLiteral("space");
    constexpr int F1 = 0x70, F12 = 0x7B;
    if (virtualKey >= F1 && virtualKey <= F12)
        return QStringLiteral("F%1").arg(virtualKey - F1 + 1);
    return {};
}

}  // namespace

QString PortalTrigger(int modifiers, int virtualKey)
{
    const QString key = KeyName(virtualKey);
    if (key.isEmpty())
        return {};
    QString trigger;
    if (modifiers & ModControl)
        trigger += QLatin1String("CTRL+");
    if (modifiers & ModAlt)
        trigger += QLatin1String("ALT+");
    if (modifiers & ModShift)
        trigger += QLatin1String("SHIFT+");
    return trigger + key;
}

}  // namespace platform::detail
