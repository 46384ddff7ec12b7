#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "app/UnitShow.h"
#include "app/UnitUpdate.h"
#include "app/favorites/QuickAdd.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "logic/Version.h"
#include "platform/Platform.h"
#include "platform/SystemRoutines.h"
#include "widgets/NimboApplication.h"
#include "widgets/ScreenPlacement.h"

// The floating window's creation, first-show and close steps and its two timers.

namespace {

constexpr int FirstUpdateCheckMs = 300000;   // 5 minutes after start
constexpr int LaterUpdateCheckMs = 3600000;  // then every hour
const QString RunnerTitle = QStringLiteral("FrmWebkioskNimbo");
// How long the close step waits for the runners to go; one that is hung is left behind.
constexpr int RunnerCloseWaitMs = 3000;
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
    const QString top = ReadConfig(QStringLiteral("App"), QStringLiteral("Top"));
    const QString left = ReadConfig(QStringLiteral("App"), QStringLiteral("Left"));
    const int y = top.isEmpty() ? 100 : StrToInt(top);
    const int x = left.isEmpty() ? ScreenWidth() - 200 : StrToInt(left);
    // As saved, also partly off the screen; but a place on a screen that is gone (a monitor unplugged) would
    // leave the window out of reach, so it comes back to the primary screen's default place.
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    move(ReachablePosition(QPoint(x, y), size(), screens, QPoint(ScreenWidth() - 200, 100)));

    StartPageWatch();

    WriteConfig(QStringLiteral("Update"), QStringLiteral("Ver"), QLatin1String(ProgramVersion));
    if (ReadConfig(QStringLiteral("Update"), QStringLiteral("IsFirst")) == QLatin1String("1")) {
        // The first start checks for updates only from the next start on.
        WriteConfig(QStringLiteral("Update"), QStringLiteral("IsFirst"), QStringLiteral("0"));
    } else if (ReadConfig(QStringLiteral("Options"), QStringLiteral("IsUpdate")) != QLatin1String("0")) {
        TimerUpdate->setInterval(FirstUpdateCheckMs);
        TimerUpdate->start();
    }

    if (startedWithArguments_)
        Timer1->start();

    if (ReadConfig(QStringLiteral("Options"), QStringLiteral("RunSoftFlag")) == QLatin1String("1"))
        SetAutoRun();

    ReadHotKey();
    RegHotKey();
    RegQuickKey();
}

void TFrmShow::FormShow()
{
    ReportErrors([] {
        if (ReadConfig(QStringLiteral("Fav"), QStringLiteral("IsFirst")) != QLatin1String("1"))
            return;
        // The flag goes to "0" even when the import fails: a second import into a filled table would only
        // repeat the failure, with one notice per row.
        try {
            RunFirstFavoritesImport();
        } catch (...) {
            WriteConfig(QStringLiteral("Fav"), QStringLiteral("IsFirst"), QStringLiteral("0"));
            throw;
        }
        WriteConfig(QStringLiteral("Fav"), QStringLiteral("IsFirst"), QStringLiteral("0"));
    });
}

void TFrmShow::Timer1Timer()
{
    Timer1->stop();
    MenuShowMainClick();
}

void TFrmShow::TimerUpdateTimer()
{
    TimerUpdate->stop();
    StartUpdateCheck(false);
    TimerUpdate->setInterval(LaterUpdateCheckMs);
    TimerUpdate->start();
}

void TFrmShow::FormClose()
{
    // A position that cannot be saved is reported, but the runners are closed and the program still ends.
    ReportErrors([this] {
        WriteConfig(QStringLiteral("App"), QStringLiteral("Top"), QString::number(y()));
        WriteConfig(QStringLiteral("App"), QStringLiteral("Left"), QString::number(x()));
    });
    CloseRunners();
}

void TFrmShow::CloseRunners()
{
    // Ask, look again, and ask again now and then those that are still there, until all are gone or the
    // wait runs out.
    const QDeadlineTimer deadline(RunnerCloseWaitMs);
    QDeadlineTimer repost(0);
    while (!platform::FindWindowEndpoints(RunnerTitle).isEmpty() && !deadline.hasExpired()) {
        if (repost.hasExpired()) {
            platform::PostWindowMessage(RunnerTitle, platform::MsgClose);
            repost.setRemainingTime(RunnerRepostMs);
        }
        QThread::msleep(RunnerPollMs);
    }
}
