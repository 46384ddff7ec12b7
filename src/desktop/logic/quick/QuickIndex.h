#pragma once
#include "logic/quick/Entry.h"
#include "logic/quick/EntryStore.h"
#include "logic/quick/IndexSources.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <vector>

class SearchEngines;
class Settings;

namespace quick {

// Everything the quick launcher finds, kept between openings and read again from each source file that
// changed since (its size or modification time differs), so a favourite added on the favourites page or a
// tool added by a runner is found the next time the launcher opens, without a restart.
class QuickIndex final {
public:
    // settings: config.ini, for the tools.
    QuickIndex(Settings& settings, const SearchEngines& engines,
               SourceFiles files = SourceFiles::InAppFolder());

    // Reads the changed sources again; true when the entries changed.
    bool refresh();

    // What the program's favourites store tells of its changes. A favourite it added is taken in as it is,
    // without reading the file again; any other change has the favourites read again at the next refresh.
    // False when the entry was not taken in (the favourites are read again at the next refresh instead).
    bool favoriteAdded(const Entry& entry);
    void favoritesChanged();

    const EntryStore& entries() const { return m_entries; }
    const SourceFiles& files() const { return m_files; }
    const std::vector<Engine>& engines() const { return m_engines; }
    // The stored picture of an application entry (its AppIco), empty when it has none.
    QByteArray appIcon(const Entry& entry) const;
    // Why a source gave nothing at the last refresh, for the log.
    const QStringList& problems() const { return m_problems; }

private:
    // A file's size and modification time when it was read. File times tick coarsely, so a file written
    // within a second before it was read may change again without a new time: such a stamp never counts as
    // unchanged, and the file is read again at the next refresh.
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        bool settled = false;
        bool same(const Stamp& other) const
        {
            return settled && size == other.size && modified == other.modified;
        }
    };
    static Stamp StampOf(const QString& path);
    // The tabs and commands, tools and App.db's entries, after the favourites.
    void appendSmallSources();

    Settings& m_settings;
    const SearchEngines& m_searchEngines;
    SourceFiles m_files;
    Stamp m_favoritesStamp;
    Stamp m_appsStamp;
    Stamp m_configStamp;
    Stamp m_searchStamp;
    bool m_read = false;
    bool m_favoritesStale = false;  // the store changed them since they were read
    size_t m_favoriteCount = 0;
    std::vector<Entry> m_tools;
    AppCatalog m_catalog;
    EntryStore m_entries;
    std::vector<Engine> m_engines;
    QString m_favoritesProblem;
    QString m_appsProblem;
    QStringList m_problems;
};

}  // namespace quick
