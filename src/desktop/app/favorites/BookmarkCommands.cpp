/*
 * Runs the bookmark import and export commands for the favorites store. Import reads every system
 * browser source in the background and lets the user choose in BookmarkImportDialog. It then
 * writes the chosen trees with BookmarkWriter under a progress display, reports counts or the
 * failure, and returns the folder to show afterwards. Export asks for a file, builds a tree from
 * the store's rows with StoreTree, writes it as Netscape bookmark HTML in one call, and reports
 * the counts. ExportFromSelection decides between the whole store and the selected folder.
 */
#include "app/favorites/BookmarkCommands.h"

#include <QFileInfo>

#include "app/favorites/BookmarkImportDialog.h"
#include "app/favorites/ImportProgress.h"
#include "app/favorites/SystemBrowsers.h"
#include "core/system/Messages.h"
#include "core/system/WholeFile.h"
#include "logic/bookmarks/BookmarkWriter.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "logic/bookmarks/StoreTree.h"
#include "logic/favorites/FavoritesStore.h"
#include "widgets/BackgroundWork.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"

namespace {

// The save dialog's filter; it also names the two suffixes that export keeps without appending
// ".html".
const QString HtmlFilter = QStringLiteral("网页书签文件 (*.html *.htm)");

std::vector<FoundBookmarks> ReadSources(QWidget* parent)
{
    // Reading every profile takes a moment with large histories; the window keeps painting meanwhile.
    const std::vector<BookmarkSource> sources = SystemBookmarkSources();
    // The lambda captures sources by reference, which holds because ComputeInBackground hands back
    // the finished result before ReadSources returns.
    return ComputeInBackground<std::vector<FoundBookmarks>>(
        parent, QStringLiteral("正在读取浏览器收藏…"), [&sources] {
            std::vector<FoundBookmarks> found;
            for (const BookmarkSource& source : sources)
                found.push_back({source.Label(), source.read()});
            return found;
        });
}

// What an import did, counted as the user counts: web addresses and folders, not rows.
QString ImportResultText(int addresses, int folders, int skipped)
{
    // When nothing was added, the message gives the skip count if any address was skipped, and
    // otherwise says there was nothing to import.
    if (addresses == 0 && folders == 0)
        return skipped > 0 ? QStringLiteral("没有导入新的收藏：%1 个网址已在收藏夹中。").arg(skipped)
                           : QStringLiteral("所选的收藏中没有可导入的内容。");
    // For 12 addresses, 3 folders and 2 skipped this gives "已导入 12 个网址和 3 个文件夹，跳过 2 个已有的网址。".
    QString text = QStringLiteral("已导入 %1 个网址").arg(addresses);
    if (folders > 0)
        text += QStringLiteral("和 %1 个文件夹").arg(folders);
    if (skipped > 0)
        text += QStringLiteral("，跳过 %1 个已有的网址").arg(skipped);
    return text + QStringLiteral("。");
}

}  // namespace

std::optional<int> ImportBookmarks(QWidget* parent, FavoritesStore& store, int targetId)
{
    BookmarkImportDialog dialog(ReadSources(parent), parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<BookmarkBatch> batches;
    int total = 0;
    for (const FoundBookmarks* chosen : dialog.Chosen()) {
        batches.push_back({&chosen->read.root, chosen->label});
        // Progress runs up to total, which counts one for each chosen batch plus its root's
        // NodeCount(); a root with a NodeCount of 10 adds 11.
        total += 1 + chosen->read.root.NodeCount();
    }
    // An accepted dialog with nothing chosen writes nothing and returns no folder.
    if (batches.empty())
        return std::nullopt;

    int counter = store.nextId() - 1;
    BookmarkWriter writer(store, counter);
    ImportProgressDisplay progress(total, true);
    writer.SetProgress([&progress](int written) { return progress.Update(written); });
    switch (writer.Write(batches, targetId)) {
        case BookmarkWriter::Result::Done: {
            ShowMsg(1, ImportResultText(writer.AddedAddresses(), writer.AddedFolders(), writer.Skipped()));
            // Done with nothing added, for example when every address was skipped, returns no
            // folder to show.
            if (writer.Added() == 0)
                return std::nullopt;
            const std::vector<int>& folders = writer.BatchFolders();
            // A single batch folder is returned itself; with several batch folders, or none, the
            // target folder is returned.
            return folders.size() == 1 ? folders.front() : targetId;
        }
        case BookmarkWriter::Result::Cancelled:
            ShowMsg(1, QStringLiteral("导入已取消，收藏夹没有改变。"));
            return std::nullopt;
        case BookmarkWriter::Result::Failed:
            ShowMsg(3, QStringLiteral("导入收藏失败，收藏夹没有改变：%1").arg(writer.Error()));
            return std::nullopt;
    }
    // Reached only for a Result value outside the three cases above.
    return std::nullopt;
}

void ExportBookmarks(QWidget* parent, FavoritesStore& store, int folderId, const QString& folderName)
{
    // folderId 0 stands for the whole store, and scope then reads "全部收藏".
    const bool whole = folderId == 0;
    const QString scope =
        whole ? QStringLiteral("全部收藏") : QStringLiteral("收藏文件夹“%1”").arg(folderName);
    QString path = AskSaveFileName(parent, QStringLiteral("导出") + scope, QString(), HtmlFilter);
    if (path.isEmpty())
        return;
    // The suffix check ignores case: "a.HTM" is kept, "a.txt" becomes "a.txt.html" and "a" becomes
    // "a.html".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm"))
        path += QStringLiteral(".html");
    const BookmarkNode tree = StoreTree(store.allRows(), folderId, folderName);
    const QByteArray html = WriteNetscapeHtml(tree);
    const FileWriteResult written = ReplaceFileWhole(path, html);
    // On a failed write nothing is reported as exported; FileWriteMessage builds the error message
    // from the result, the path and the given text.
    if (!written.ok()) {
        ShowMsg(3, FileWriteMessage(written, path,
                                    QStringLiteral("%1导出失败，无法写入文件：%2\n").arg(scope, path)));
        return;
    }
    // Folders are counted as all nodes minus the addresses; 15 nodes with 12 addresses reports 3
    // folders.
    const int addresses = tree.AddressCount();
    ShowMsg(1, QStringLiteral("%1（%2 个网址，%3 个文件夹）已导出到 %4")
                   .arg(scope)
                   .arg(addresses)
                   .arg(tree.NodeCount() - addresses)
                   .arg(path));
}

void ExportFromSelection(QWidget* parent, FavoritesStore& store, int selectedFolderId,
                         const QString& folderName)
{
    // With no folder selected there is nothing to choose between, so the whole store is exported
    // without asking.
    if (selectedFolderId == 0) {
        ExportBookmarks(parent, store, 0, QString());
        return;
    }
    // The whole store is the first answer and the default: what someone exporting for safe keeping expects.
    const int choice =
        AskChoice(QStringLiteral("导出收藏"),
                  QStringLiteral("导出全部收藏，还是只导出所选的文件夹“%1”？").arg(folderName),
                  {QStringLiteral("全部收藏"), QStringLiteral("只导出“%1”").arg(folderName)}, 0);
    // Any answer other than 0 or 1 exports nothing.
    if (choice == 0)
        ExportBookmarks(parent, store, 0, QString());
    else if (choice == 1)
        ExportBookmarks(parent, store, selectedFolderId, folderName);
}
