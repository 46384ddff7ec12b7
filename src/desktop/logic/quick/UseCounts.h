#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

namespace quick {

// How often and how recently each entry was run from the quick launcher: a count that halves every
// kHalfLifeDays, so last week's favourite outranks last year's. Kept in a file of its own (GBK, CR LF), one
// entry per line: "<count>\t<last run, seconds since 1970>\t<entry key>".
class UseCounts final {
public:
    static constexpr double kHalfLifeDays = 14.0;

    explicit UseCounts(QString filePath = {});

    // The file in the application folder.
    static QString DefaultPath();

    // Reads the file; a missing file is an empty record. Lines that cannot be read are reported in problems()
    // and written back unchanged by save(), so nothing is lost.
    void load();
    const QStringList& problems() const { return m_problems; }

    double weight(const QString& key, qint64 nowSeconds) const;
    void recordRun(const QString& key, qint64 nowSeconds);
    void forget(const QString& key);
    int size() const { return static_cast<int>(m_uses.size()); }

    // Replaces the file atomically; false with a message when it could not be written whole.
    [[nodiscard]] bool save(QString* error = nullptr) const;

private:
    struct Use {
        double count = 0;
        qint64 lastRun = 0;
    };
    QString m_path;
    QHash<QString, Use> m_uses;
    QList<QByteArray> m_unreadable;
    QStringList m_problems;
};

}  // namespace quick
