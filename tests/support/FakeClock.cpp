#include "support/FakeClock.h"

namespace testing {

namespace {
// Far from zero, as the system's monotonic clock is a while after boot: code that takes 0 for "never" would
// show up here as it would in the field.
constexpr qint64 MonotonicStart = 86'400'000;
}  // namespace

FakeClock::FakeClock(const QDateTime& start) : start_(start.toUTC()), replaced_(SetTimeSource(this)) {}

FakeClock::~FakeClock()
{
    SetTimeSource(replaced_);
}

void FakeClock::advance(qint64 ms)
{
    elapsed_ += ms;
}

QDateTime FakeClock::currentDateTimeUtc()
{
    return start_.addMSecs(elapsed_.load());
}

qint64 FakeClock::monotonicMs()
{
    return MonotonicStart + elapsed_.load();
}

void FakeClock::sleepMs(int ms)
{
    elapsed_ += ms;
}

}  // namespace testing
