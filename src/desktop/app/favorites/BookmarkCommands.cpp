#include "app/favorites/BookmarkCommands.h"

#include <QFileInfo>
#include <QSaveFile>

#include "app/favorites/BookmarkImportDialog.h"
#include "app/favorites/ImportProgress.h"
#include "app/favorites/SystemBrowsers.h"
#include "app/favorites/UnitFavorites.h"
#include "core/system/Messages.h"
#include "logic/bookmarks/BookmarkWriter.h"
#include "logic/bookmarks/NetscapeHtml.h"
#include "logic/bookmarks/StoreTree.h"
#include "widgets/BackgroundWork.h"
#include "widgets/FileDialogs.h"

namespace {

const QString HtmlFilter = QStringLiteral("网页书签文件 (*.html *.htm)");

std::vector<FoundBookmarks> ReadSources(QWidget* parent)
{
    // Reading every profile takes a moment with large histories; the window keeps painting meanwhile.
    const std::vector<BookmarkSource> sources = SystemBookmarkSources();
    return ComputeInBackground<std::vector<FoundBookmarks>>(
        parent, QStringLiteral("正在读取浏览器收藏…"), [&sources] {
            std::vector<FoundBookmarks> found;
            for (const BookmarkSource& source : sources)
                found.push_back({source.Label(), source.read()});
            return found;
        });
}

}  // namespace

bool ImportBookmarks(QWidget* parent, TFavorite& store, int targetId)
{
    BookmarkImportDialog dialog(ReadSources(parent), parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    std::vector<BookmarkBatch> batches;
    int total = 0;
    for (const FoundBookmarks* chosen : dialog.Chosen()) {
        batches.push_back({&chosen->read.root, chosen->label});
        total += 1 + chosen->read.root.NodeCount();
    }
    if (batches.empty())
        return false;

    int counter = store.Data().NextId() - 1;
    BookmarkWriter writer(store.Data(), counter);
    ImportProgressDisplay progress(total, true);
    writer.SetProgress([&progress](int written) { return progress.Update(written); });
    switch (writer.Write(batches, targetId)) {
        case BookmarkWriter::Result::Done:
            ShowMsg(1, QStringLiteral("已导入 %1 项收藏，跳过 %2 个已有的网址。")
                           .arg(writer.Added())
                           .arg(writer.Skipped()));
            return writer.Added() > 0;
        case BookmarkWriter::Result::Cancelled:
            ShowMsg(1, QStringLiteral("导入已取消，收藏夹没有改变。"));
            return false;
        case BookmarkWriter::Result::Failed:
            ShowMsg(3, QStringLiteral("导入收藏失败，收藏夹没有改变：%1").arg(writer.Error()));
            return false;
    }
    return false;
}

void ExportBookmarks(QWidget* parent, TFavorite& store, int folderId, const QString& folderName)
{
    QString path = AskSaveFileName(parent, QStringLiteral("导出收藏"), QString(), HtmlFilter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("html") && suffix != QLatin1String("htm"))
        path += QStringLiteral(".html");
    const QByteArray html = WriteNetscapeHtml(StoreTree(store.Data().AllRows(), folderId, folderName));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit()) {
        ShowMsg(3, QStringLiteral("收藏导出失败，无法写入文件：%1\n%2").arg(path, file.errorString()));
        return;
    }
    ShowMsg(1, QStringLiteral("收藏已导出到 %1").arg(path));
}
