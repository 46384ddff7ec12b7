#include "widgets/Skin.h"

#include <QHash>

#include "core/settings/AppPath.h"
#include "widgets/ButtonBitmaps.h"

QPixmap SkinPicture(const QString& name)
{
    // Pictures are read once per run: windows are rebuilt and reskinned often, the files never change.
    static QHash<QString, QPixmap> loaded;
    const QString path = GetAppPath() + "skin/" + name + ".png";
    auto it = loaded.find(path);
    if (it == loaded.end())
        it = loaded.insert(path, LoadPicture(path));
    return *it;
}
