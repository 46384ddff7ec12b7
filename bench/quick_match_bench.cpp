// Matching and ranking of the quick launcher over 50,000 favourites, 200 tools and 300 applications: building
// the index (preparing every entry into the compact store the program holds), and each keystroke of queries
// typed one letter at a time, where every keystroke after the first only looks at the matches of the one
// before. The floor is a plain QString::contains scan of the same names for the same text, measured in the
// same run.
// Run by hand: build/bench/quick_match_bench [rounds]
#include "logic/quick/EntryStore.h"
#include "logic/quick/Matcher.h"
#include "logic/quick/Ranker.h"
#include "logic/quick/UseCounts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

const char* const kWords[] = {
    "百度", "网盘", "哔哩",   "音乐", "银行", "新闻", "地图", "邮箱", "翻译", "视频", "购物", "天气", "股票",
    "招聘", "教程", "文档",   "下载", "游戏", "小说", "体育", "汽车", "旅游", "美食", "健康", "学习", "图片",
    "工具", "设计", "开发",   "论坛", "社区", "博客", "官网", "登录", "商城", "电影", "直播", "快递", "医院",
    "长城", "重庆", "银行卡", "行情", "乐园", "朝阳", "调查", "还款", "觉得", "数据", "只是"};
const char* const kLatin[] = {"GitHub", "Docs",  "Mail",  "Cloud", "Wiki", "Store", "News", "Maps", "Drive",
                              "Music",  "Video", "Forum", "Blog",  "Shop", "Pay",   "API",  "Dev",  "Home"};
const char* const kHosts[] = {"github.com", "baidu.com",   "bilibili.com", "qq.com",
                              "163.com",    "sina.com.cn", "zhihu.com",    "taobao.com",
                              "jd.com",     "douban.com",  "example.org",  "gitee.com"};

std::vector<quick::Entry> MakeEntries()
{
    std::mt19937 random(17);
    const auto pick = [&random](auto& list) { return QString::fromUtf8(list[random() % std::size(list)]); };
    std::vector<quick::Entry> entries;
    const auto add = [&](quick::EntryKind kind, int count) {
        for (int i = 0; i < count; ++i) {
            quick::Entry entry;
            entry.kind = kind;
            const int parts = 1 + static_cast<int>(random() % 3);
            for (int p = 0; p < parts; ++p)
                entry.name += random() % 4 == 0 ? pick(kLatin) + QLatin1Char(' ') : pick(kWords);
            entry.name += QString::number(i % 97);
            entry.target = QStringLiteral("https://www.%1/%2/%3").arg(pick(kHosts)).arg(i % 1000).arg(i);
            entry.detail = entry.target;
            // id restarts at 0 for each kind, so ids are unique only within a kind.
            entry.id = i;
            entries.push_back(std::move(entry));
        }
    };
    add(quick::EntryKind::Favorite, 50000);
    add(quick::EntryKind::Tool, 200);
    add(quick::EntryKind::Application, 300);
    return entries;
}

// The index is p × size truncated and capped at the last element. With 10 values, 0.5 gives index
// 5 and 0.95 gives 9. values must not be empty.
double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The texts together hold 54 characters, so 5 rounds time 270 keystrokes.
    const QStringList queries{QStringLiteral("bdwp"),    QStringLiteral("bilibili"),
                              QStringLiteral("github"),  QStringLiteral("yinyue"),
                              QStringLiteral("yh"),      QStringLiteral("docs"),
                              QStringLiteral("zhaopin"), QStringLiteral("xinwen ditu"),
                              QStringLiteral("cq"),      QStringLiteral("百度wp")};
    QTemporaryDir dir;
    quick::UseCounts uses(dir.filePath(QStringLiteral("QuickUse.dat")));
    // Adds 2,000 use records keyed fav:0, fav:7, ..., fav:13993.
    for (int i = 0; i < 2000; ++i)
        uses.recordRun(QStringLiteral("fav:%1").arg(i * 7), 1000 + i);

    std::vector<double> buildMs;
    std::vector<double> keyMs;
    std::vector<double> floorMs;
    std::vector<quick::Entry> entries;
    size_t lastMatches = 0;
    // Entries are regenerated outside the timer each round. Only preparing, appending, squeezing
    // and the weights count toward the build time.
    for (int round = 0; round < rounds; ++round) {
        entries = MakeEntries();
        QElapsedTimer build;
        build.start();
        quick::EntryStore store;
        for (quick::Entry& entry : entries) {
            // Prepare works on the entry inside the entries vector itself, and the floor scan
            // below reads foldedName from those same entries.
            quick::Prepare(entry);
            store.append(entry);
        }
        store.squeeze();
        const std::vector<double> weights = quick::UseWeights(store, uses, 100000);
        buildMs.push_back(build.nsecsElapsed() / 1e6);

        for (const QString& text : queries) {
            // candidates starts empty for each query text. The first keystroke passes nullptr, so
            // the whole store is ranked. Each later keystroke passes the previous one's matches,
            // so "yh" is ranked only over what "y" matched.
            std::vector<int> candidates;
            for (int length = 1; length <= text.size(); ++length) {
                const QString typed = text.left(length);
                QElapsedTimer key;
                key.start();
                const quick::Query query(typed);
                const quick::RankResult result =
                    quick::Rank(query, store, weights, 50, length == 1 ? nullptr : &candidates);
                keyMs.push_back(key.nsecsElapsed() / 1e6);
                // QUICK_BENCH_EACH prints each keystroke after its time is recorded, with the
                // candidate count (all entries on the first keystroke) and the match count.
                if (std::getenv("QUICK_BENCH_EACH"))
                    std::printf("  %-12s %7.3f ms  %6zu candidates -> %6zu\n", qPrintable(typed),
                                key.nsecsElapsed() / 1e6, length == 1 ? entries.size() : candidates.size(),
                                result.matching.size());
                candidates = result.matching;
                lastMatches = result.matching.size();

                // The floor scans every entry's foldedName for the whole typed text, with no
                // narrowing between keystrokes.
                QElapsedTimer floor;
                floor.start();
                int found = 0;
                for (const quick::Entry& entry : entries)
                    found += entry.foldedName.contains(typed) ? 1 : 0;
                floorMs.push_back(floor.nsecsElapsed() / 1e6);
                if (found < 0)
                    return 1;
            }
        }
    }
    // All ratios use this one median over every floor scan.
    const double floor50 = Percentile(floorMs, 0.5);
    std::printf("%zu entries (50,000 favourites, 200 tools, 300 applications); %d rounds, %zu keystrokes\n",
                entries.size(), rounds, keyMs.size());
    std::printf("floor: QString::contains over every name   median %7.3f ms\n", floor50);
    std::printf("index build (prepare + use weights)          median %7.1f ms   %6.1f x floor\n",
                Percentile(buildMs, 0.5), Percentile(buildMs, 0.5) / floor50);
    std::printf(
        "keystroke: match + rank top 50              median %7.3f ms   p95 %7.3f ms   %5.2f x floor\n",
        Percentile(keyMs, 0.5), Percentile(keyMs, 0.95), Percentile(keyMs, 0.5) / floor50);
    // This count is from the last keystroke of the last query in the last round only.
    std::printf("(last query matched %zu entries)\n", lastMatches);
    return 0;
}
