// The runner's argument as the main program and the tools row write it, and the ways it can go wrong.
#include <QTest>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "runner/RunnerArgument.h"

using namespace std::literals;

namespace {

// Text with characters a C string cannot hold (U+0000).
QString Raw(std::u16string_view text)
{
    // Building the view from a std::u16string_view keeps its full length, so U+0000 characters
    // inside the text survive; a string made from a plain C-string literal would end at the first
    // one.
    return QStringView(text).toString();
}

// A split that never ends must fail this test, not hang it until ctest gives up: the split runs on a thread
// of its own, and one that is still running after the time limit is left behind.
std::optional<QStringList> SplitWithin(const QString& argument, std::chrono::seconds limit)
{
    // The promise is held through a shared pointer that the thread also owns, so it stays alive if
    // this function returns on timeout while the detached thread may still set it later.
    auto result = std::make_shared<std::promise<QStringList>>();
    std::future<QStringList> done = result->get_future();
    // The thread is detached rather than joined: joining a split that never ends would hang the
    // very test this helper guards. The argument is captured by value, so the thread never refers
    // to the caller's string.
    std::thread([argument, result] { result->set_value(SplitArgumentItems(argument)); }).detach();
    // If the split is not done within the limit, the running thread is simply left behind and the
    // caller gets nullopt.
    if (done.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return done.get();
}

}  // namespace

// Each pair of slots is data-driven: the _data slot adds columns and rows, and QtTest runs the
// matching slot once per row, where QFETCH and QTEST read that row's values.
class TestRunnerArgument final : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void refusal_data();
    void refusal();
    void items_data();
    void items();
};

void TestRunnerArgument::parse_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");

    // Across these rows the five keys are matched regardless of case, and a key that never appears
    // leaves its field as an empty string.
    QTest::newRow("main program") << "surl=http://a/mail;nwidth=800;nheight=600;stitle=Mail;sIco=/run/x.bmp"
                                  << "http://a/mail"
                                  << "800"
                                  << "600"
                                  << "Mail"
                                  << "/run/x.bmp";
    QTest::newRow("tools row, empty sIco") << "surl=http://a/;nwidth=800;nheight=600;stitle=记事本;sIco="
                                           << "http://a/"
                                           << "800"
                                           << "600"
                                           << "记事本"
                                           << "";
    QTest::newRow("keys in upper case") << "SURL=http://a/surl;NWIDTH=1;NHEIGHT=2;STITLE=T;SICO=i"
                                        << "http://a/surl"
                                        << "1"
                                        << "2"
                                        << "T"
                                        << "i";
    // Inside the argument a blank only splits items; the command line has cut the argument there before.
    QTest::newRow("blank splits items") << "surl=http://a/;nwidth=8;nheight=6;stitle=Web Mail;sIco=/x.bmp"
                                        << "http://a/"
                                        << "8"
                                        << "6"
                                        << "Web"
                                        << "/x.bmp";
    QTest::newRow("= inside the address") << "surl=http://a/q?x=1&y=2;nwidth=8;nheight=6;stitle=T;sIco="
                                          << "http://a/q?x=1&y=2"
                                          << "8"
                                          << "6"
                                          << "T"
                                          << "";
    // The second surl and nwidth are ignored; nheight, stitle and sIco never appear, so those
    // fields stay empty.
    QTest::newRow("repeated key takes the first")
        << "surl=http://first/;surl=http://second/;nwidth=1;nwidth=2"
        << "http://first/"
        << "1"
        << ""
        << ""
        << "";
    QTest::newRow("missing width") << "surl=http://a/;nheight=6"
                                   << "http://a/"
                                   << ""
                                   << "6"
                                   << ""
                                   << "";
    // The width is kept as the raw text "8x": the row expects no numeric check at parse time.
    QTest::newRow("bad width stays text") << "surl=http://a/;nwidth=8x;nheight=6"
                                          << "http://a/"
                                          << "8x"
                                          << "6"
                                          << ""
                                          << "";
    // An item without = names no key, so "surl" alone leaves the url empty while nwidth still
    // parses.
    QTest::newRow("key without = is no key") << "surl;nwidth=1"
                                             << ""
                                             << "1"
                                             << ""
                                             << ""
                                             << "";
    // Inside quotes a blank does not split and a doubled quote stands for one quote, so the title
    // comes out as My "Big" App.
    QTest::newRow("quoted item keeps blanks and quotes") << "surl=u;\"stitle=My \"\"Big\"\" App\";nwidth=3"
                                                         << "u"
                                                         << "3"
                                                         << ""
                                                         << "My \"Big\" App"
                                                         << "";
    // Only the first = separates key from value: "stitle==x" gives key stitle and value "=x".
    QTest::newRow("key name is the text before the first =") << "surl=u;stitle==x"
                                                             << "u"
                                                             << ""
                                                             << ""
                                                             << "=x"
                                                             << "";
    QTest::newRow("leading blanks and tabs skipped") << "  \tsurl=u;\t nwidth=4"
                                                     << "u"
                                                     << "4"
                                                     << ""
                                                     << ""
                                                     << "";
}

void TestRunnerArgument::parse()
{
    QFETCH(QString, argument);
    // Each QTEST compares one field with the column of the same name in the current row.
    const RunnerArgument parsed = ParseRunnerArgument(argument);
    QTEST(parsed.url, "url");
    QTEST(parsed.widthText, "width");
    QTEST(parsed.heightText, "height");
    QTEST(parsed.title, "title");
    QTEST(parsed.icon, "icon");
}

void TestRunnerArgument::refusal_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower-case key") << "surl=u" << true;
    // Accepted although the only key is upper case: the lower-case "surl" inside the address is
    // enough, so acceptance looks at the text, not at parsed keys.
    QTest::newRow("surl only inside the address") << "SURL=http://a/surl/x;NWIDTH=1" << true;
    // With no lower-case "surl" anywhere the argument is refused, even though ParseRunnerArgument
    // would read these keys.
    QTest::newRow("upper-case key only") << "SURL=http://a/;NWIDTH=1;NHEIGHT=2" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("another program's argument") << "--help" << false;
}

void TestRunnerArgument::refusal()
{
    QFETCH(QString, argument);
    QTEST(IsRunnerArgument(argument), "accepted");
}

void TestRunnerArgument::items_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("items");
    // An empty last item appears only when ; is the very last character; compare the next row,
    // where a trailing blank leaves no item at all.
    QTest::newRow("trailing ; adds an empty item") << "a=1;b=2;" << QStringList{"a=1", "b=2", ""};
    QTest::newRow("trailing ; and blank adds none") << "a=1; " << QStringList{"a=1"};
    QTest::newRow("empty item between ;;") << "a;;b" << QStringList{"a", "", "b"};
    QTest::newRow("control characters split") << "a\tb\nc" << QStringList{"a", "b", "c"};
    // With no closing quote, the ; and the blank lose their splitting role and everything up to
    // the end forms one item.
    QTest::newRow("unclosed quote runs to the end") << "\"a;b c" << QStringList{"a;b c"};
    // A closing quote ends the item even without a ;, so "b" becomes an item of its own.
    QTest::newRow("text after a closing quote is an item of its own")
        << "\"a\"b;c" << QStringList{"a", "b", "c"};
    QTest::newRow("only blanks") << "   " << QStringList{};
    // U+0000 counts as a separator like tab or newline, so it cuts "surl=a" from "b".
    QTest::newRow("U+0000 splits like any control character")
        << Raw(u"surl=a\0b;nwidth=1"sv) << QStringList{"surl=a", "b", "nwidth=1"};
    QTest::newRow("U+0000 before the first item") << Raw(u"\0\0a"sv) << QStringList{"a"};
    QTest::newRow("U+0000 only") << Raw(u"\0"sv) << QStringList{};
    // Here U+0000 behaves like the trailing blank in "a=1; ": the ; is no longer last, so no empty
    // item is added.
    QTest::newRow("U+0000 after a trailing ;") << Raw(u"a;\0"sv) << QStringList{"a"};
    // Inside quotes U+0000 is ordinary text and stays in the item.
    QTest::newRow("U+0000 kept inside quotes") << Raw(u"\"a\0b\";c"sv) << QStringList{Raw(u"a\0b"sv), "c"};
    QTest::newRow("other control characters split")
        << Raw(u"a\u0001b\u001Fc\rd\u001B"sv) << QStringList{"a", "b", "c", "d"};
}

void TestRunnerArgument::items()
{
    QFETCH(QString, argument);
    // Five seconds is far beyond any real split of these short inputs; a split that loops forever
    // turns into a QFAIL instead of blocking the run.
    const std::optional<QStringList> items = SplitWithin(argument, 5s);
    if (!items)
        QFAIL("the split did not end");
    QTEST(*items, "items");
}

// The GUI-less main starts a core application only; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRunnerArgument)
#include "tst_runner_argument.moc"
