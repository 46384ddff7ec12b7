#include "app/favorites/FavIcons.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

#include "widgets/Skin.h"

namespace {

// The skin's picture where there is one, else the style's nearest standard icon, so the tree still reads.
QIcon Pick(const char* skinName, QStyle::StandardPixmap fallback)
{
    const QPixmap picture = SkinPicture(QString::fromLatin1(skinName));
    if (!picture.isNull())
        return QIcon(picture);
    return QApplication::style()->standardIcon(fallback);
}

QIcon PickFor(FavPicture picture)
{
    switch (picture) {
        case FavPicture::Folder:
            return Pick("fav_folder", QStyle::SP_DirClosedIcon);
        case FavPicture::OpenFolder:
            return Pick("fav_folder", QStyle::SP_DirOpenIcon);
        case FavPicture::Page:
            return Pick("fav_url", QStyle::SP_FileIcon);
        case FavPicture::Root:
            return Pick("fav_root", QStyle::SP_DirHomeIcon);
    }
    return {};
}

}  // namespace

QIcon FavIcon(FavPicture picture)
{
    // Asked once for every row of a list of thousands: the style's icons are made once, not per row.
    static QHash<int, QIcon> made;
    auto it = made.find(int(picture));
    if (it == made.end())
        it = made.insert(int(picture), PickFor(picture));
    return *it;
}

QIcon FavFolderNodeIcon()
{
    static const QIcon icon = [] {
        QIcon combined;
        const QIcon closed = FavIcon(FavPicture::Folder);
        const QIcon open = FavIcon(FavPicture::OpenFolder);
        for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
            combined.addPixmap(closed.pixmap(size), QIcon::Normal);
            combined.addPixmap(open.pixmap(size), QIcon::Selected);
        }
        return combined;
    }();
    return icon;
}
