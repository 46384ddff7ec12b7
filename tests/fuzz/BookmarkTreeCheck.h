#pragma once
// The shape every bookmark reader promises, whatever its input.
#include "FuzzCheck.h"

#include "logic/bookmarks/BookmarkNode.h"

// Folders nest no deeper than MaxBookmarkDepth, hold no address, and an address holds nothing.
inline void CheckBookmarkTree(const BookmarkNode& node, int depth = 0)
{
    FUZZ_CHECK(depth <= MaxBookmarkDepth, "depth" << depth);
    if (!node.isFolder) {
        FUZZ_CHECK(node.children.empty(), node.title << node.url);
        return;
    }
    FUZZ_CHECK(node.url.isEmpty(), node.title << node.url);
    for (const BookmarkNode& child : node.children)
        CheckBookmarkTree(child, depth + 1);
}
