#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/favorites/QuickAdd.h"
#include "app/probe/PageWatch.h"
#include "app/shell/MainHotkey.h"
#include "app/shell/QuickLaunch.h"
#include "app/shell/UnitShow.h"
#include "app/update/UpdateTimer.h"
#include "core/settings/Settings.h"
#include "core/system/Clock.h"
#include "logic/Version.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"
#include "widgets/NimboApplication.h"
#include "widgets/ScreenPlacement.h"

#include <optional>

// The floating window's creation, first-show and close steps and its start timer.

namespace {

const QString RunnerTitle = QStringLiteral("FrmWebkioskNimbo");
constexpr int RunnerRepostMs = 500;
constexpr int RunnerPollMs = 20;

int ScreenWidth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

}  // namespace

void TFrmShow::FormCreate()
{
    // A value that is not a number stops the step right here (the error report shows it): no page watch,
    // no update timer and no hotkey in this run.
    Settings& settings = model_.settings;
    const int y = settings.floatTop().value_or(100);
    const int x = settings.floatLeft().value_or(ScreenWidth() - 200);
    // As saved, also partly off the screen; but a place on a screen that is gone (a monitor unplugged) would
    // leave the window out of reach, so it comes back to the primary screen's default place.
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    move(ReachablePosition(QPoint(x, y), size(), screens, QPoint(ScreenWidth() - 200, 100)));

    pageWatch_->StartPageWatch();

    settings.setInstalledVersion(QLatin1String(ProgramVersion));
    updateTimer_->armAtStart();

    if (startedWithArguments_)
        Timer1->start();

    if (settings.startMode() == StartMode::FloatingOnly)
        SetAutoRun();

    hotkey_->ReadHotKey();
    hotkey_->RegHotKey();
    quick_->RegQuickKey();
}

void TFrmShow::FormShow()
{
    ReportErrors([this] {
        Settings& settings = model_.settings;
        if (!settings.favoritesImportPending())
            return;
        // The flag goes to "0" even when the import fails: a second import into a filled table would only
        // repeat the failure, with one notice per row.
        try {
            RunFirstFavoritesImport(model_.favorites);
        } catch (...) {
            settings.setFavoritesImported();
            throw;
        }
        settings.setFavoritesImported();
    });
}

void TFrmShow::Timer1Timer()
{
    Timer1->stop();
    showMainWindow();
}

void TFrmShow::FormClose()
{
    // A position that cannot be saved is reported, but the runners are closed and the program still ends.
    ReportErrors([this] { model_.settings.setFloatPosition(x(), y()); });
    CloseRunners();
}

void TFrmShow::CloseRunners()
{
    // Ask, look again, and ask again now and then those that are still there, until all are gone or the
    // wait runs out. The time comes from the program's clock, so a test lets a hung runner's wait run out
    // without spending it.
    const qint64 start = MonotonicMs();
    std::optional<qint64> postedAt;
    for (qint64 now = start; now - start < RunnerCloseWaitMs; now = MonotonicMs()) {
        if (platform::FindWindowEndpoints(RunnerTitle).isEmpty())
            return;
        if (!postedAt || now - *postedAt >= RunnerRepostMs) {
            platform::PostWindowMessage(RunnerTitle, platform::MsgClose);
            postedAt = now;
        }
        SleepMs(RunnerPollMs);
    }
}
