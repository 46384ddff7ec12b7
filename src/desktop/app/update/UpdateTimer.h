#pragma once
#include <QObject>

class QTimer;
class Settings;

// The automatic update check: 5 minutes after start, then every hour (TimerUpdate). Armed only where the
// settings allow it and never at the first start, which only marks that it has happened.
class UpdateTimer final : public QObject {
    Q_OBJECT
public:
    UpdateTimer(Settings& settings, QObject* parent);

    // The start step's part: arms the timer, or marks the first start as done.
    void armAtStart();

private:
    void TimerUpdateTimer();

    Settings& settings_;
    QTimer* TimerUpdate;
};
