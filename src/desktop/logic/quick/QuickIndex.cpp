#include "logic/quick/QuickIndex.h"

#include <QFileInfo>

#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"
#include "logic/SearchEngines.h"

namespace quick {

QuickIndex::QuickIndex(Settings& settings, const SearchEngines& engines, SourceFiles files)
    : m_settings(settings), m_searchEngines(engines), m_files(std::move(files))
{
}

QuickIndex::Stamp QuickIndex::StampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {-1, {}, true};
    const QDateTime modified = info.lastModified();
    return {info.size(), modified, modified.msecsTo(QDateTime::currentDateTime()) > 1000};
}

bool QuickIndex::refresh()
{
    const bool first = !m_read;
    m_read = true;
    const Stamp favorites = StampOf(m_files.favorites);
    const Stamp apps = StampOf(m_files.apps);
    const Stamp config = StampOf(m_settings.filePath());
    const Stamp search = StampOf(m_searchEngines.filePath());
    const bool favoritesChanged = first || m_favoritesStale || !m_favoritesStamp.same(favorites);
    const bool appsChanged = first || !m_appsStamp.same(apps);
    const bool toolsChanged = first || !m_configStamp.same(config);
    if (first || !m_searchStamp.same(search)) {
        m_engines = ReadEngines(m_searchEngines);
        m_searchStamp = search;
    }
    if (!favoritesChanged && !appsChanged && !toolsChanged)
        return false;
    if (appsChanged) {
        QString error;
        m_catalog = ReadAppCatalog(m_files.apps, &error);
        m_appsProblem = error.isEmpty() ? QString() : m_files.apps + QStringLiteral(": ") + error;
        m_appsStamp = apps;
    }
    if (toolsChanged) {
        m_tools = ReadToolEntries(ToolsList(m_settings));
        m_configStamp = config;
    }
    // The favourites are most of the entries and live only in m_entries, first; the small sources follow
    // and are put back after them whenever any of them changed.
    if (favoritesChanged) {
        QString error;
        m_entries = EntryStore();
        ReadFavoriteEntries(m_files.favorites, m_entries, &error);
        m_favoritesProblem = error.isEmpty() ? QString() : m_files.favorites + QStringLiteral(": ") + error;
        m_favoriteCount = m_entries.size();
        m_favoritesStamp = favorites;
        m_favoritesStale = false;
    } else {
        m_entries.truncate(static_cast<int>(m_favoriteCount));
    }
    appendSmallSources();
    m_entries.squeeze();
    m_problems.clear();
    for (const QString& problem : {m_favoritesProblem, m_appsProblem}) {
        if (!problem.isEmpty())
            m_problems << problem;
    }
    return true;
}

bool QuickIndex::favoriteAdded(const Entry& entry)
{
    // Before the first reading, or with other changes not read yet, the next refresh reads the file anyway.
    if (!m_read || m_favoritesStale || !m_favoritesStamp.settled)
        return false;
    // The favourites come first; the small sources are put back after the new one.
    m_entries.truncate(static_cast<int>(m_favoriteCount));
    m_entries.append(entry);
    m_favoriteCount = m_entries.size();
    appendSmallSources();
    // The file now holds what the entries hold. Its time may tick too coarsely to tell a later change
    // apart, but every later change of the program's own comes through the store and is told here.
    m_favoritesStamp = StampOf(m_files.favorites);
    m_favoritesStamp.settled = true;
    return true;
}

void QuickIndex::appendSmallSources()
{
    for (const std::vector<Entry>& small : {FixedEntries(), m_tools, m_catalog.entries}) {
        for (const Entry& entry : small)
            m_entries.append(entry);
    }
}

void QuickIndex::favoritesChanged()
{
    m_favoritesStale = true;
}

QByteArray QuickIndex::appIcon(const Entry& entry) const
{
    if (entry.kind != EntryKind::Application || entry.id < 0 ||
        entry.id >= static_cast<int>(m_catalog.icons.size()))
        return {};
    return m_catalog.icons[entry.id];
}

}  // namespace quick
