// Entry of DesktopNimbo: one copy per user desktop. A second start wakes the running copy and ends before
// any window, setting or application object is made, so it lives only a few milliseconds.
#include <QCoreApplication>

#include "app/DataModule.h"
#include "app/InstanceNames.h"
#include "app/UnitShow.h"
#include "platform/Platform.h"
#include "platform/ProcessInfo.h"
#include "platform/Signals.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NimboApplication.h"
#include "widgets/Skin.h"

int main(int argc, char** argv)
{
    platform::InstanceGuard guard(InstanceGuardName);
    if (guard.acquire(InstanceGuardWaitMs) == platform::InstanceGuard::Result::AlreadyRunning) {
        // The running copy opens its main window; this one passes nothing on and waits for no answer.
        platform::SendWake(WakeMessageName);
        return 0;
    }

    // The web module loaded later shares its GL contexts and, for root, runs without the sandbox; both must
    // be settled before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (platform::RunningAsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    int exitCode = 0;
    {
        NimboApplication app(argc, argv);
        // The floating window ends the program when it closes; the main window and dialogs only hide.
        app.setQuitOnLastWindowClosed(false);
        InstallMessageBoxes();
        app.setWindowIcon(AppIcon());
        // Listening before the floating window exists keeps a wake that arrives during start-up.
        platform::WakeListener wake;
        wake.listen(WakeMessageName);

        TFrmShow FrmShow(argc > 1);
        CreateDataModule();
        QObject::connect(&wake, &platform::WakeListener::woken, &FrmShow, &TFrmShow::MenuShowMainClick);
        // A logout, kill or session quit ends the program the way "退出" does: position saved, runners
        // closed.
        platform::OnTerminationRequest([&FrmShow] { FrmShow.CloseAndQuit(); });
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &FrmShow, &TFrmShow::CloseAndQuit);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &FrmShow, &TFrmShow::CloseAndQuit);

        FrmShow.show();
        exitCode = app.exec();
        // The windows go before the guard: the hotkey grab and the tray icon are given back first, so a copy
        // started right after this one finds them free.
    }
    guard.release();
    return exitCode;
}
