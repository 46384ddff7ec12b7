// Cost of one settings call on a config.ini holding 1,000 tools (3,000 keys), next to the cost of reading the
// file once, which every call has to pay. Run by hand: build/bench/config_bench [rounds]
#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds a CRLF-separated ini text: four small sections, then [Tools] with ItemCount and three
// keys per tool, so 1,000 tools give 3,000 keys. Tool 7 yields ItemName7=<GBK bytes of its name>,
// ItemIco7=toolimgs\<same bytes>.bmp and ItemExe7="C:\Program Files\Tool 7\tool.exe".
QByteArray ConfigWithTools(int tools)
{
    QByteArray text =
        "[App]\r\nTop=100\r\nLeft=1720\r\nUrlDate=20260101\r\n\r\n[Update]\r\nVer=V1.0.0.0\r\nIsFirst="
        "0\r\n\r\n"
        "[Options]\r\nIsUpdate=1\r\nRunSoftFlag=1\r\nHotKey=Ctrl+Alt+M\r\nIsShowFu=1\r\nIsHideOrClosePro="
        "1\r\n\r\n"
        "[Fav]\r\nIsFirst=0\r\n\r\n[Tools]\r\nItemCount=" +
        QByteArray::number(tools) + "\r\n";
    for (int i = 0; i < tools; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The names pass through ToGbk, so those values are not UTF-8 in the file.
        const QByteArray name = ToGbk(QString::fromUtf8("常用工具") + QString::number(i));
        text += "ItemName" + n + "=" + name + "\r\n";
        text += "ItemIco" + n + "=toolimgs\\" + name + ".bmp\r\n";
        text += "ItemExe" + n + "=\"C:\\Program Files\\Tool " + n + "\\tool.exe\"\r\n";
    }
    return text;
}

struct Timing {
    double median;
    double mean;
};

// Times each call on its own in microseconds and takes the mean over all of them. The median comes
// from nth_element at rounds / 2, which is the 1,001st smallest of 2,000. rounds must be at least
// 1, which every caller ensures.
Timing Measure(int rounds, const std::function<void()>& call)
{
    std::vector<double> micros;
    micros.reserve(rounds);
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        call();
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    double sum = 0;
    for (const double m : micros)
        sum += m;
    // Runs after the sum because nth_element reorders the values.
    std::nth_element(micros.begin(), micros.begin() + rounds / 2, micros.end());
    return {micros[rounds / 2], sum / rounds};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The app path is pointed at the temporary folder where config.ini is written below.
    SetAppPathOverride(dir.path());
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    const QByteArray text = ConfigWithTools(1000);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 1;
    }
    std::printf(
        "config.ini: %lld bytes, 3,000 tool keys; %d rounds; microseconds per call (median / mean)\n\n",
        static_cast<long long>(text.size()), rounds);

    // Every timed call stores its result in this volatile, so no call's result goes unused.
    volatile qsizetype sink = 0;
    const Timing floor = Measure(rounds, [&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sink = file.readAll().size();
    });
    // The write floor reads the file and writes the same bytes back through QSaveFile, which
    // replaces the file only on commit. It runs rounds / 4 + 1 times (501 for 2,000). As the bytes
    // are unchanged, the reads measured after it still see the generated file.
    const Timing saveFloor = Measure(rounds / 4 + 1, [&] {
        QFile file(path);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size())
            out.commit();
    });

    // Prints the median and mean, then the median divided by the base's median; the floor against
    // itself gives 1.00.
    const auto report = [&](const char* what, const Timing& t, const Timing& base) {
        std::printf("%-52s %9.1f / %9.1f   %5.2f x floor\n", what, t.median, t.mean, t.median / base.median);
    };
    report("floor: QFile::readAll of the file", floor, floor);
    report(
        "ReadConfig Options/HotKey (near the top)",
        Measure(rounds,
                [&sink] { sink = ReadConfig(QStringLiteral("Options"), QStringLiteral("HotKey")).size(); }),
        floor);
    report("ReadConfig Tools/ItemName500 (GBK value)",
           Measure(
               rounds,
               [&sink] { sink = ReadConfig(QStringLiteral("Tools"), QStringLiteral("ItemName500")).size(); }),
           floor);
    report(
        "ReadConfig Tools/ItemExe999 (last key)",
        Measure(rounds,
                [&sink] { sink = ReadConfig(QStringLiteral("Tools"), QStringLiteral("ItemExe999")).size(); }),
        floor);
    // The generated file has no key named Missing.
    report("ReadConfig Tools/Missing (whole section)",
           Measure(rounds,
                   [&sink] { sink = ReadConfig(QStringLiteral("Tools"), QStringLiteral("Missing")).size(); }),
           floor);
    // Through the settings object: the file is read again only when its stamp changed.
    const Settings settings(path);
    report("Settings::hotKey() (file unchanged)", Measure(rounds, [&] { sink = settings.hotKey().size(); }),
           floor);
    report("Settings::toolValue(Name, 500) (file unchanged)",
           Measure(rounds, [&] { sink = settings.toolValue(ToolField::Name, 500).size(); }), floor);
    std::printf("\n");
    report("floor: readAll + QSaveFile write of the same bytes", saveFloor, saveFloor);
    // n is shared by both write measurements, so each ItemName500 write sets a new value (改名0,
    // 改名1, ...). The Fav keys continue from where n stopped: after 501 writes the next key is Key5
    // (501 % 8).
    int n = 0;
    report("WriteConfig Tools/ItemName500 (replace in place)",
           Measure(rounds / 4 + 1,
                   [&n] {
                       WriteConfig(QStringLiteral("Tools"), QStringLiteral("ItemName500"),
                                   QString::fromUtf8("改名") + QString::number(n++));
                   }),
           saveFloor);
    // The generated [Fav] section holds only IsFirst, so the first writes to Key0..Key7 add keys
    // and later ones replace them.
    report("WriteConfig Fav/Key0..7 (near the top)",
           Measure(rounds / 4 + 1,
                   [&n] {
                       WriteConfig(QStringLiteral("Fav"), QStringLiteral("Key%1").arg(n++ % 8),
                                   QStringLiteral("1"));
                   }),
           saveFloor);
    // The printed number is the write floor's median divided by the read floor's median.
    std::printf("(write ratios are against the write floor; against the read floor: divide by %.2f)\n",
                saveFloor.median / floor.median);
    return 0;
}
