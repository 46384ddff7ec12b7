/*
 * Keeps a decaying use count and a last-run time per entry key in a hash. load reads the file,
 * recordRun and forget change entries, weight reads them back decayed to a given moment, and save
 * writes everything back. Lines that load cannot parse are kept as raw bytes and written again
 * after the sorted entries.
 */
#include "logic/quick/UseCounts.h"

#include "core/settings/AppPath.h"
#include "core/settings/IniFile.h"
#include "core/system/WholeFile.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quick {
namespace {

// Tabs and line breaks in a key would split its field or line in the file, so they become spaces.
QString KeyForLine(QString key)
{
    // A key is one field of one line.
    key.replace(QLatin1Char('\t'), QLatin1Char(' '));
    key.replace(QLatin1Char('\r'), QLatin1Char(' '));
    key.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return key;
}

}  // namespace

UseCounts::UseCounts(QString filePath) : m_path(filePath.isEmpty() ? DefaultPath() : std::move(filePath)) {}

QString UseCounts::DefaultPath()
{
    return GetAppPath() + QStringLiteral("QuickUse.dat");
}

// Each load starts from nothing, so entries, unreadable lines and problems from an earlier load
// are dropped.
void UseCounts::load()
{
    m_uses.clear();
    m_unreadable.clear();
    m_problems.clear();
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_problems << QStringLiteral("%1: %2").arg(m_path, file.errorString());
        return;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    int lineNumber = 0;
    for (QByteArray line : lines) {
        ++lineNumber;
        // Lines may end in LF or CR LF, and empty lines are skipped without a report.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        bool countOk = false;
        bool timeOk = false;
        // A line must have exactly three fields, a finite non-negative count, an integer time and
        // a non-empty key. Any other line is kept raw.
        const double count = fields.size() == 3 ? fields[0].toDouble(&countOk) : 0;
        const qint64 lastRun = fields.size() == 3 ? fields[1].toLongLong(&timeOk) : 0;
        const QString key = fields.size() == 3 ? FromGbk(fields[2]) : QString();
        if (!countOk || !timeOk || !std::isfinite(count) || count < 0 || key.isEmpty()) {
            m_problems << QStringLiteral("%1, line %2: not \"count<TAB>time<TAB>entry\"")
                              .arg(m_path)
                              .arg(lineNumber);
            m_unreadable << line;
            continue;
        }
        // A key that appears twice keeps its later line.
        m_uses.insert(key, {count, lastRun});
    }
}

double UseCounts::weight(const QString& key, qint64 nowSeconds) const
{
    const auto found = m_uses.constFind(key);
    if (found == m_uses.constEnd())
        return 0;
    // A last run in the future counts as no days past, so the full count is returned.
    const double days = std::max<qint64>(0, nowSeconds - found->lastRun) / 86400.0;
    // With a half-life of 14 days, a count of 4 last run 28 days ago weighs 4 × 2^-2 = 1.
    return found->count * std::exp2(-days / kHalfLifeDays);
}

void UseCounts::recordRun(const QString& key, qint64 nowSeconds)
{
    const QString lineKey = KeyForLine(key);
    // The old count is first decayed to now and then raised by one. For example, 2 run 14 days ago
    // becomes 1 + 1 = 2, stamped now.
    const double before = weight(lineKey, nowSeconds);
    m_uses.insert(lineKey, {before + 1.0, nowSeconds});
}

void UseCounts::forget(const QString& key)
{
    m_uses.remove(KeyForLine(key));
}

bool UseCounts::save(QString* error) const
{
    // Sorted so that the file does not churn between saves of the same record.
    std::vector<QString> keys(m_uses.keyBegin(), m_uses.keyEnd());
    std::sort(keys.begin(), keys.end());
    QByteArray text;
    for (const QString& key : keys) {
        const Use use = m_uses.value(key);
        // The count is written with up to 8 significant digits, so reloaded values may differ
        // slightly from the ones held.
        text += QByteArray::number(use.count, 'g', 8) + '\t' + QByteArray::number(use.lastRun) + '\t' +
                ToGbk(key) + "\r\n";
    }
    for (const QByteArray& line : m_unreadable)
        text += line + "\r\n";
    const FileWriteResult result = ReplaceFileWhole(m_path, text);
    if (!result.ok()) {
        // The message is only built when the caller asks for it, and false is returned either way.
        if (error)
            *error = FileWriteMessage(result, m_path, QStringLiteral("Unable to write to %1: ").arg(m_path));
        return false;
    }
    return true;
}

}  // namespace quick
