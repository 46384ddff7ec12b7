/*
 * Runs the automatic update check on one timer: armAtStart marks the first start as done or starts
 * a five-minute wait, and each timeout starts a non-interactive check, then waits an hour.
 */
#include "app/update/UpdateTimer.h"

#include <QTimer>

#include "app/update/UnitUpdate.h"
#include "core/settings/Settings.h"
#include "widgets/Guarded.h"

namespace {
constexpr int FirstUpdateCheckMs = 300000;   // 5 minutes after start
constexpr int LaterUpdateCheckMs = 3600000;  // then every hour
}  // namespace

UpdateTimer::UpdateTimer(Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings), TimerUpdate(new QTimer(this))
{
    TimerUpdate->setObjectName(QStringLiteral("TimerUpdate"));
    connect(TimerUpdate, &QTimer::timeout, this, Guarded(this, &UpdateTimer::TimerUpdateTimer));
}

void UpdateTimer::armAtStart()
{
    if (settings_.isFirstStart()) {
        // The first start checks for updates only from the next start on.
        settings_.setFirstStartDone();
    } else if (settings_.autoUpdateAllowed()) {
        TimerUpdate->setInterval(FirstUpdateCheckMs);
        TimerUpdate->start();
    }
}

void UpdateTimer::TimerUpdateTimer()
{
    TimerUpdate->stop();
    // Its result is ignored: a check still running skips this one, and the timer rearms
    // regardless.
    StartUpdateCheck(false, settings_.installedVersion());
    TimerUpdate->setInterval(LaterUpdateCheckMs);
    TimerUpdate->start();
}
