#include "widgets/Skin.h"

#include <QHash>
#include <QIcon>

#include "core/settings/AppPath.h"
#include "widgets/ButtonBitmaps.h"

QPixmap SkinPicture(const QString& name)
{
    // Pictures are read once per run: windows are rebuilt and reskinned often, the files never change.
    static QHash<QString, QPixmap> loaded;
    const QString path = GetProgramPath() + "skin/" + name + ".png";
    auto it = loaded.find(path);
    if (it == loaded.end())
        it = loaded.insert(path, LoadPicture(path));
    return *it;
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QPixmap picture = SkinPicture(QString("app_icon_%1").arg(size));
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

QPixmap AppIconPicture(int size)
{
    const QPixmap exact = SkinPicture(QString("app_icon_%1").arg(size));
    if (!exact.isNull())
        return exact;
    return AppIcon().pixmap(size, size);
}
