#include "logic/favorites/FolderTree.h"

#include <QHash>
#include <QSet>
#include <algorithm>

std::vector<FavFolderNode> BuildFolderTree(const std::vector<FavRow>& folders)
{
    // Children of each folder id, in ascending ClassId (the order of creation).
    QHash<int, std::vector<int>> children;
    children.reserve(int(folders.size()));
    for (int i = 0; i < int(folders.size()); ++i)
        children[folders[size_t(i)].RootId].push_back(i);
    for (auto& list : children)
        std::stable_sort(list.begin(), list.end(), [&folders](int a, int b) {
            return folders[size_t(a)].ClassId < folders[size_t(b)].ClassId;
        });

    std::vector<FavFolderNode> nodes;
    nodes.reserve(folders.size());
    QSet<int> placed;
    placed.insert(0);  // a row claiming the id 0 would otherwise hold the whole tree again below itself

    // Depth first without recursion, so a deep chain of folders cannot exhaust the stack.
    struct Pending {
        int row;
        int parentNode;
    };
    std::vector<Pending> stack;
    const auto pushChildren = [&](int folderId, int parentNode) {
        const auto it = children.constFind(folderId);
        if (it == children.cend())
            return;
        for (auto row = it->crbegin(); row != it->crend(); ++row)
            stack.push_back({*row, parentNode});
    };
    pushChildren(0, -1);
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        const FavRow& row = folders[size_t(next.row)];
        if (placed.contains(row.ClassId))
            continue;
        placed.insert(row.ClassId);
        nodes.push_back({row.ClassId, row.ClassName, next.parentNode});
        pushChildren(row.ClassId, int(nodes.size()) - 1);
    }
    return nodes;
}

QString FolderPathText(const QStringList& namesFromRoot)
{
    QString path;
    for (const QString& name : namesFromRoot)
        path += name + QLatin1Char('\\');
    return path;
}
