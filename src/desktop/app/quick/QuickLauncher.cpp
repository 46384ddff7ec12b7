/*
 * Ties the palette, the search index, the use counts and the result model together. The
 * constructor loads the use file and connects the favourites store and the palette's signals. Each
 * keystroke goes through search and rowsFor, which rank index entries by use weight and then
 * append one row per web engine. Running a row opens it through runEntry or SearchWeb and records
 * its use, which updates both the use file and that entry's weight. weights_ and the candidate
 * list follow the entries' order, so every index change is followed by weighUses and clearing
 * candidatesQuery_.
 */
#include "app/quick/QuickLauncher.h"

#include "app/SearchWeb.h"
#include "app/apps/WebAppStart.h"
#include "app/favorites/FavIcons.h"
#include "app/favorites/OpenFavorite.h"
#include "app/quick/QuickPalette.h"
#include "core/settings/Settings.h"
#include "core/tools/ToolsRecord.h"
#include "logic/favorites/FavoritesStore.h"
#include "logic/quick/FuzzySetting.h"
#include "platform/Platform.h"
#include "platform/ProcessInfo.h"
#include "widgets/Guarded.h"
#include "widgets/Skin.h"

#include <QBitmap>
#include <QClipboard>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace {

qint64 Now()
{
    // Whole seconds; recording and weighing uses both read this same clock.
    return QDateTime::currentSecsSinceEpoch();
}

QPixmap Masked(QPixmap picture)
{
    // Pixels of exactly 255,0,255 become transparent; a null picture comes back unchanged.
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return picture;
}

QIcon EngineIcon(int index)
{
    // The skin keeps the engines' icons side by side in one strip, 16 pixels each.
    const QPixmap strip = SkinPicture(QStringLiteral("search_engines"));
    // Index 2 needs a strip at least 48 pixels wide and takes x 32 to 47. A shorter or missing
    // strip gives the program icon instead.
    if (!strip.isNull() && (index + 1) * 16 <= strip.width())
        return QIcon(strip.copy(index * 16, 0, 16, 16));
    return QIcon(AppIconPicture(24));
}

}  // namespace

QuickLauncher::QuickLauncher(AppModel model, QuickHost host, quick::SourceFiles files, QString useFile,
                             QObject* parent)
    : QObject(parent),
      settings_(model.settings),
      host_(std::move(host)),
      index_(model.settings, model.searchEngines, std::move(files)),
      uses_(std::move(useFile)),
      results_(new QuickResults(this))
{
    followStore(model.favorites);
    uses_.load();
    for (const QString& problem : uses_.problems())
        qWarning("快速启动: %s", qPrintable(problem));
    // The model asks for icons only when a row is painted and caches them by row key; results_ is
    // this launcher's child, so the captured this outlives it.
    results_->setIconSource([this](const QuickResults::Row& row) { return iconFor(row); });
    palette_ = std::make_unique<QuickPalette>(results_);
    connect(palette_.get(), &QuickPalette::queryChanged, this,
            Guarded([this](const QString& text) { search(text, true); }));
    connect(palette_.get(), &QuickPalette::activated, this, Guarded(this, &QuickLauncher::run));
    connect(palette_.get(), &QuickPalette::dismissed, this, [this] {
        results_->clearIcons();
        // The next opening starts from all entries again (see show()).
        candidatesQuery_.clear();
        // Swapping with an empty vector frees the capacity, which clear() alone would keep.
        std::vector<int>().swap(candidates_);
        // Each keystroke ranked thousands of candidates in storage the allocator keeps once freed; the
        // resident program should not carry it while the palette is closed.
        platform::ReturnFreeMemory();
    });
}

QuickLauncher::~QuickLauncher() = default;

void QuickLauncher::followStore(FavoritesStore& store)
{
    // Only the store of the file the index reads tells of its changes.
    if (QDir::cleanPath(store.filePath()) != QDir::cleanPath(index_.files().favorites))
        return;
    connect(&store, &FavoritesStore::added, this, [this, &store](int id, int parentId) {
        // Handed over as stored: the next opening finds it without reading all favourites again.
        const std::optional<FavRow> row = store.row(id);
        // When the store cannot give the row back, the whole favourites source is marked stale
        // instead.
        if (!row) {
            index_.favoritesChanged();
            return;
        }
        // A folder inside another folder carries that folder's name, or an empty name when the
        // parent cannot be read; every other row carries FavRootName.
        QString parentName = FavRootName;
        if (row->IsDir != 0 && parentId != 0) {
            const std::optional<FavRow> parent = store.row(parentId);
            parentName = parent ? parent->ClassName : QString();
        }
        if (!index_.favoriteAdded(
                quick::FavoriteEntry(row->ClassId, row->ClassName, row->IsDir != 0, row->FavUrl, parentName)))
            return;
        // The entries after the favourites moved one place on: their uses and the candidates go with them.
        weighUses();
        candidatesQuery_.clear();
        // This is a refresh search (keystroke false), so rows already on screen stay in place and
        // the new favourite comes in below them.
        if (palette_->isVisible())
            search(palette_->field()->text(), false);
    });
    // The other changes only mark the favourites stale. They are read again at the next refresh,
    // from matches or after show.
    const auto stale = [this] { index_.favoritesChanged(); };
    connect(&store, &FavoritesStore::changed, this, stale);
    connect(&store, &FavoritesStore::moved, this, stale);
    connect(&store, &FavoritesStore::removed, this, stale);
    connect(&store, &FavoritesStore::reset, this, stale);
}

unsigned QuickLauncher::fuzzyRules()
{
    // Asked at every keystroke, which costs a look at the file's stamp: a value changed in the settings
    // dialog or by hand counts from the next letter on, and one with unknown items is reported once, not
    // once per letter typed.
    const QString stored = settings_.quickFuzzy();
    const quick::FuzzySetting setting = quick::ParseFuzzySetting(stored);
    // reportedFuzzy_ holds the raw stored text, so the same bad value warns once, a different bad
    // value warns again, and going back to an earlier bad value warns once more.
    if (!setting.ignored.isEmpty() && stored != reportedFuzzy_) {
        reportedFuzzy_ = stored;
        qWarning("快速启动: [Options] QuickFuzzy 中无法识别的项已忽略：%s",
                 qPrintable(setting.ignored.join(QStringLiteral(", "))));
    }
    return setting.rules;
}

std::vector<QuickResults::Row> QuickLauncher::matches(const QString& text, int limit)
{
    // The main window's search box can call this before the palette ever opens, so it refreshes
    // the index itself and weighs uses the first time.
    if (index_.refresh() || !weighed_) {
        weighUses();
        candidatesQuery_.clear();
    }
    const quick::Query query(text, fuzzyRules());
    std::vector<QuickResults::Row> rows;
    // Unlike rowsFor, an empty query gives no rows at all.
    if (query.isEmpty())
        return rows;
    const quick::RankResult ranked = quick::Rank(query, index_.entries(), weights_, limit);
    for (const quick::Ranked& result : ranked.top) {
        const quick::Entry entry = index_.entries()[result.entry];
        // Engine -1 marks an entry row; the entry is a copy, so the row stays valid after the
        // index changes.
        rows.push_back({entry, result, -1, quick::KeyOf(entry)});
    }
    return rows;
}

void QuickLauncher::toggle()
{
    if (palette_->isVisible())
        palette_->dismiss();
    else
        show();
}

void QuickLauncher::show()
{
    // Clearing the candidates makes the empty search rank all entries, not only those left from
    // the last query.
    candidatesQuery_.clear();
    search(QString(), true);
    // The palette is shown before the index is refreshed, so it opens on what the index held last.
    palette_->present(QCursor::pos());
    // After the palette is painted: the files may have changed since the last time.
    QTimer::singleShot(0, this, Guarded(this, &QuickLauncher::refreshIndex));
}

void QuickLauncher::refreshIndex()
{
    const bool changed = index_.refresh();
    if (changed)
        platform::ReturnFreeMemory();  // the rows just read are gone again
    for (const QString& problem : index_.problems())
        qWarning("快速启动: %s", qPrintable(problem));
    // When nothing changed and the weights are current, the list on screen stands.
    if (!changed && weighed_)
        return;
    weighUses();
    candidatesQuery_.clear();
    if (palette_->isVisible())
        search(palette_->field()->text(), false);
}

std::vector<QuickResults::Row> QuickLauncher::rowsFor(const QString& text, bool keystroke)
{
    const quick::Query query(text, fuzzyRules());
    const quick::EntryStore& entries = index_.entries();
    // Narrowing applies only when typing extends the last query. With candidates kept from "ab",
    // typing "abc" ranks only those; Backspace to "a", or any refresh, ranks every entry.
    const bool extends =
        keystroke && !candidatesQuery_.isEmpty() && !query.isEmpty() && text.startsWith(candidatesQuery_);
    const quick::RankResult ranked =
        quick::Rank(query, entries, weights_, ResultLimit, extends ? &candidates_ : nullptr);
    // An empty query keeps no candidates, so the next keystroke ranks everything.
    candidatesQuery_ = query.isEmpty() ? QString() : text;
    candidates_ = ranked.matching;

    std::vector<QuickResults::Row> rows;
    // The reservation counts one row per engine, whether or not engine rows are added.
    rows.reserve(ranked.top.size() + index_.engines().size());
    for (const quick::Ranked& result : ranked.top) {
        const quick::Entry entry = entries[result.entry];
        rows.push_back({entry, result, -1, quick::KeyOf(entry)});
    }
    const QString typed = text.trimmed();
    // Engine rows appear only for text that is not blank. Each shows the trimmed text and keeps
    // the engine's URL template as its target, but run passes SearchWeb the untrimmed field text.
    if (!typed.isEmpty()) {
        for (const quick::Engine& engine : index_.engines()) {
            QuickResults::Row row;
            row.engine = engine.index;
            row.entry.name = QStringLiteral("用 %1 搜索 “%2”").arg(engine.title, typed);
            row.entry.target = engine.urlTemplate;
            // For engine index 2 the key is "engine:2"; the model uses keys to spot rows already
            // shown and to cache icons.
            row.key = QStringLiteral("engine:") + QString::number(engine.index);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

void QuickLauncher::weighUses()
{
    weights_.clear();
    // With no uses recorded, the weights stay empty.
    if (uses_.size() > 0)
        weights_ = quick::UseWeights(index_.entries(), uses_, Now());
    // Ranking takes an entry past the end as never run.
    const auto lastRun = std::find_if(weights_.rbegin(), weights_.rend(), [](double use) { return use > 0; });
    // Trailing zero weights are cut: {0.5, 0, 0.2, 0, 0} becomes {0.5, 0, 0.2}, and all zeros
    // leave an empty vector.
    weights_.erase(lastRun.base(), weights_.end());
    weights_.shrink_to_fit();
    weighed_ = true;
}

void QuickLauncher::search(const QString& text, bool keystroke)
{
    std::vector<QuickResults::Row> rows = rowsFor(text, keystroke);
    // A keystroke rebuilds the list; otherwise updateRows keeps rows already shown once they have
    // settled.
    if (keystroke)
        results_->replaceRows(std::move(rows));
    else
        results_->updateRows(std::move(rows));
}

void QuickLauncher::run(int rowIndex, bool copyOnly)
{
    const QuickResults::Row* found = results_->rowAt(rowIndex);
    if (!found)
        return;
    const QuickResults::Row row = *found;  // hiding the palette may change the list
    const QString typed = palette_->field()->text();
    if (copyOnly) {
        // Only favourite and application rows can be copied; Ctrl+Enter on any other row does
        // nothing and leaves the palette open.
        if (row.engine >= 0 ||
            (row.entry.kind != quick::EntryKind::Favorite && row.entry.kind != quick::EntryKind::Application))
            return;
        QGuiApplication::clipboard()->setText(row.entry.target);
        palette_->dismiss();
        return;
    }
    // The palette is dismissed before the row runs, which clears the icons and candidates; the
    // copied row and the typed text are unaffected.
    palette_->dismiss();
    if (row.engine >= 0) {
        // Engine rows are not recorded as uses.
        SearchWeb(row.entry.target, typed);
        return;
    }
    recordUse(row);
    runEntry(row.entry);
}

void QuickLauncher::recordUse(const QuickResults::Row& row)
{
    // The use is saved at once; a failed save is only logged.
    uses_.recordRun(row.key, Now());
    QString error;
    if (!uses_.save(&error))
        qWarning("快速启动: %s", qPrintable(error));  // the run itself goes ahead
    const int entry = row.ranked.entry;
    // The index may have been refreshed since the row was ranked, so the entry number is checked
    // against the row's key. On a mismatch the use is still recorded, but no weight changes until
    // the next weighUses.
    if (entry < 0 || entry >= static_cast<int>(index_.entries().size()) ||
        quick::KeyOf(index_.entries()[entry]) != row.key)
        return;
    // weights_ lacks the trailing entries never run, so it is grown with zeros to reach this one:
    // entry 7 with 5 weights grows it to 8.
    if (entry >= static_cast<int>(weights_.size()))
        weights_.resize(static_cast<size_t>(entry) + 1, 0.0);
    weights_[entry] = uses_.weight(row.key, Now());
}

void QuickLauncher::runEntry(const quick::Entry& entry)
{
    switch (entry.kind) {
        case quick::EntryKind::Favorite:
            OpenFavoriteAddress(entry.target);
            break;
        case quick::EntryKind::Folder:
            // When a host callback is empty, the result does nothing.
            if (host_.openFolder)
                host_.openFolder(entry.id, entry.name);
            break;
        case quick::EntryKind::Tool:
            // As the tools row starts a tool: a tool that does not start is not reported.
            platform::StartCommandLine(entry.target);
            break;
        case quick::EntryKind::Application:
            StartWebApplication(entry.target, entry.width, entry.height, entry.name,
                                WebAppIcon(index_.appIcon(entry)));
            break;
        case quick::EntryKind::Category:
            if (host_.openCategory)
                host_.openCategory(entry.tab, entry.id);
            break;
        case quick::EntryKind::Tab:
            if (host_.openTab)
                host_.openTab(entry.id);
            break;
        case quick::EntryKind::Command:
            if (host_.runCommand)
                host_.runCommand(static_cast<quick::Command>(entry.id));
            break;
    }
}

QIcon QuickLauncher::iconFor(const QuickResults::Row& row) const
{
    // Engine rows take their icon from the skin strip at the engine's index.
    if (row.engine >= 0)
        return EngineIcon(row.engine);
    switch (row.entry.kind) {
        case quick::EntryKind::Favorite:
            return FavIcon(FavPicture::Page);
        case quick::EntryKind::Folder:
        case quick::EntryKind::Category:
            return FavIcon(FavPicture::Folder);
        case quick::EntryKind::Tool:
            return QIcon(Masked(QPixmap(ToolIconFile(row.entry.icon))));
        case quick::EntryKind::Application:
            return QIcon(WebAppIcon(index_.appIcon(row.entry)));
        case quick::EntryKind::Tab:
        case quick::EntryKind::Command:
            return QIcon(AppIconPicture(24));
    }
    // Reached only for a kind outside the cases above, which gets an empty icon.
    return {};
}
