#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>

namespace platform {

// Where the mouse pointer is, in the coordinates QCursor::pos() uses. Asked ten times a second by the page
// probe for the whole run, so it costs as little as the system allows (on X11 a connection of its own, which
// spares the round trip through the toolkit's event thread). Needs a QGuiApplication.
QPoint PointerPosition();

// The process of the top-level window of another program under the mouse pointer; 0 when the pointer is over
// the desktop or one of our own windows, or when the system cannot tell. Needs a QGuiApplication.
qint64 ForeignWindowPidAtCursor();

// The top-level window of another program under the mouse pointer, as the system describes it.
struct ForeignWindow {
    quint64 id = 0;  // the system's handle of the window; 0: the pointer is not over another program's window
    qint64 pid = 0;
    QString title;
    QString instanceName;  // X: the instance part of WM_CLASS ("chromium (/tmp/p)"); else the program's name
    QString className;     // X: the class part of WM_CLASS ("Chromium", "firefox-esr"); else the window class
};
// Like ForeignWindowPidAtCursor, with the window's title and class. Needs a QGuiApplication.
ForeignWindow ForeignWindowAtCursor();

// The current title of a window ForeignWindowAtCursor found; "" when it is gone.
QString ForeignWindowTitle(quint64 id);

// The id of the window endpoint titled title that process pid owns; "" when it has none.
QString WindowEndpointOfProcess(const QString& title, qint64 pid);

}  // namespace platform
