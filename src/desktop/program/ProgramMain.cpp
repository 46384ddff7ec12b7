// DesktopNimbo proper, loaded by its small entry (src/desktop/main.cpp) only in the first copy: one copy per
// user desktop.
#include "program/ProgramMain.h"

#include <QCoreApplication>

#include "app/InstanceNames.h"
#include "app/shell/UnitShow.h"
#include "core/settings/AppPath.h"
#include "core/settings/IniTemporaries.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "logic/SearchEngines.h"
#include "logic/favorites/FavoritesStore.h"
#include "platform/DisplaySession.h"
#include "platform/Platform.h"
#include "platform/ProcessInfo.h"
#include "platform/Signals.h"
#include "widgets/Guarded.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NimboApplication.h"
#include "widgets/Skin.h"

int NimboDesktopMain(int argc, char** argv, const platform::entry::Held* held)
{
    // The wake name is taken together with the guard, before anything else is built, so a second start made
    // while this copy starts is kept for it. A holder that takes no wake (just starting, or ending) makes
    // the second start try the guard again for a while: starting again right after 退出 works. Where the
    // entry took both already, they are only taken over.
    platform::InstanceGuard guard(InstanceGuardName);
    platform::WakeListener wake;
    if (held && (held->guard >= 0 || held->wake >= 0)) {
        guard.adopt(held->guard);
        wake.adopt(WakeMessageName, held->wake);
    } else if (platform::StartSingleInstance(guard, wake, WakeMessageName, InstanceGuardWaitMs,
                                             InstanceGuardRetryMs) ==
               platform::InstanceGuard::Result::AlreadyRunning) {
        // The running copy opens its main window; this one passes nothing on and waits for no answer.
        return 0;
    }
    // A data folder that is a link or another user's is not touched at all: the user is told and nothing
    // runs.
    const QString refusal = DataFolderRefusal();
    if (!refusal.isEmpty()) {
        NimboApplication app(argc, argv);
        InstallMessageBoxes();
        ShowMsg(3, refusal);
        return 1;
    }
    RemoveStaleSettingsTemporaries(GetAppPath());

    // The web module loaded later runs without the sandbox for root, which must be settled before the
    // application object exists. Its GL context is made only when it is loaded (app/WebEngineGl.h): the
    // resident program maps no GL driver.
    if (platform::RunningAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    // On a Wayland session the floating window needs XWayland; the choice is read once, by the application
    // object, and not passed on to the runners and tools this program starts.
    platform::QtPlatformChoice platformChoice;
    int exitCode = 0;
    {
        NimboApplication app(argc, argv);
        platformChoice.restore();
        // The floating window ends the program when it closes; the main window and dialogs only hide.
        app.setQuitOnLastWindowClosed(false);
        InstallMessageBoxes();
        app.setWindowIcon(AppIcon());

        // The model outlives every window, which it is handed to.
        Settings settings(GetAppPath() + QStringLiteral("config.ini"));
        SearchEngines searchEngines(GetAppPath() + QStringLiteral("Search.db"));
        FavoritesStore favorites(GetAppPath() + QStringLiteral("Favorites.db"));
        const AppModel model{settings, searchEngines, favorites};

        TFrmShow FrmShow(model, argc > 1);
        QObject::connect(&wake, &platform::WakeListener::woken, &FrmShow,
                         Guarded(&FrmShow, &TFrmShow::showMainWindow));
        wake.startDelivering();
        // From the first moment of the close step on, a new start is told that nobody listens and waits for
        // the guard instead of waking a copy that is going away.
        QObject::connect(&FrmShow, &TFrmShow::closing, &wake, &platform::WakeListener::close);
        // A kill or the end of the session ends the program the way "退出" does: position saved, runners
        // closed. The session's end closes the windows (the close step runs there); its save requests at
        // checkpoints or at a logout that may still be cancelled end nothing.
        platform::OnTerminationRequest([&FrmShow] { FrmShow.CloseAndQuit(); });
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &FrmShow,
                         Guarded(&FrmShow, &TFrmShow::CloseAndQuit));

        FrmShow.show();
        exitCode = app.exec();
        wake.close();
        // The windows go before the guard: the hotkey grab and the tray icon are given back first, so a copy
        // started right after this one finds them free.
    }
    guard.release();
    return exitCode;
}
