/*
 * Builds folder and address nodes, counts what lies beneath a node by recursing into its folders,
 * and makes a failed read that carries its reason.
 */
#include "logic/bookmarks/BookmarkNode.h"

BookmarkNode BookmarkNode::Folder(const QString& title, const QDateTime& added)
{
    BookmarkNode node;
    node.isFolder = true;
    node.title = title;
    node.added = added;
    return node;
}

BookmarkNode BookmarkNode::Address(const QString& title, const QString& url, const QDateTime& added)
{
    BookmarkNode node;
    node.title = title;
    node.url = url;
    node.added = added;
    return node;
}

int BookmarkNode::AddressCount() const
{
    int count = 0;
    for (const BookmarkNode& child : children)
        count += child.isFolder ? child.AddressCount() : 1;
    return count;
}

int BookmarkNode::NodeCount() const
{
    int count = 0;
    for (const BookmarkNode& child : children)
        count += 1 + (child.isFolder ? child.NodeCount() : 0);
    return count;
}

BookmarkRead BookmarkRead::Failure(const QString& why)
{
    BookmarkRead read;
    // A non-empty error alone makes ok() false; the root stays an empty folder.
    read.error = why;
    return read;
}
