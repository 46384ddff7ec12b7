// A bookmark file is whatever the user picks, up to hundreds of megabytes: the readers' time must grow in
// step with their input, never with its square. Each shape of hostile input is read at two sizes, eight
// times apart; a linear reader takes about eight times as long, a quadratic one about sixty-four times.
// Comparing the two sizes on the same machine at the same moment keeps the test independent of how fast
// or how loaded the machine is. The sizes are large enough that neither input fits in a processor cache.
#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <limits>

#include "logic/bookmarks/ChromiumBookmarks.h"
#include "logic/bookmarks/NetscapeHtml.h"

namespace {

using Reader = BookmarkRead (*)(const QByteArray&);

constexpr int Factor = 8;

// Halfway, on a log scale, between linear (8) and quadratic (64) growth.
constexpr double MaxGrowth = 24.0;

QByteArray Hostile(const QByteArray& head, const QByteArray& unit, int count, const QByteArray& tail)
{
    return head + unit.repeated(count) + tail;
}

}  // namespace

class TestBookmarkReadCost final : public QObject {
    Q_OBJECT
private slots:
    void growsLinearly_data();
    void growsLinearly();
};

void TestBookmarkReadCost::growsLinearly_data()
{
    QTest::addColumn<bool>("chromium");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("count");  // units in the smaller input

    QTest::newRow("& without ; in a title")
        << false << QByteArray("<DL><DT><A HREF=\"x\">") << QByteArray("&") << QByteArray() << 16000;
    QTest::newRow("& without ; in an attribute")
        << false << QByteArray("<DL><DT><A HREF=\"") << QByteArray("&") << QByteArray("\">t</A>") << 16000;
    QTest::newRow("many quoted attributes on one line")
        << false << QByteArray("<DL><DT><A") << QByteArray(" B=\"\"") << QByteArray(">t</A>") << 8000;
    QTest::newRow("entity-like runs") << false << QByteArray("<DL><DT><A HREF=\"x\">")
                                      << QByteArray("&#x1&amp&lt") << QByteArray(";") << 4000;
    QTest::newRow("many entries") << false << QByteArray("<DL><p>\n")
                                  << QByteArray(
                                         "<DT><A HREF=\"http://a/?x=1&amp;y\" ADD_DATE=\"1\">t &amp; u</A>\n")
                                  << QByteArray("</DL>") << 8000;
    QTest::newRow("Chromium: many entries")
        << true << QByteArray("{\"roots\":{\"other\":{\"children\":[")
        << QByteArray("{\"type\":\"url\",\"name\":\"n\",\"url\":\"u\",\"date_added\":\"1\"},")
        << QByteArray("{}]}}}") << 16000;
    QTest::newRow("Chromium: repeated keys")
        << true << QByteArray("{\"roots\":{\"other\":{\"children\":[{") << QByteArray("\"type\":\"url\",")
        << QByteArray("\"url\":\"u\"}]}}}") << 64000;
}

void TestBookmarkReadCost::growsLinearly()
{
    QFETCH(bool, chromium);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, unit);
    QFETCH(QByteArray, tail);
    QFETCH(int, count);
    const Reader read = chromium ? &ParseChromiumBookmarks : &ParseNetscapeHtml;
    const QByteArray small = Hostile(head, unit, count, tail);
    const QByteArray large = Hostile(head, unit, count * Factor, tail);

    // The fastest of a few alternating reads is what the reader costs; slower ones met a busy machine.
    qint64 smallBest = std::numeric_limits<qint64>::max();
    qint64 largeBest = std::numeric_limits<qint64>::max();
    QElapsedTimer timer;
    for (int round = 0; round < 5; ++round) {
        timer.start();
        read(small);
        smallBest = std::min(smallBest, timer.nsecsElapsed());
        timer.start();
        read(large);
        largeBest = std::min(largeBest, timer.nsecsElapsed());
    }
    const double growth = double(largeBest) / double(std::max<qint64>(smallBest, 1));
    if (growth > MaxGrowth)
        QFAIL(qPrintable(QStringLiteral("%1 times the input took %2 times as long (%3 ms, %4 ms)")
                             .arg(Factor)
                             .arg(growth, 0, 'f', 1)
                             .arg(smallBest / 1e6, 0, 'f', 2)
                             .arg(largeBest / 1e6, 0, 'f', 2)));
}

QTEST_GUILESS_MAIN(TestBookmarkReadCost)
#include "tst_bookmark_read_cost.moc"
