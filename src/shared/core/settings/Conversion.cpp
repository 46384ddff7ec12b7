/*
 * Defines the program's error type and a strict decimal conversion that throws it on bad text.
 */
#include "core/settings/Conversion.h"

NimboError::NimboError(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
{
}

int StrToInt(const QString& text)
{
    bool ok = false;
    // Numbers out of the int range also fail.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        throw NimboError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    return value;
}
