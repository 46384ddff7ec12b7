// Search.db, the engines both programs read: the chosen engine is stored with the rest of the file kept as
// it is, and a full disk leaves the file whole and says so.
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/Conversion.h"
#include "logic/SearchEngines.h"
#include "support/FileBytes.h"
#include "support/SmallDisk.h"

using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

// Two engines, a Chinese title among them, as GBK with CR LF.
const QByteArray Engines =
    "[Search]\r\nCount=2\r\nIsSelect=0\r\ntitle0=\xb0\xd9\xb6\xc8\r\nurl0=https://www.baidu.com/s?wd=%s\r\n"
    "title1=Bing\r\nurl1=https://www.bing.com/search?q=%s\r\n";

}  // namespace

class TestSearchEngines final : public QObject {
    Q_OBJECT
private slots:
    void storesTheChoiceAndKeepsTheRest();
    void fullDiskKeepsTheFile();
};

void TestSearchEngines::storesTheChoiceAndKeepsTheRest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Search.db"));
    WriteFileBytes(path, Engines);
    SearchEngines engines(path);
    QCOMPARE(engines.engine(0).title, QStringLiteral("百度"));
    QSignalSpy changed(&engines, &SearchEngines::changed);

    engines.setSelected(1);
    QCOMPARE(engines.selected(), 1);
    QCOMPARE(changed.size(), 1);
    QByteArray expected = Engines;
    expected.replace("IsSelect=0", "IsSelect=1");
    QCOMPARE(ReadFileBytes(path), expected);
}

void TestSearchEngines::fullDiskKeepsTheFile()
{
    NIMBO_SMALL_DISK(disk);
    const QString path = disk.filePath(QStringLiteral("Search.db"));
    WriteFileBytes(path, Engines);
    SearchEngines engines(path);
    QSignalSpy changed(&engines, &SearchEngines::changed);
    QVERIFY(disk.fill());

    try {
        engines.setSelected(1);
        QFAIL("the write passed for done");
    } catch (const NimboError& error) {
        QCOMPARE(error.message(), QStringLiteral("磁盘空间不足，未能保存 ") + QDir::toNativeSeparators(path));
    }
    QCOMPARE(ReadFileBytes(path), Engines);
    QCOMPARE(engines.selected(), 0);
    QVERIFY(changed.isEmpty());
}

QTEST_GUILESS_MAIN(TestSearchEngines)
#include "test_search_engines.moc"
