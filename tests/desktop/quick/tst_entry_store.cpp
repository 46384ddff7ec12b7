// The compact store of the quick launcher's entries: what goes in comes out, the forms matching reads are
// those of the entry, dropping the entries after the favourites leaves nothing of them behind, and ranking
// over the store gives what ranking over the entries gives.
#include "logic/quick/EntryStore.h"
#include "logic/quick/Ranker.h"

#include <QTest>

using quick::Entry;
using quick::EntryKind;

Q_DECLARE_METATYPE(quick::Entry)

namespace {

// Sets only the fields passed in; the others keep Entry's defaults, and none of the derived forms
// is filled until Prepare runs.
Entry Make(EntryKind kind, int id, const QString& name, const QString& target, const QString& detail)
{
    Entry entry;
    entry.kind = kind;
    entry.id = id;
    entry.name = name;
    entry.target = target;
    entry.detail = detail;
    return entry;
}

// Takes the entry by value and returns it after quick::Prepare. The tests then treat this prepared
// copy as the source of truth for foldedName, addressLetters, addressOffset and nameLetters.
Entry Prepared(Entry entry)
{
    quick::Prepare(entry);
    return entry;
}

// Builds thirteen entries in a fixed order. keepsEveryField_data names its rows by position, and
// later tests pick entries by index 0, 1 and 7, so an entry added or moved here must be matched in
// those places.
std::vector<Entry> Sample()
{
    std::vector<Entry> entries;
    const QString site = QStringLiteral("https://www.bilibili.com/video");
    entries.push_back(Prepared(Make(EntryKind::Favorite, 7, QStringLiteral("哔哩哔哩"), site, site)));
    // Upper-case scheme and host make the store keep a folded lower-case address apart from the
    // target, which addressesAreKeptNarrowWhereTheyCanBe checks at index 1.
    const QString capitals = QStringLiteral("HTTPS://WWW.GitHub.com/Nimbo");
    entries.push_back(
        Prepared(Make(EntryKind::Favorite, 8, QStringLiteral("GitHub 项目"), capitals, capitals)));
    entries.push_back(
        Prepared(Make(EntryKind::Folder, 9, QStringLiteral("视频"), {}, QStringLiteral("收藏夹"))));
    Entry tool = Make(EntryKind::Tool, 0, QStringLiteral("记事本"), QStringLiteral("notepad.exe"),
                      QStringLiteral("notepad.exe"));
    tool.icon = QStringLiteral("toolimgs/notepad.png");
    entries.push_back(Prepared(tool));
    Entry app = Make(EntryKind::Application, 3, QStringLiteral("百度网盘"),
                     QStringLiteral("https://pan.baidu.com"), QStringLiteral("网盘"));
    // Width and height here, and tab on the category below, are the only non-default values of
    // those fields, so CompareEntries sees them survive the store.
    app.width = 1024;
    app.height = 700;
    entries.push_back(Prepared(app));
    Entry category = Make(EntryKind::Category, 12, QStringLiteral("音乐"), {}, QStringLiteral("应用宝库"));
    category.tab = 6;
    entries.push_back(Prepared(category));
    // An entry with no name, to check that an empty name round-trips.
    entries.push_back(Prepared(Make(EntryKind::Favorite, 10, QString(), QStringLiteral("https://a.cn"),
                                    QStringLiteral("https://a.cn"))));
    // Addresses that are not kept one byte per character, or not in the usual few bytes.
    const QString chinese = QStringLiteral("http://www.例子.中国/首页");
    entries.push_back(Prepared(Make(EntryKind::Favorite, 13, QStringLiteral("例子"), chinese, chinese)));
    const QString plain = QStringLiteral("http://intranet/wiki/");
    entries.push_back(Prepared(Make(EntryKind::Favorite, 14, QStringLiteral("Wiki"), plain, plain)));
    const QString bookmarklet = QStringLiteral("javascript:void(0)");
    entries.push_back(
        Prepared(Make(EntryKind::Favorite, 15, QStringLiteral("书签小程序"), bookmarklet, bookmarklet)));
    // The address runs past 70000 characters, more than 65535, so its length does not fit in 16
    // bits.
    const QString huge = QStringLiteral("https://www.example.com/?q=") + QString(70000, QLatin1Char('x'));
    entries.push_back(Prepared(Make(EntryKind::Favorite, 16, QStringLiteral("Long"), huge, huge)));
    // 300 spaces come before the address in this entry's target.
    const QString farAddress = QString(300, QLatin1Char(' ')) + QStringLiteral("https://far.example/");
    entries.push_back(
        Prepared(Make(EntryKind::Favorite, 17, QString(70000, QChar(0x4e00)), QStringLiteral("https://b.cn"),
                      QStringLiteral("网页 ") + QString(300, QLatin1Char('-')) + QStringLiteral(" b.cn"))));
    entries.push_back(
        Prepared(Make(EntryKind::Favorite, 18, QStringLiteral("前有空格"), farAddress, farAddress)));
    return entries;
}

// Compares one field per QCOMPARE so that a failure names the field. The derived forms are checked
// by the caller.
void CompareEntries(const Entry& actual, const Entry& expected)
{
    QCOMPARE(actual.kind, expected.kind);
    QCOMPARE(actual.id, expected.id);
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.detail, expected.detail);
    QCOMPARE(actual.target, expected.target);
    QCOMPARE(actual.icon, expected.icon);
    QCOMPARE(actual.tab, expected.tab);
    QCOMPARE(actual.width, expected.width);
    QCOMPARE(actual.height, expected.height);
}

}  // namespace

class TestEntryStore : public QObject {
    Q_OBJECT

private slots:
    // One row per Sample entry. The row's index selects the entry, so the list must keep Sample's
    // order and count.
    void keepsEveryField_data()
    {
        QTest::addColumn<int>("index");
        const QStringList cases{QStringLiteral("favourite"),
                                QStringLiteral("address with capitals"),
                                QStringLiteral("folder"),
                                QStringLiteral("tool"),
                                QStringLiteral("application"),
                                QStringLiteral("category"),
                                QStringLiteral("empty name"),
                                QStringLiteral("address not ASCII"),
                                QStringLiteral("address without www"),
                                QStringLiteral("not a web address"),
                                QStringLiteral("address past 16 bits"),
                                QStringLiteral("name past 16 bits"),
                                QStringLiteral("spaces before the address")};
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(qPrintable(cases[i])) << i;
    }

    void keepsEveryField()
    {
        QFETCH(int, index);
        const std::vector<Entry> entries = Sample();
        const quick::EntryStore store(entries);
        const Entry& expected = entries[index];
        // at rebuilds an Entry from the store, and every accessor below must agree with the
        // prepared source entry at the same index.
        CompareEntries(store.at(index), expected);
        QCOMPARE(store.foldedName(index), QStringView(expected.foldedName));
        QCOMPARE(store.address(index), quick::AddressView(expected));
        QCOMPARE(store.addressLetters(index), expected.addressLetters);
        QCOMPARE(store.addressOffset(index), expected.addressOffset);
        QCOMPARE(store.nameLetters(index).all, expected.nameLetters.all);
        QCOMPARE(store.nameLetters(index).first, expected.nameLetters.first);
        // nameSize must give the full length, including for the 70000-character name at index 11.
        QCOMPARE(store.nameSize(index), expected.name.size());
        QCOMPARE(store.target(index), QStringView(expected.target));
        QCOMPARE(store.nameLetters(index).wordStarts, expected.nameLetters.wordStarts);
        QCOMPARE(store.nameLetters(index).latin, expected.nameLetters.latin);
        QCOMPARE(store.nameLetters(index).oneCharacter, expected.nameLetters.oneCharacter);
        // Kept one byte per character, the address reads the same through the narrow accessor.
        if (store.addressIsAscii(index))
            QCOMPARE(QString(store.asciiAddress(index)), quick::AddressView(expected).toString());
        else
            QVERIFY(store.asciiAddress(index).isEmpty());
    }

    void addressesAreKeptNarrowWhereTheyCanBe()
    {
        const std::vector<Entry> entries = Sample();
        const quick::EntryStore store(entries);
        QVERIFY(store.addressIsAscii(0));
        QCOMPARE(store.asciiAddress(0), QLatin1StringView("bilibili.com/video"));
        QVERIFY(store.addressIsAscii(1));  // its own folded copy, the target having capitals
        QCOMPARE(store.asciiAddress(1), QLatin1StringView("github.com/nimbo"));
        // Index 7 holds non-ASCII characters, so it has no narrow form and address returns the
        // wide text.
        QVERIFY(!store.addressIsAscii(7));
        QCOMPARE(store.address(7), QStringView(u"例子.中国/首页"));
    }

    void readsOneTextAtATime()
    {
        // Widened texts come back in one buffer per accessor: reading another entry's address must not
        // change a target read before, nor the reverse.
        const std::vector<Entry> entries = Sample();
        const quick::EntryStore store(entries);
        const QStringView target = store.target(0);
        const QStringView address = store.address(1);
        // Both comparisons run only after both reads, so if the second read had overwritten a
        // buffer shared with the first, this comparison would fail.
        QCOMPARE(target, QStringView(entries[0].target));
        QCOMPARE(address, QStringView(u"github.com/nimbo"));
    }

    void truncateDropsTheRest()
    {
        const std::vector<Entry> entries = Sample();
        quick::EntryStore store(entries);
        // Keeps the first three Sample entries: the two favourites and the folder.
        store.truncate(3);
        QCOMPARE(store.size(), size_t(3));
        // The tool that stood at index 3 had an icon: an entry put there now must not inherit it.
        const Entry favorite =
            Prepared(Make(EntryKind::Favorite, 11, QStringLiteral("新闻"), QStringLiteral("https://news.cn"),
                          QStringLiteral("https://news.cn")));
        store.append(favorite);
        store.squeeze();
        CompareEntries(store.at(3), favorite);
        QCOMPARE(store.address(3), QStringView(u"news.cn"));
        for (int i = 0; i < 3; ++i)
            CompareEntries(store.at(i), entries[i]);
        // Truncating to zero must leave an empty range, with begin equal to end.
        store.truncate(0);
        QVERIFY(store.empty());
        QVERIFY(store.begin() == store.end());
    }

    void rankingAgrees_data()
    {
        QTest::addColumn<QString>("query");
        for (const char* query : {"b", "bl", "gh", "github", "nimbo", "jsb", "yy", "pan", "视", "a.cn", "zz"})
            QTest::newRow(query) << QString::fromUtf8(query);
    }

    void rankingAgrees()
    {
        QFETCH(QString, query);
        const std::vector<Entry> entries = Sample();
        const quick::EntryStore store(entries);
        const quick::Query compiled(query);
        // The same compiled query is ranked over the plain vector and over the store, with no use
        // counts and at most 10 results. The match count must agree, and so must each top result's
        // entry, class, byAddress flag and marks.
        const quick::RankResult fromEntries = quick::Rank(compiled, entries, {}, 10);
        const quick::RankResult fromStore = quick::Rank(compiled, store, {}, 10);
        QCOMPARE(fromStore.matching, fromEntries.matching);
        QCOMPARE(fromStore.top.size(), fromEntries.top.size());
        for (size_t i = 0; i < fromStore.top.size(); ++i) {
            QCOMPARE(fromStore.top[i].entry, fromEntries.top[i].entry);
            QCOMPARE(fromStore.top[i].kind, fromEntries.top[i].kind);
            QCOMPARE(fromStore.top[i].byAddress, fromEntries.top[i].byAddress);
            QVERIFY(fromStore.top[i].marks == fromEntries.top[i].marks);
        }
    }
};

QTEST_GUILESS_MAIN(TestEntryStore)
#include "tst_entry_store.moc"
