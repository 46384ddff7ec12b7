#pragma once
#include <QByteArray>
#include <QString>

#include "logic/bookmarks/BookmarkNode.h"

// The bookmark file every browser exports and imports ("NETSCAPE-Bookmark-file-1"): <DT><H3> opens a folder
// whose entries follow in a <DL> list, <DT><A HREF> is a web address, ADD_DATE is seconds since 1970.
// The reader is forgiving: <p> after <DL> may be there or not, a broken tag costs that entry only, the rest
// of the file is still read; descriptions (<DD>) and icons are ignored.
BookmarkRead ParseNetscapeHtml(const QByteArray& data);
BookmarkRead ReadNetscapeHtml(const QString& path);

// The tree below root as such a file, UTF-8. Folder and address names and addresses are written escaped, so
// any text comes back unchanged.
QByteArray WriteNetscapeHtml(const BookmarkNode& root);

// HTML character references (&amp; &lt; &#39; &#x4E2D; ...) replaced by their characters.
QString DecodeHtmlEntities(const QString& text);
