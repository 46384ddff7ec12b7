// Matching and ranking of the quick launcher: pinyin, initials, mixes, polyphones, Latin, addresses, fuzzy
// pinyin, and the order of results.
#include "logic/quick/Matcher.h"
#include "logic/quick/Ranker.h"
#include "logic/quick/UseCounts.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using quick::MatchClass;

// Registers MatchClass with Qt's metatype system, so it can serve as a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(quick::MatchClass)

namespace {

// The marked characters of text, runs joined by "|": "Git|Hub".
QString Marked(const QString& text, const std::vector<quick::Mark>& marks)
{
    QStringList runs;
    // Marks are read in the order given, each as a run of the unfolded text. No marks give the
    // empty string, which is what the None rows expect.
    for (const quick::Mark& mark : marks)
        runs << text.mid(mark.from, mark.length);
    return runs.join(QLatin1Char('|'));
}

// Builds one entry of the given kind. The address goes both to target and to detail, and detail is
// the line that address matches are marked on.
quick::Entry MakeEntry(const QString& name, quick::EntryKind kind = quick::EntryKind::Favorite,
                       const QString& address = {})
{
    quick::Entry entry;
    entry.kind = kind;
    entry.name = name;
    entry.target = address;
    entry.detail = address;
    // The counter is shared by every call in the run. Even entries with the same name and kind
    // therefore get different ids, and so different use-count keys.
    static int nextId = 0;
    entry.id = ++nextId;  // distinct use-count keys
    // Prepare is run on every entry here, before ranking ever sees it.
    quick::Prepare(entry);
    return entry;
}

// Maps ranked entry indexes back to names in rank order, as Found does in the index test.
QStringList RankedNames(const std::vector<quick::Entry>& entries, const quick::RankResult& result)
{
    QStringList names;
    for (const quick::Ranked& ranked : result.top)
        names << entries[ranked.entry].name;
    return names;
}

}  // namespace

class TestQuickMatch : public QObject {
    Q_OBJECT

private slots:
    void matchText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        // fuzzy is a bit set of quick::Fuzzy flags combined with |; none leaves fuzzy pinyin off.
        QTest::addColumn<unsigned>("fuzzy");
        QTest::addColumn<MatchClass>("expected");
        QTest::addColumn<QString>("marked");
        const unsigned none = 0;
        const QString bili = QStringLiteral("哔哩哔哩");
        const QString pan = QStringLiteral("百度网盘");
        // Returning the row by reference lets each row's columns be streamed onto it in one
        // statement.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
        // Full pinyin, initials and their mixes.
        row("full pinyin") << bili << "bilibili" << none << MatchClass::Exact << bili;
        row("initials") << bili << "blbl" << none << MatchClass::Exact << bili;
        // Two whole syllables covering only the first two characters give a Prefix match, marked
        // on 哔哩.
        row("first syllables") << bili << "bili" << none << MatchClass::Prefix << "哔哩";
        row("initials of four") << pan << "bdwp" << none << MatchClass::Exact << pan;
        row("full pinyin of four") << pan << "baiduwangpan" << none << MatchClass::Exact << pan;
        // "baid" mixes the full syllable bai with the initial d of 度, then initials follow for 网盘.
        // Any such mix that covers every character in order is Exact.
        row("syllables and initials") << pan << "baidwp" << none << MatchClass::Exact << pan;
        row("characters and initials") << pan << QStringLiteral("百度wp") << none << MatchClass::Exact << pan;
        row("upper case") << pan << "BDWP" << none << MatchClass::Exact << pan;
        // A syllable still being typed is accepted at the end of the query. Here "wa" of wang
        // gives a Prefix over 百度网.
        row("syllable still being typed") << pan << "baiduwa" << none << MatchClass::Prefix << "百度网";
        // Starting at a later character gives WordStart, marked on the characters matched.
        row("later characters") << pan << "wp" << none << MatchClass::WordStart << "网盘";
        row("words in any order") << pan << "wangpan baidu" << none << MatchClass::WordStart << pan;
        // Skipping 网 still matches as a Subsequence, marked as two runs.
        row("skipping a character") << pan << "bdp" << none << MatchClass::Subsequence << "百度|盘";
        // Whole syllables or initials only, in order.
        row("not inside syllables") << pan << "oa" << none << MatchClass::None << "";
        row("not from a syllable's middle") << pan << "aidu" << none << MatchClass::None << "";
        // "ba" is a cut-off syllable of 百, followed by more letters. Unlike the syllable still
        // being typed, a cut-off syllable mid-query gives no match.
        row("not a syllable's start mid-query") << pan << "badwp" << none << MatchClass::None << "";
        row("not out of order") << pan << "pwdb" << none << MatchClass::None << "";
        row("no stray letters") << pan << "bdwpx" << none << MatchClass::None << "";
        // Every reading of a polyphonic character.
        row("乐 as yue") << "音乐"
                         << "yinyue" << none << MatchClass::Exact << "音乐";
        row("乐 as le") << "快乐"
                        << "kuaile" << none << MatchClass::Exact << "快乐";
        row("音乐 by initials") << "音乐"
                                << "yy" << none << MatchClass::Exact << "音乐";
        row("行 as hang") << "银行"
                          << "yinhang" << none << MatchClass::Exact << "银行";
        row("行 as xing") << "步行"
                          << "buxing" << none << MatchClass::Exact << "步行";
        // v stands for ü when pinyin is typed.
        row("ü typed as v") << "绿色"
                            << "lvse" << none << MatchClass::Exact << "绿色";
        // Latin text.
        row("latin exact") << "GitHub"
                           << "github" << none << MatchClass::Exact << "GitHub";
        row("latin prefix") << "GitHub"
                            << "git" << none << MatchClass::Prefix << "Git";
        row("latin substring") << "GitHub"
                               << "hub" << none << MatchClass::Substring << "Hub";
        row("latin subsequence") << "GitHub"
                                 << "gtb" << none << MatchClass::Subsequence << "G|t|b";
        row("latin word start") << "Visual Studio Code"
                                << "studio" << none << MatchClass::WordStart << "Studio";
        row("latin initials") << "Visual Studio Code"
                              << "vsc" << none << MatchClass::WordStart << "V|S|C";
        row("latin words any order") << "Visual Studio Code"
                                     << "code vis" << none << MatchClass::WordStart << "Vis|Code";
        row("latin no match") << "Visual Studio Code"
                              << "xyz" << none << MatchClass::None << "";
        row("digits start words") << "Windows 11 Pro"
                                  << "11" << none << MatchClass::WordStart << "11";
        // The full-width letters are folded before matching, so this row behaves like typing
        // "git".
        row("full-width query") << "GitHub" << QStringLiteral("ｇｉｔ") << none << MatchClass::Prefix
                                << "Git";
        // Latin letters and pinyin initials can follow each other within one name: qq then yy
        // covers the whole text.
        row("latin then chinese") << "QQ音乐"
                                  << "qqyy" << none << MatchClass::Exact << "QQ音乐";
        row("chinese after latin") << "QQ音乐"
                                   << "yinyue" << none << MatchClass::WordStart << "音乐";
        // Fuzzy pinyin: off by default, each rule on its own.
        row("z/zh off") << "张三"
                        << "zangsan" << none << MatchClass::None << "";
        // Two flags are combined here. The row before shows that without fuzzy rules this query
        // finds nothing.
        row("z/zh and an/ang") << "张三"
                               << "zangsan" << unsigned(quick::FuzzyZZh | quick::FuzzyAnAng)
                               << MatchClass::Exact << "张三";
        row("zh for z") << "早饭"
                        << "zhaofan" << unsigned(quick::FuzzyZZh) << MatchClass::Exact << "早饭";
        row("c/ch") << "吃饭"
                    << "cifan" << unsigned(quick::FuzzyCCh) << MatchClass::Exact << "吃饭";
        row("s/sh") << "上网"
                    << "sangwang" << unsigned(quick::FuzzySSh) << MatchClass::Exact << "上网";
        // The l/n rule applies at both characters: niu and nai are read as liu and lai.
        row("l/n") << "牛奶"
                   << "liulai" << unsigned(quick::FuzzyLN) << MatchClass::Exact << "牛奶";
        row("l/n off") << "牛奶"
                       << "liulai" << none << MatchClass::None << "";
        // One rule on lets only its own pair through.
        row("l/n alone, n for l") << "兰州"
                                  << "nanzhou" << unsigned(quick::FuzzyLN) << MatchClass::Exact << "兰州";
        // 中国 would need z/zh, which the l/n flag alone does not turn on.
        row("l/n alone leaves z/zh off") << "中国"
                                         << "zongguo" << unsigned(quick::FuzzyLN) << MatchClass::None << "";
        // f/h swaps both ways within one name: fa is read as ha, and huo as fuo.
        row("f/h") << "发货"
                   << "hafuo" << unsigned(quick::FuzzyFH) << MatchClass::Exact << "发货";
        row("an/ang mid-name") << "银行卡"
                               << "yinhanka" << unsigned(quick::FuzzyAnAng) << MatchClass::Exact << "银行卡";
        row("an/ang off mid-name") << "银行卡"
                                   << "yinhanka" << none << MatchClass::None << "";
        row("en/eng") << "风景"
                      << "fenjing" << unsigned(quick::FuzzyEnEng) << MatchClass::Exact << "风景";
        row("in/ing") << "心情好"
                      << "xinqinhao" << unsigned(quick::FuzzyInIng) << MatchClass::Exact << "心情好";
        // in/ing is needed here, so turning on only en/eng leaves no match.
        row("rule not chosen") << "心情好"
                               << "xinqinhao" << unsigned(quick::FuzzyEnEng) << MatchClass::None << "";
    }

    void matchText()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(unsigned, fuzzy);
        QFETCH(MatchClass, expected);
        QFETCH(QString, marked);
        const quick::Query compiled(query, fuzzy);
        const QString folded = quick::FoldForMatch(text);
        // The marks are later cut from the original text, so the expected runs assume its
        // positions line up with the folded text.
        const quick::Match match = quick::MatchText(compiled, folded);
        QCOMPARE(match.kind, expected);
        QCOMPARE(Marked(text, match.marks), marked);
        // For every match, each letter the query requires must occur in the text's letter mask.
        // Otherwise a filter on those masks would drop a real match before it is ever walked.
        if (expected != MatchClass::None)
            QVERIFY2((compiled.requiredLetters() & ~quick::LetterMask(folded)) == 0,
                     "letter filter rejects a match");
    }

    // Ranking classes thousands of candidates without marks, by shortcuts (plain texts compared directly,
    // classes that cannot win not looked for); every case above must come out the same that way.
    void classWithoutMarksAgrees_data() { matchText_data(); }

    // Runs every row of matchText_data without comparing marks.
    void classWithoutMarksAgrees()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(unsigned, fuzzy);
        QFETCH(MatchClass, expected);
        const quick::Query compiled(query, fuzzy);
        const QString folded = quick::FoldForMatch(text);
        // With the third argument false, a Subsequence match comes out as None and every other
        // class stays the same, as the next two lines expect.
        QCOMPARE(quick::MatchText(compiled, folded, true, false).kind, expected);
        const MatchClass noSubsequence = expected == MatchClass::Subsequence ? MatchClass::None : expected;
        QCOMPARE(quick::MatchText(compiled, folded, false, false).kind, noSubsequence);
        // MatchTextUpTo must return the class only when it is no worse than worst in the order
        // Exact, Prefix, WordStart, Substring, Subsequence, and None otherwise. For example, an
        // expected Substring with worst Prefix gives None. Both values of the last argument must
        // agree.
        for (const MatchClass worst : {MatchClass::Exact, MatchClass::Prefix, MatchClass::WordStart,
                                       MatchClass::Substring, MatchClass::Subsequence}) {
            const MatchClass upTo = expected <= worst ? expected : MatchClass::None;
            QCOMPARE(quick::MatchTextUpTo(compiled, folded, worst, false).kind, upTo);
            QCOMPARE(quick::MatchTextUpTo(compiled, folded, worst, true).kind, upTo);
        }
    }

    // The first keystroke is classed from letter sets; it must agree with walking the text.
    void singleLetterAgreesWithWalking_data()
    {
        QTest::addColumn<QString>("text");
        // The texts cover a single letter, a single character, punctuation, digits, a polyphonic 长
        // and the ü of 绿.
        for (const char* text : {"百度网盘", "GitHub", "Visual Studio Code", "QQ音乐", "b", "百", "a-b c",
                                 "Windows 11", "长城", "绿色"})
            QTest::newRow(text) << QString::fromUtf8(text);
    }

    void singleLetterAgreesWithWalking()
    {
        QFETCH(QString, text);
        const QString folded = quick::FoldForMatch(text);
        // The letter sets are built once from the folded text and reused for all 26 letters.
        const quick::LetterSets sets = quick::LettersOf(folded);
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            const quick::Query query{QString(QLatin1Char(letter))};
            // SingleLetter of a one-letter query returns that letter as a char32_t.
            QCOMPARE(quick::SingleLetter(query), char32_t(letter));
            QCOMPARE(quick::SingleLetterClass(char32_t(letter), sets), quick::MatchText(query, folded).kind);
        }
    }

    // Thirty characters of three readings each: trying every combination would take 3^30 steps.
    void manyPolyphonesStayFast()
    {
        const QString name = QString(30, QChar(0x884c)) + QStringLiteral("乐");  // 行 × 30 + 乐
        QElapsedTimer timer;
        timer.start();
        // Each of the thirty h's takes 行 as an initial. The trailing z must fail and yue must
        // complete an Exact match within the time limit, without trying every combination of
        // readings.
        const quick::Match miss = quick::MatchText(
            quick::Query(QString(30, QLatin1Char('h')) + QStringLiteral("z")), quick::FoldForMatch(name));
        const quick::Match hit = quick::MatchText(
            quick::Query(QString(30, QLatin1Char('h')) + QStringLiteral("yue")), quick::FoldForMatch(name));
        QCOMPARE(miss.kind, MatchClass::None);
        QCOMPARE(hit.kind, MatchClass::Exact);
        // The one-second limit covers both calls together.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed()) + " ms"));
    }

    void ranking_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // Here git is Exact, Gitee and GitHub are prefixes, g-i-t and My Git notes are word
        // starts, and Legit tools is a substring. Within each class the shorter name comes first,
        // so Gitee beats GitHub even though it is listed later.
        QTest::newRow("exact before prefix before word start before substring")
            << QStringList{"Legit tools", "GitHub", "g-i-t", "My Git notes", "git", "Gitee"} << "git"
            << QStringList{"git", "Gitee", "GitHub", "g-i-t", "My Git notes", "Legit tools"};
        // 百度 and 不对 are both Exact for "bd" and keep their input order. The two four-character
        // prefix matches tie on length and also keep theirs.
        QTest::newRow("initials: exact, then prefix by length")
            << QStringList{"百度网盘", "百度地图", "百度", "不对"} << "bd"
            << QStringList{"百度", "不对", "百度网盘", "百度地图"};
        // The Latin name holds b, l, b, l only as a subsequence, so it ranks after the pinyin
        // Exact match.
        QTest::newRow("pinyin beats subsequence")
            << QStringList{"哔哩哔哩", "bxlyyblxl"} << "blbl" << QStringList{"哔哩哔哩", "bxlyyblxl"};
        // "oa" occurs only inside syllables, so nothing matches and the list is empty.
        QTest::newRow("nothing matched") << QStringList{"百度网盘", "GitHub"} << "oa" << QStringList{};
    }

    void ranking()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        std::vector<quick::Entry> entries;
        for (const QString& name : names)
            entries.push_back(MakeEntry(name));
        const quick::Query compiled(query);
        // Ranks with empty weights and a limit of 50, which is above every row's entry count.
        QCOMPARE(RankedNames(entries, quick::Rank(compiled, entries, {}, 50)), expected);
    }

    void useThenKindBreakTies()
    {
        // "jsb" is Exact for both 记事本 and 记事簿, since 簿 starts with b, and a Prefix for 记事本工具.
        std::vector<quick::Entry> entries{
            MakeEntry(QStringLiteral("记事本"), quick::EntryKind::Favorite),
            MakeEntry(QStringLiteral("记事簿"), quick::EntryKind::Favorite),
            MakeEntry(QStringLiteral("记事本"), quick::EntryKind::Tool),
            MakeEntry(QStringLiteral("记事本工具"), quick::EntryKind::Favorite)};
        QTemporaryDir dir;
        // Use counts are kept in a file inside the temporary directory, which starts with none
        // recorded.
        quick::UseCounts uses(dir.filePath(QStringLiteral("use")));
        const quick::Query query(QStringLiteral("jsb"));
        const auto order = [&]() {
            QList<int> indexes;
            for (const quick::Ranked& ranked :
                 quick::Rank(query, entries, quick::UseWeights(entries, uses, 1000), 10).top)
                indexes << ranked.entry;
            return indexes;
        };
        // Same class, no use: the tool before the favourites, the favourites in their own order.
        QCOMPARE(order(), (QList<int>{2, 0, 1, 3}));
        // Use orders within a class but never lifts a prefix match above exact ones.
        uses.recordRun(quick::KeyOf(entries[1]), 1000);
        for (int i = 0; i < 3; ++i)
            uses.recordRun(quick::KeyOf(entries[3]), 1000);
        // One run lifts entries[1] above the two unused exact entries. entries[3] stays last
        // despite three runs, because it is only a Prefix match.
        QCOMPARE(order(), (QList<int>{1, 2, 0, 3}));
    }

    void addressMatchesByHostAndPath()
    {
        std::vector<quick::Entry> entries{MakeEntry(QStringLiteral("我的代码"), quick::EntryKind::Favorite,
                                                    QStringLiteral("https://www.github.com/me/code")),
                                          MakeEntry(QStringLiteral("GitHub 首页"), quick::EntryKind::Favorite,
                                                    QStringLiteral("https://example.org/")),
                                          MakeEntry(QStringLiteral("别的"), quick::EntryKind::Favorite,
                                                    QStringLiteral("https://gxixtxhxuxb.org/"))};
        const quick::RankResult result = quick::Rank(quick::Query(QStringLiteral("github")), entries, {}, 10);
        // The name match first; the address match next with its letters marked on the address line; an
        // address never matches as a loose subsequence.
        QCOMPARE(RankedNames(entries, result), (QStringList{"GitHub 首页", "我的代码"}));
        // The second result came through its address, and its marks index the detail line.
        QVERIFY(result.top[1].byAddress);
        QCOMPARE(Marked(entries[0].detail, result.top[1].marks), QStringLiteral("github"));
        const quick::RankResult byPath = quick::Rank(quick::Query(QStringLiteral("code")), entries, {}, 10);
        // "code" occurs only in the path of the first entry's address, so only that entry is
        // found.
        QCOMPARE(RankedNames(entries, byPath), (QStringList{"我的代码"}));
    }

    void emptyQueryListsTheMostUsed()
    {
        std::vector<quick::Entry> entries{MakeEntry("a"), MakeEntry("b"), MakeEntry("c")};
        QTemporaryDir dir;
        quick::UseCounts uses(dir.filePath(QStringLiteral("use")));
        uses.recordRun(quick::KeyOf(entries[2]), 100);
        uses.recordRun(quick::KeyOf(entries[2]), 100);
        uses.recordRun(quick::KeyOf(entries[0]), 100);
        // c, with two runs, comes before a, with one; b was never run and is not listed for the
        // empty query.
        QCOMPARE(RankedNames(entries,
                             quick::Rank(quick::Query(), entries, quick::UseWeights(entries, uses, 100), 10)),
                 (QStringList{"c", "a"}));
    }

    void candidatesNarrowTheSearch()
    {
        std::vector<quick::Entry> entries{MakeEntry("百度网盘"), MakeEntry("GitHub"), MakeEntry("哔哩哔哩")};
        // The limit of 1 caps top, but matching still lists every entry that matched "b": 百度网盘,
        // GitHub and 哔哩哔哩.
        const quick::RankResult first = quick::Rank(quick::Query(QStringLiteral("b")), entries, {}, 1);
        QCOMPARE(first.top.size(), size_t(1));
        QCOMPARE(first.matching, (std::vector<int>{0, 1, 2}));
        // Passing the previous matching list restricts the search to those indexes, and of them
        // only 百度网盘 matches "bd".
        const quick::RankResult second =
            quick::Rank(quick::Query(QStringLiteral("bd")), entries, {}, 10, &first.matching);
        QCOMPARE(second.matching, (std::vector<int>{0}));
    }

    void typingOnFindsWhatTheWholeQueryFinds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("address host") << "music";
        QTest::newRow("address path") << "owner/repo";
        QTest::newRow("name in pinyin") << "yyt";
        // The two words occur in different parts of the same address.
        QTest::newRow("two words of an address") << "code repo";
        QTest::newRow("capitals") << "Music";
    }

    // Each keystroke ranks only the matches of the text before it: that must find what ranking everything
    // for the whole text finds.
    void typingOnFindsWhatTheWholeQueryFinds()
    {
        QFETCH(QString, typed);
        const std::vector<quick::Entry> entries{
            MakeEntry("代码仓库", quick::EntryKind::Favorite, "https://code.example.org/owner/repo"),
            MakeEntry("音乐台", quick::EntryKind::Favorite, "https://music.example.org/"),
            MakeEntry("GitHub", quick::EntryKind::Favorite, "https://github.com/"),
            MakeEntry("记事本", quick::EntryKind::Tool, "/usr/bin/gedit"),
            MakeEntry("设置"),
        };
        std::vector<int> candidates;
        quick::RankResult typedOn;
        // The first keystroke searches every entry. Each later one searches only the matching list
        // left by the keystroke before it.
        for (int length = 1; length <= typed.size(); ++length) {
            typedOn = quick::Rank(quick::Query(typed.left(length)), entries, {}, 10,
                                  length == 1 ? nullptr : &candidates);
            candidates = typedOn.matching;
        }
        const quick::RankResult whole = quick::Rank(quick::Query(typed), entries, {}, 10);
        // The whole query must find something, so the comparison is never between two empty lists.
        QVERIFY(!whole.top.empty());
        QCOMPARE(RankedNames(entries, typedOn), RankedNames(entries, whole));
    }
};

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestQuickMatch)
#include "tst_quick_match.moc"
