#include <QCursor>

#include <windows.h>

#include "platform/Platform.h"
#include "platform/WindowAtCursor.h"

namespace platform {

QPoint PointerPosition()
{
    return QCursor::pos();
}

qint64 ForeignWindowPidAtCursor()
{
    POINT point;
    if (!GetCursorPos(&point))
        return 0;
    HWND window = WindowFromPoint(point);
    if (!window)
        return 0;
    window = GetAncestor(window, GA_ROOT);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid == GetCurrentProcessId() ? 0 : qint64(pid);
}

QString WindowEndpointOfProcess(const QString& title, qint64 pid)
{
    // Endpoint ids are the endpoint windows' handles in hexadecimal.
    const QStringList ids = FindWindowEndpoints(title);
    for (const QString& id : ids) {
        bool ok = false;
        const auto window = reinterpret_cast<HWND>(static_cast<quintptr>(id.toULongLong(&ok, 16)));
        DWORD owner = 0;
        if (ok && GetWindowThreadProcessId(window, &owner) && qint64(owner) == pid)
            return id;
    }
    return {};
}

}  // namespace platform
