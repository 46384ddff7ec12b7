/*
 * Identifies the top-level window under the mouse pointer when it belongs to another process,
 * reading its handle, process id, title, class and program file name through Win32 calls.
 * ForeignWindowAtCursor fills the whole record and uses ForeignWindowTitle for the title.
 * WindowEndpointOfProcess picks, among the bus endpoints found by title, the one whose window
 * belongs to a given process.
 */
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
    // WindowFromPoint may hit a child control; the root ancestor is the top-level window whose
    // process is compared.
    window = GetAncestor(window, GA_ROOT);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // A window of our own process gives 0, the same as no window.
    return pid == GetCurrentProcessId() ? 0 : qint64(pid);
}

ForeignWindow ForeignWindowAtCursor()
{
    ForeignWindow found;
    POINT point;
    if (!GetCursorPos(&point))
        return found;
    HWND window = WindowFromPoint(point);
    window = window ? GetAncestor(window, GA_ROOT) : nullptr;
    DWORD pid = 0;
    if (!window || !GetWindowThreadProcessId(window, &pid) || pid == GetCurrentProcessId())
        return found;
    found.id = quint64(reinterpret_cast<quintptr>(window));
    found.pid = qint64(pid);
    found.title = ForeignWindowTitle(found.id);
    wchar_t className[256] = {};
    GetClassNameW(window, className, 256);
    // Chrome, Edge, Brave and Vivaldi share one window class; the program file tells them apart.
    found.className = QString::fromWCharArray(className);
    // When the process cannot be opened, instanceName stays empty and the rest of the record is
    // still returned.
    if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
        wchar_t path[MAX_PATH] = {};
        DWORD size = MAX_PATH;
        // size comes back as the written length; section keeps the part after the last backslash,
        // so "C:\Apps\x.exe" gives "x.exe".
        if (QueryFullProcessImageNameW(process, 0, path, &size))
            found.instanceName = QString::fromWCharArray(path, int(size)).section(QLatin1Char('\\'), -1);
        CloseHandle(process);
    }
    return found;
}

QString ForeignWindowTitle(quint64 id)
{
    const auto window = reinterpret_cast<HWND>(static_cast<quintptr>(id));
    wchar_t title[1024] = {};
    // Titles longer than 1023 characters are cut; a length of 0, for no title or a failed call,
    // gives an empty string.
    const int length = GetWindowTextW(window, title, 1024);
    return length > 0 ? QString::fromWCharArray(title, length) : QString();
}

QString WindowEndpointOfProcess(const QString& title, qint64 pid)
{
    // Endpoint ids are the endpoint windows' handles in hexadecimal.
    const QStringList ids = FindWindowEndpoints(title);
    for (const QString& id : ids) {
        bool ok = false;
        const auto window = reinterpret_cast<HWND>(static_cast<quintptr>(id.toULongLong(&ok, 16)));
        DWORD owner = 0;
        // An id that does not parse, or whose window is gone, is skipped.
        if (ok && GetWindowThreadProcessId(window, &owner) && qint64(owner) == pid)
            return id;
    }
    return {};
}

}  // namespace platform
