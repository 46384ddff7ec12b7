// The favourites page at scale: FillTree + ShowRoot over 10,000 rows (2,000 folders up to 8 deep), and the
// first-run import of 10,000 shortcut files. Run by hand: build/bench/favorites_bench [rounds]
// The shipped empty Favorites.db is taken from the application folder next to bench/ (build/app/).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVariantList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/favorites/UnitFavorites.h"
#include "core/db/Database.h"
#include "core/settings/AppPath.h"
#include "logic/favorites/FavoritesStore.h"

namespace {

// Of the 10,000 seeded rows, 2,000 are folders and 8,000 are addresses. ImportedRows counts the
// 10,000 shortcut files plus their 100 folders.
constexpr int Folders = 2000;
constexpr int Rows = 10000;
constexpr int MaxDepth = 8;
constexpr int ImportedRows = 10100;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The old file goes first because QFile::copy will not overwrite. Owner read/write is then set so
// the copy can be written whatever permissions it was copied with.
bool FreshDatabase(const QString& folder)
{
    const QString target = folder + "/Favorites.db";
    QFile::remove(target);
    const QString shipped = QCoreApplication::applicationDirPath() + "/../app/Favorites.db";
    if (!QFile::copy(shipped, target)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(shipped));
        return false;
    }
    return QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

// 2,000 folders, each under an earlier folder that is less than 8 deep (or the root), and 8,000 addresses
// spread over the folders and the root.
bool SeedRows(const QString& folder)
{
    SqlConnection connection;
    QString error;
    if (!connection.open(folder + "/Favorites.db", DatabasePassword, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    connection.exec("begin");
    // depth is indexed by id; slot 0 stands for the root and stays 0.
    std::vector<int> depth(Folders + 1, 0);
    // The bound values are id, title, parent, 1 for a folder or 0 for an address, and the address.
    const QString insert = "insert into Fav values (?, ?, ?, 0, ?, ?, 0, '2026-01-01 00:00:00', '')";
    for (int id = 1; id <= Folders; ++id) {
        int parent = 0;
        // Ids 1 to 40 sit at the root. Above that, multiples of 5 go under the id before them and
        // the others under an earlier id. For example, id 41 gives 41 × 7919 = 324679, which is 39
        // modulo 40, so its parent is 40.
        if (id > 40)
            parent = id % 5 == 0 ? id - 1 : 1 + (id * 7919) % (id - 1);  // chains reach the depth limit
        // A parent already 8 deep sends the folder to the root instead, so no folder gets deeper
        // than MaxDepth.
        if (parent != 0 && depth[size_t(parent)] >= MaxDepth)
            parent = 0;
        // Example: id 41 under folder 40, which is at depth 1, gets depth 2.
        depth[size_t(id)] = parent == 0 ? 1 : depth[size_t(parent)] + 1;
        connection.exec(insert, QVariantList{id, QString("文件夹%1").arg(id), parent, 1, QString()});
    }
    for (int id = Folders + 1; id <= Rows; ++id) {
        // Every tenth address (800 of them) sits at the root. The others go in folder 1 + id %
        // 2000, so id 2001 lands in folder 2.
        const int parent = id % 10 == 0 ? 0 : 1 + id % Folders;
        connection.exec(insert, QVariantList{id, QString("网址%1").arg(id), parent, 0,
                                             QString("http://site%1.test/").arg(id)});
    }
    // The unused slot 0 holds 0, so it never raises the maximum.
    const int deepest = *std::max_element(depth.begin(), depth.end());
    std::printf("seeded %d rows, %d folders, deepest %d\n", Rows, Folders, deepest);
    // All rows go in one transaction; the result says whether the commit succeeded.
    return connection.exec("commit");
}

bool WriteShortcuts(const QString& root)
{
    // 100 folders of 99 shortcuts and 100 shortcuts at the top: 10,000 files, 10,100 rows.
    for (int f = 0; f < 100; ++f) {
        const QString dir = QString("%1/Folder%2").arg(root).arg(f);
        if (!QDir().mkpath(dir))
            return false;
        for (int i = 0; i < 99; ++i) {
            QFile file(QString("%1/Site%2.url").arg(dir).arg(i));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(
                QString("[InternetShortcut]\r\nURL=http://site%1-%2.test/\r\n").arg(f).arg(i).toUtf8());
        }
    }
    for (int i = 0; i < 100; ++i) {
        QFile file(QString("%1/Top%2.url").arg(root).arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QString("[InternetShortcut]\r\nURL=http://top%1.test/\r\n").arg(i).toUtf8());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a display the offscreen platform is used, so the bench can run headless.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    SetAppPathOverride(dir.path());
    const QString favoritesFile = dir.path() + "/Favorites.db";

    if (!FreshDatabase(dir.path()) || !SeedRows(dir.path()))
        return 1;
    // The tree is sorted by its first column, ascending, and both views are shown before any
    // timing.
    QTreeWidget tree;
    tree.setSortingEnabled(true);
    tree.sortByColumn(0, Qt::AscendingOrder);
    QTreeWidget list;
    list.setColumnCount(5);
    tree.show();
    list.show();
    std::vector<double> open, fill, root;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        // A store of its own each round: its opening (the key derivation) is what is measured.
        FavoritesStore favorites(favoritesFile);
        TFavorite store(favorites, false);
        open.push_back(timer.nsecsElapsed() / 1e6);
        store.SetTreeView(&tree);
        store.SetListView(&list);
        timer.restart();
        store.FillTree();
        fill.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        store.ShowRoot();
        // Events queued by this point are handled inside the timed span.
        QCoreApplication::processEvents();
        root.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The root row count is read from the list after the last round.
    std::printf("open store %.1f ms, FillTree %.1f ms, ShowRoot %.1f ms (median of %d; %d root rows)\n",
                Median(open), Median(fill), Median(root), rounds, list.topLevelItemCount());

    const QString favorites = dir.path() + "/favorites";
    if (!WriteShortcuts(favorites))
        return 1;
    // The environment variable names the generated shortcut folder before any importing store is
    // made.
    qputenv("NIMBO_FAVORITES_DIR", favorites.toUtf8());
    std::vector<double> import;
    // Runs at most 3 rounds, each on a freshly copied database.
    for (int r = 0; r < std::min(rounds, 3); ++r) {
        if (!FreshDatabase(dir.path()))
            return 1;
        QElapsedTimer timer;
        timer.start();
        FavoritesStore importing(favoritesFile);
        TFavorite store(importing, true);
        import.push_back(timer.nsecsElapsed() / 1e6);
        // Any count other than 10,100 ends the bench with exit 1.
        if (store.ImportCounter != ImportedRows) {
            std::fprintf(stderr, "imported %d rows, expected %d\n", store.ImportCounter, ImportedRows);
            return 1;
        }
    }
    std::printf("import of 10,000 shortcut files in 100 folders (%d rows): %.0f ms (median of %d)\n",
                ImportedRows, Median(import), int(import.size()));
    // The override is cleared before exit.
    SetAppPathOverride(QString());
    return 0;
}
