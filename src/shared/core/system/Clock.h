#pragma once
#include <QDateTime>
#include <QtGlobal>

// The program's clock. Code whose behaviour depends on time passing (ask again after a while, hold still once
// seen, give up after a wait) reads the time here, so a test moves the time on instead of waiting for it.
// Times compared with the file system's (modification times) keep reading the system's clock.

// The date and time now, in local time and in UTC.
QDateTime CurrentDateTime();
QDateTime CurrentDateTimeUtc();
// Milliseconds on a clock that never goes back; only differences between two readings mean anything.
qint64 MonotonicMs();
// Blocks the calling thread for ms milliseconds.
void SleepMs(int ms);

// Test seam: where the time comes from. A replacement must be safe to call from any thread; it stays in place
// until it is replaced again.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual QDateTime currentDateTimeUtc() = 0;
    virtual qint64 monotonicMs() = 0;
    // A source that is not the system's moves its time on by ms instead of blocking.
    virtual void sleepMs(int ms) = 0;
};
// Puts source in place (null: the system's clock) and returns the one it replaced (null: the system's).
TimeSource* SetTimeSource(TimeSource* source);
