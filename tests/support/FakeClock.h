#pragma once
// A clock that stands still until the test moves it on, in place of the program's clock for as long as the
// object lives: time-dependent code is tested by moving time, never by waiting for it.
#include <QDateTime>

#include <atomic>

#include "core/system/Clock.h"

namespace testing {

class FakeClock final : public TimeSource {
public:
    // Starts at start (UTC) and puts itself in place of the clock there is now.
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC));
    ~FakeClock() override;  // puts back the clock it replaced
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advance(qint64 ms);
    // How far the time has moved since this clock was put in place, by advance() and by the sleeps of the
    // code under test.
    qint64 elapsedMs() const { return elapsed_.load(); }

    QDateTime currentDateTimeUtc() override;
    qint64 monotonicMs() override;
    void sleepMs(int ms) override;

private:
    const QDateTime start_;
    std::atomic<qint64> elapsed_{0};
    TimeSource* const replaced_;
};

}  // namespace testing
