/*
 * Each call loads the replacement source once and answers from it when one is set, else from the
 * system, so SetTimeSource switches all of them together.
 */
#include "core/system/Clock.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>

namespace {

// Read on every thread that asks for the time, swapped only by tests.
std::atomic<TimeSource*> replacement{nullptr};

}  // namespace

QDateTime CurrentDateTime()
{
    // Derived from the UTC reading, so a replaced source also sets local time.
    return CurrentDateTimeUtc().toLocalTime();
}

QDateTime CurrentDateTimeUtc()
{
    TimeSource* source = replacement.load();
    return source ? source->currentDateTimeUtc() : QDateTime::currentDateTimeUtc();
}

qint64 MonotonicMs()
{
    if (TimeSource* source = replacement.load())
        return source->monotonicMs();
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

void SleepMs(int ms)
{
    // Non-positive waits return before any source is asked.
    if (ms <= 0)
        return;
    if (TimeSource* source = replacement.load()) {
        source->sleepMs(ms);
        return;
    }
    QThread::msleep(static_cast<unsigned long>(ms));
}

TimeSource* SetTimeSource(TimeSource* source)
{
    return replacement.exchange(source);
}
