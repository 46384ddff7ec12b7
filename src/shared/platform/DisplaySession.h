#pragma once
// How the two programs meet the user's display session: which Qt platform they ask for, and the names by
// which tools that list windows find our windows.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

class QWindow;

namespace platform {

// The Qt platform plugin the programs ask for in this environment, "" to leave the choice to Qt. The floating
// window's placement, its always-on-top flag, the colour-keyed shapes, window dragging and the page probe all
// need X11, so a Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland) runs them through
// XWayland: "xcb;wayland" (Qt tries them in turn, so without XWayland they still start as Wayland clients). A
// platform the user named in QT_QPA_PLATFORM always wins.
QByteArray QtPlatformForSession(const QProcessEnvironment& environment);

// Puts that choice in place for the application object about to be built; construct it before any
// Q*Application exists. restore() (or the end of its life) takes the choice back out of the environment
// once the application object has read it, so the programs and tools we start make their own choice.
class QtPlatformChoice final {
public:
    explicit QtPlatformChoice(
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~QtPlatformChoice();
    QtPlatformChoice(const QtPlatformChoice&) = delete;
    QtPlatformChoice& operator=(const QtPlatformChoice&) = delete;
    QByteArray chosen() const { return chosen_; }
    void restore();

private:
    QByteArray chosen_;
};

// Gives a top-level window the name tools find it by, apart from the title the user reads. On X11 this is
// the instance part of WM_CLASS (`xdotool search --classname <name>`); the class part stays the program's.
// Needs the window's native surface; a system without such a name ignores the call.
void SetWindowInstanceName(QWindow* window, const QString& name);

// Asks task bars and pagers to leave the window out (on X11 _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER).
// Call it before the window is mapped: window managers read the state when they take the window on.
void SetSkipTaskBar(QWindow* window);

}  // namespace platform
