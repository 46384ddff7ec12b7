// Ranking classes every candidate in one pass over its text; the results shown are marked by walking the
// text. Both must give the same class for any name and query, fuzzy rules or not, and ranking must keep
// the same best results whatever the number asked.
#include "logic/quick/Matcher.h"
#include "logic/quick/PinyinTable.h"
#include "logic/quick/Ranker.h"

#include <QTest>

#include <random>

using quick::MatchClass;

namespace {

// Names mixing polyphones, zh/ch/sh initials, finals the fuzzy rules swap, Latin words, digits, signs and
// full-width letters, so that queries built from them meet every rule.
const char* const kParts[] = {"行",   "乐",     "长",   "重",   "银",   "张",   "上",   "吃",   "牛奶",
                              "风景", "心情",   "发货", "哔哩", "百度", "网盘", "中国", "朝阳", "绿",
                              "Git",  "Hub",    " ",    "-",    "11",   "ｘ",   "Pro",  "Code", "a",
                              "b",    "Studio", "音",   "调",   "觉",   "𠀾",   "〇",   "，"};

QString RandomName(std::mt19937& random)
{
    QString name;
    const int parts = 1 + static_cast<int>(random() % 5);
    for (int p = 0; p < parts; ++p)
        name += QString::fromUtf8(kParts[random() % std::size(kParts)]);
    return name;
}

// A query made from the name's own readings, initials and characters, then cut, shortened inside or
// changed, so that most are near misses or partial matches rather than unrelated letters.
QString QueryFor(const QString& folded, std::mt19937& random)
{
    QString typed;
    const QList<uint> codes = folded.toUcs4();
    for (const uint code : codes) {
        const quick::Readings readings = quick::ReadingsOf(code);
        const int way = static_cast<int>(random() % 4);
        if (readings.count > 0 && way < 3) {
            const std::string_view syllable =
                quick::SyllableText(readings.first[random() % static_cast<unsigned>(readings.count)]);
            const size_t length = way == 0   ? syllable.size()
                                  : way == 1 ? 1
                                             : std::min<size_t>(2, syllable.size());
            typed += QString::fromLatin1(syllable.data(), static_cast<qsizetype>(length));
        } else {
            typed += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
    }
    const int from = typed.isEmpty() ? 0 : static_cast<int>(random() % (typed.size() / 2 + 1));
    typed = typed.mid(from, 1 + static_cast<int>(random() % 12));
    switch (random() % 5) {
        case 0:
            if (typed.size() > 2)
                typed.remove(1 + static_cast<int>(random() % (typed.size() - 1)), 1);
            break;
        case 1:
            typed += QLatin1Char(static_cast<char>('a' + random() % 26));
            break;
        case 2:
            typed.insert(static_cast<int>(random() % (typed.size() + 1)), QLatin1Char(' '));
            break;
        default:
            break;
    }
    return typed;
}

}  // namespace

class TestQuickClassify : public QObject {
    Q_OBJECT

private slots:
    void classesAgreeWithWalking_data()
    {
        QTest::addColumn<unsigned>("fuzzy");
        QTest::newRow("no fuzzy rule") << 0u;
        QTest::newRow("every fuzzy rule") << unsigned(quick::FuzzyAll);
        QTest::newRow("initials only") << unsigned(quick::FuzzyZZh | quick::FuzzyCCh | quick::FuzzySSh);
        QTest::newRow("finals only") << unsigned(quick::FuzzyAnAng | quick::FuzzyEnEng | quick::FuzzyInIng);
    }

    void classesAgreeWithWalking()
    {
        QFETCH(unsigned, fuzzy);
        std::mt19937 random(2026 + fuzzy);
        int matched = 0;
        for (int n = 0; n < 1500; ++n) {
            const QString folded = quick::FoldForMatch(RandomName(random));
            const QString typed = QueryFor(folded, random);
            const quick::Query query(typed, fuzzy);
            for (const MatchClass worst : {MatchClass::Exact, MatchClass::Prefix, MatchClass::WordStart,
                                           MatchClass::Substring, MatchClass::Subsequence}) {
                const MatchClass walked = quick::MatchTextUpTo(query, folded, worst, true).kind;
                const MatchClass classed = quick::ClassOf(query, folded, worst);
                if (walked != classed)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" in \"%2\" up to class %3: walked %4, classed %5")
                                         .arg(typed, folded)
                                         .arg(int(worst))
                                         .arg(int(walked))
                                         .arg(int(classed))));
            }
            if (quick::ClassOf(query, folded, MatchClass::Subsequence) != MatchClass::None) {
                ++matched;
                // The letter filter before classing must never reject a match.
                QVERIFY2(query.mayMatch(folded, quick::LetterMask(folded)),
                         qPrintable(typed + " in " + folded));
            }
        }
        // The queries must exercise matches, not only misses.
        QVERIFY2(matched > 300, qPrintable(QString::number(matched)));
    }

    // Web addresses are kept one byte per character and classed as they are kept.
    void bytesClassLikeCharacters()
    {
        std::mt19937 random(11);
        const char* const parts[] = {"github", ".com", "/",   "docs",  "-",   "api",
                                     "v2",     "2024", "?q=", "baidu", "pan", "."};
        int matched = 0;
        for (int n = 0; n < 3000; ++n) {
            QString address;
            const int count = 1 + static_cast<int>(random() % 6);
            for (int p = 0; p < count; ++p)
                address += QLatin1String(parts[random() % std::size(parts)]);
            const QString typed = QueryFor(address, random);
            const QByteArray bytes = address.toLatin1();
            const QLatin1StringView kept(bytes);
            const quick::Query query(typed);
            for (const MatchClass worst : {MatchClass::Exact, MatchClass::Prefix, MatchClass::WordStart,
                                           MatchClass::Substring, MatchClass::Subsequence}) {
                const MatchClass asCharacters = quick::ClassOf(query, address, worst);
                QCOMPARE(quick::ClassOf(query, kept, worst), asCharacters);
                QCOMPARE(quick::MatchTextUpTo(query, address, worst, true).kind, asCharacters);
            }
            const quint32 letters = quick::LetterMask(address);
            QCOMPARE(query.mayMatch(kept, letters), query.mayMatch(address, letters));
            matched += quick::ClassOf(query, kept, MatchClass::Substring) != MatchClass::None ? 1 : 0;
        }
        QVERIFY2(matched > 600, qPrintable(QString::number(matched)));
    }

    // A word too long for the one-pass classes falls back to the walk and still matches.
    void longWordsStillMatch()
    {
        const QString name = QString(40, QChar(0x884c));  // 行 × 40
        const quick::Query query(QString(40, QLatin1Char('h')) + QString(30, QLatin1Char('x')));
        QCOMPARE(quick::ClassOf(query, name, MatchClass::Subsequence), MatchClass::None);
        const quick::Query exact(QStringLiteral("xing").repeated(40));
        QCOMPARE(quick::ClassOf(exact, name, MatchClass::Subsequence), MatchClass::Exact);
    }

    // Keeping only the best few while ranking must give the head of the full order.
    void fewestAskedAreTheHeadOfTheOrder()
    {
        std::mt19937 random(7);
        std::vector<quick::Entry> entries;
        for (int n = 0; n < 400; ++n) {
            quick::Entry entry;
            entry.name = RandomName(random);
            entry.id = n;
            quick::Prepare(entry);
            entries.push_back(entry);
        }
        std::vector<double> uses(entries.size());
        for (double& use : uses)
            use = random() % 3;
        for (const char* typed : {"h", "xing", "git", "yy", "z"}) {
            const quick::Query query{QString::fromLatin1(typed)};
            const quick::RankResult all = quick::Rank(query, entries, uses, 1000);
            QVERIFY2(all.top.size() > 5, typed);
            const quick::RankResult few = quick::Rank(query, entries, uses, 5);
            QCOMPARE(few.matching, all.matching);
            for (size_t i = 0; i < few.top.size(); ++i)
                QCOMPARE(few.top[i].entry, all.top[i].entry);
        }
    }
};

QTEST_GUILESS_MAIN(TestQuickClassify)
#include "tst_quick_classify.moc"
