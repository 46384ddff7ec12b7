// The clock seam: the system's time when nothing replaces it, a test's clock while one is in place, and the
// system's again once that clock is gone.
#include <QTest>

#include "core/system/Clock.h"
#include "support/FakeClock.h"

using testing::FakeClock;

class TestClock final : public QObject {
    Q_OBJECT

private slots:
    void systemTimeWithoutReplacement()
    {
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime now = CurrentDateTimeUtc();
        const QDateTime after = QDateTime::currentDateTimeUtc();
        QVERIFY(before <= now && now <= after);
        QCOMPARE(now.timeSpec(), Qt::UTC);
        QCOMPARE(CurrentDateTime().timeSpec(), Qt::LocalTime);

        // It moves with real time.
        const qint64 first = MonotonicMs();
        QVERIFY(QTest::qWaitFor([&] { return MonotonicMs() > first; }, 5000));
    }

    void fakeTimeMovesOnlyWhenMoved()
    {
        const QDateTime start(QDate(2024, 3, 1), QTime(9, 0), Qt::UTC);
        FakeClock clock(start);
        const qint64 first = MonotonicMs();
        QCOMPARE(CurrentDateTimeUtc(), start);
        QCOMPARE(CurrentDateTime(), start.toLocalTime());
        QCOMPARE(MonotonicMs(), first);

        clock.advance(1500);
        QCOMPARE(MonotonicMs() - first, qint64(1500));
        QCOMPARE(CurrentDateTimeUtc(), start.addMSecs(1500));
        QCOMPARE(clock.elapsedMs(), qint64(1500));
    }

    void sleepUnderAFakeClockMovesItInsteadOfBlocking()
    {
        FakeClock clock;
        const qint64 first = MonotonicMs();
        SleepMs(3'600'000);  // an hour: blocking would end the test run long before
        QCOMPARE(MonotonicMs() - first, qint64(3'600'000));
        SleepMs(-5);  // nothing to wait for
        QCOMPARE(clock.elapsedMs(), qint64(3'600'000));
    }

    void replacedClockComesBack()
    {
        {
            FakeClock outer(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC));
            {
                FakeClock inner(QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
                QCOMPARE(CurrentDateTimeUtc().date().year(), 2030);
            }
            QCOMPARE(CurrentDateTimeUtc().date().year(), 2020);
        }
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime now = CurrentDateTimeUtc();
        QVERIFY(before <= now && now <= QDateTime::currentDateTimeUtc());
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
