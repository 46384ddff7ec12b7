#pragma once
// Everything the operating system does for the two programs. One backend per system is chosen in CMake
// (linux/, windows/, fallback/); nothing outside this folder tests for the system.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace platform {

// ---- Single instance --------------------------------------------------------------------------------------
// A per-user guard named after guardName. Usable before any Q*Application exists.
class InstanceGuard final {
public:
    enum class Result { First, AlreadyRunning };
    explicit InstanceGuard(const QString& guardName);
    ~InstanceGuard();  // releases
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Waits at most waitMs. A guard whose owner died is taken over (the caller is then the first copy).
    // A guard that cannot be created at all also makes the caller the first copy.
    Result acquire(int waitMs);
    // Takes over the guard the program's entry took before Qt was loaded (a handle of platform/FirstCopy.h);
    // false, holding nothing, on a system whose entry hands nothing over.
    bool adopt(std::intptr_t handle);
    void release();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Tells the running copy to wake, without waiting for an answer. Usable before any Q*Application exists.
// False when no copy listens under wakeName (one that is still starting or already ending); a system that
// cannot tell reports true.
bool SendWake(const QString& wakeName);

// In the running copy: emits woken() for every wake sent to wakeName.
class WakeListener final : public QObject {
    Q_OBJECT
public:
    explicit WakeListener(QObject* parent = nullptr);
    ~WakeListener() override;
    // Takes the name. Usable before any Q*Application exists, so a copy can take it the moment it holds the
    // guard; wakes sent from then on wait for startDelivering(). Call only while holding the guard: a
    // leftover of an earlier copy under the same name is taken over.
    bool listen(const QString& wakeName);
    // Takes over the wake name the program's entry took under wakeName (a handle of platform/FirstCopy.h);
    // false on a system whose entry hands nothing over.
    bool adopt(const QString& wakeName, std::intptr_t handle);
    // Needs the application object: woken() is emitted from now on, first for the wakes that waited.
    void startDelivering();
    // Gives the name up; SendWake() then reports that nobody listens, so a copy started while this one ends
    // knows to wait for the guard.
    void close();
signals:
    void woken();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The start of every copy. Takes the guard within waitMs and then the wake name (listener.listen()):
// First. Otherwise wakes the copy that holds the guard: AlreadyRunning. A holder that does not take wakes is
// starting or ending, so the guard is tried again, and the wake sent again, for up to retryMs; a holder that
// neither listens nor goes within that time counts as running.
InstanceGuard::Result StartSingleInstance(InstanceGuard& guard, WakeListener& listener,
                                          const QString& wakeName, int waitMs, int retryMs);

// ---- Messages between top-level windows and programs
// ------------------------------------------------------- Stand-in for "find the top-level windows titled X
// and post them message M". Message numbers follow the Windows ones where there is one.
constexpr int MsgClose = 0x0010;          // WM_CLOSE
constexpr int MsgRefreshTools = 10925;    // WM_REFRESHTOOLS
constexpr int MsgQueryPage = 0x8000 + 1;  // asks a runner for its page; answered with title "\n" url (UTF-8)

// A window registers itself under its title for as long as the endpoint lives (per user).
class WindowEndpoint final : public QObject {
    Q_OBJECT
public:
    WindowEndpoint(const QString& title, QObject* parent = nullptr);
    ~WindowEndpoint() override;
    bool isListening() const;
    // Answers MsgQueryPage-like questions; without one the question gets an empty answer. The handler runs
    // in this endpoint's thread, so a question asked from that same thread can only time out.
    void setQueryHandler(std::function<QByteArray(int message)> handler);
    QString id() const;  // unique name of this endpoint
signals:
    void messageReceived(int message, const QByteArray& payload);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Posts to every endpoint titled title; returns how many took the message. Never waits for a handler: an
// endpoint that does not read is given the message if its queue has room, else skipped.
int PostWindowMessage(const QString& title, int message, const QByteArray& payload = {});
// The ids of the live endpoints titled title.
QStringList FindWindowEndpoints(const QString& title);
// Asks one endpoint a question and waits at most timeoutMs for the answer; empty on timeout or failure.
QByteArray QueryWindowEndpoint(const QString& endpointId, int message, int timeoutMs);

// ---- Global hotkey
// ------------------------------------------------------------------------------------------
constexpr int ModAlt = 1, ModControl = 2, ModShift = 4;  // MOD_ALT, MOD_CONTROL, MOD_SHIFT
constexpr int VirtualKeySpace = 0x20;                    // VK_SPACE

// Needs a QGuiApplication. registerHotkey returns false when the system refuses (a taken combination): the
// caller stays silent, as the program runs on without a hotkey. Where the desktop is asked first (Linux: the
// GlobalShortcuts portal), its answer comes later: registerHotkey says true at once, and a refusal of both
// the desktop and the fallback shows in isRegistered() afterwards.
// Which of the program's global shortcuts an instance binds; the desktop and the system know each by its own
// names, so both can be bound at once.
struct HotkeyName {
    QString portalId;     // the GlobalShortcuts portal's shortcut id
    QString description;  // what the desktop's shortcut settings show
    QString atom;         // the system's hotkey atom
};
// [Options] HotKey, which shows the main window.
HotkeyName MainWindowHotkey();
// [Options] QuickKey, which shows the quick launcher.
HotkeyName QuickLaunchHotkey();

class GlobalHotkey final : public QObject {
    Q_OBJECT
public:
    explicit GlobalHotkey(QObject* parent = nullptr);  // the main window's hotkey
    GlobalHotkey(HotkeyName name, QObject* parent);
    ~GlobalHotkey() override;
    bool registerHotkey(int modifiers, int virtualKey);
    void unregisterHotkey();
    bool isRegistered() const;

    // Keys typed right after the hotkey would go to the window the user was in until the window the hotkey
    // shows has the focus. With this on, the keyboard is held from the moment the hotkey is seen and what is
    // typed is kept; handKeyboardTo() gives it back and delivers the kept keys to the window, in order. The
    // keyboard is given back by itself after holdMs. Where the system needs none of this it does nothing.
    void setHoldsKeyboard(bool holds, int holdMs = 1000);
    void handKeyboardTo(QWindow* window);
signals:
    void activated();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// ---- Shell
// ------------------------------------------------------------------------------------------------- The
// shell's "Open": a web address to the default browser, a document to its program, a program started
// detached. Nothing is reported.
void ShellOpen(const QString& target);
// Starts a command line (split as the system splits command lines); a bare program name is looked up in the
// application folder first, then on the search path. False when nothing started.
bool StartCommandLine(const QString& commandLine);
// Starts a program with arguments, detached. False when it did not start.
bool StartProgram(const QString& program, const QStringList& arguments);

// Test seams: replace the opener and the starters; an empty function restores the real one.
using ShellOpener = std::function<void(const QString& target)>;
ShellOpener SetShellOpener(ShellOpener opener);
using CommandStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
CommandStarter SetCommandStarter(CommandStarter starter);

// The fixed Internet Explorer path where that browser exists on this system, else "".
QString InternetExplorerPath();

// ---- Autostart
// --------------------------------------------------------------------------------------------- The command
// registered to start with the user's session under the name "Nimbo桌面" ("" when none). Linux: the Exec line
// of $XDG_CONFIG_HOME/autostart/Nimbo桌面.desktop; Windows: the HKLM Run value.
QString ReadAutostartCommand();
// Throws NimboError("Failed to set data for 'Nimbo桌面'") when it cannot be written.
void WriteAutostartCommand(const QString& command);
void RemoveAutostartEntry();

// ---- Folders
// ----------------------------------------------------------------------------------------------- The browser
// favourites folder: $NIMBO_FAVORITES_DIR when set, else the system's ("" when there is none).
QString FavoritesFolder();
// A per-user folder for our web profiles and other data.
QString UserDataFolder();
// The hand-over icon file between the main program and the runner.
QString HandOverIconPath();
// The per-user folder for the instance guard, the wake and the window endpoints: $XDG_RUNTIME_DIR, else a
// folder of ours in the temporary folder, private to the user ("" when none can be had safely).
QString RuntimeFolder();

// ---- Browsers
// ---------------------------------------------------------------------------------------------- Where the
// web browsers keep their profiles for this user; an empty entry does not exist on this system.
struct BrowserFolders {
    QString home;
    QString configHome;    // Linux: $XDG_CONFIG_HOME or ~/.config
    QString localAppData;  // Windows: %LOCALAPPDATA%
    QString appData;       // Windows: %APPDATA%
};
// $NIMBO_BROWSER_ROOT, when set, stands for a home folder with everything below it (.config, AppData/Local,
// AppData/Roaming), so a test lays out browser profiles of any system in a folder of its own.
BrowserFolders BrowserDataFolders();
// The system's name for the user's default web browser: a desktop entry on Linux ("firefox.desktop"), a
// program id on Windows ("ChromeHTML"); "" when unknown. $NIMBO_DEFAULT_BROWSER, when set, is taken instead.
QString DefaultBrowserName();

}  // namespace platform
