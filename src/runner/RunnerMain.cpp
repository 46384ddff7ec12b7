/*
 * Starts the runner program: prepares the web engine process, builds the application, installs
 * message boxes and the icon, then stops with exit code 1 if the data folder is refused. Otherwise
 * it loads config.ini and lets CreateRunnerWindow check the first command-line argument before any
 * window exists. StartUp runs under ReportErrors, so a start-up failure still leaves a window to
 * show. The result is 0 when the argument is refused, otherwise whatever the event loop returns.
 */
#include "runner/RunnerMain.h"

#include <QElapsedTimer>
#include <cstdio>

#include "core/settings/AppPath.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "platform/DisplaySession.h"
#include "runner/RunnerArgument.h"
#include "runner/UnitTemp.h"
#include "web/WebEngineSetup.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NimboApplication.h"
#include "widgets/Skin.h"

std::unique_ptr<TFrmWebkioskNimbo> CreateRunnerWindow(Settings& settings, const QStringList& arguments)
{
    // QStringList::value gives an empty string when no argument was passed, so a bare start is
    // refused like a wrong one.
    const QString argument = arguments.value(1);
    if (!IsRunnerArgument(argument)) {
        ShowMsg(1, QStringLiteral("您打开的不是“Nimbo桌面”主程序！"));
        return nullptr;
    }
    auto window = std::make_unique<TFrmWebkioskNimbo>(settings);
    // A bad size is reported and the window still opens, at its design size and without a page.
    ReportErrors([&] { window->StartUp(argument); });
    return window;
}

int RunWebkiosk(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    PrepareWebEngineProcess();
    // Placement, dragging and the page probe need X11: on a Wayland session the window runs on XWayland.
    platform::QtPlatformChoice platformChoice;
    // platformChoice is made before the application is constructed and restored right after, so it
    // only affects that construction.
    NimboApplication app(argc, argv);
    platformChoice.restore();
    InstallMessageBoxes();
    app.setWindowIcon(AppIcon());
    const QString refusal = DataFolderRefusal();
    if (!refusal.isEmpty()) {
        ShowMsg(3, refusal);
        return 1;
    }

    Settings settings(GetAppPath() + QStringLiteral("config.ini"));
    std::unique_ptr<TFrmWebkioskNimbo> window = CreateRunnerWindow(settings, app.arguments());
    // The refusal notice has already been shown, so the program ends with 0 rather than an error
    // code.
    if (!window)
        return 0;
    if (qEnvironmentVariable("NIMBO_RUNNER_REPORT_LOAD") == QLatin1String("1")) {
        // sinceStart is a local of this function and lives until exec returns, so the captured
        // reference stays valid for every load.
        QObject::connect(window.get(), &TFrmWebkioskNimbo::pageLoaded, window.get(), [&sinceStart](bool ok) {
            std::printf("loaded %s %lld ms\n", ok ? "ok" : "failed",
                        static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    window->show();
    return app.exec();
}
