#pragma once
#include "app/quick/QuickResults.h"
#include "logic/quick/Entry.h"
#include "logic/quick/QuickIndex.h"
#include "logic/quick/UseCounts.h"

#include <QObject>

#include "app/AppModel.h"

#include <functional>
#include <memory>
#include <vector>

class FavoritesStore;

class QuickPalette;

// What only the floating window can do for a result: the main window is its own.
struct QuickHost {
    std::function<void(int tab)> openTab;
    std::function<void(int tab, int classId)> openCategory;
    std::function<void(int folderId, const QString& name)> openFolder;
    std::function<void(quick::Command command)> runCommand;
};

// 快速启动: the hotkey's palette, what it finds and what a result does. The palette shows at once with what
// the index held last; the index is then read again where its files changed, and what that adds comes in
// below the rows on screen. No web engine is loaded for any of it.
class QuickLauncher final : public QObject {
    Q_OBJECT
public:
    static constexpr int ResultLimit = 50;

    QuickLauncher(AppModel model, QuickHost host,
                  quick::SourceFiles files = quick::SourceFiles::InAppFolder(), QString useFile = {},
                  QObject* parent = nullptr);
    ~QuickLauncher() override;

    // The hotkey: shows the palette, or hides it when it is up.
    void toggle();
    // The menu item: shows the palette.
    void show();

    QuickPalette* palette() const { return palette_.get(); }
    QuickResults* results() const { return results_; }
    const quick::UseCounts& uses() const { return uses_; }

    // Runs a row of the result list; copyOnly copies a favourite's or application's address instead.
    void run(int row, bool copyOnly);
    // Runs an entry as its own place in the program does.
    void runEntry(const quick::Entry& entry);
    // The entries the text finds, best first, without engine rows (the main window's search box).
    std::vector<QuickResults::Row> matches(const QString& text, int limit);

private:
    // Takes the store's changes into the index as they happen.
    void followStore(FavoritesStore& store);
    void refreshIndex();
    void search(const QString& text, bool keystroke);
    std::vector<QuickResults::Row> rowsFor(const QString& text, bool keystroke);
    void recordUse(const QuickResults::Row& row);
    // Looks up each entry's use again, after the entries changed.
    void weighUses();
    QIcon iconFor(const QuickResults::Row& row) const;

    // [Options] QuickFuzzy as it is now.
    unsigned fuzzyRules();

    const Settings& settings_;
    QString reportedFuzzy_;  // the last QuickFuzzy whose unknown items were reported
    QuickHost host_;
    quick::QuickIndex index_;
    quick::UseCounts uses_;
    // Each entry's use (UseWeights), without the entries at the end that were never run: with nothing run
    // yet, no entry needs one.
    std::vector<double> weights_;
    bool weighed_ = false;
    // The matches of the last query typed, the candidates for the next keystroke that extends it.
    QString candidatesQuery_;
    std::vector<int> candidates_;
    QuickResults* results_;
    std::unique_ptr<QuickPalette> palette_;
};
