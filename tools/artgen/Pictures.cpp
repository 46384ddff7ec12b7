/*
 * Joins the four picture lists in floating, main, dialog, favourites order.
 */
#include "Pictures.h"

namespace art {

QVector<Picture> allPictures()
{
    QVector<Picture> all = floatingPictures();
    all += mainPictures();
    all += dialogPictures();
    all += favouritesPictures();
    return all;
}

}  // namespace art
