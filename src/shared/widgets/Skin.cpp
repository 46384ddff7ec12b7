#include "widgets/Skin.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>

#include "core/settings/AppPath.h"
#include "widgets/ButtonBitmaps.h"

namespace {

// The skin holds each picture also drawn at twice the size ("name@2x.png"); a screen scaled above 100 %
// shows that one, scaled down where needed, rather than the small one blown up and blurred.
QPixmap LoadSkinFile(const QString& stem)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    if (ratio > 1.0) {
        QPixmap large = LoadPicture(stem + QStringLiteral("@2x.png"));
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    return LoadPicture(stem + QStringLiteral(".png"));
}

}  // namespace

QPixmap SkinPicture(const QString& name)
{
    // Pictures are read once per run: windows are rebuilt and reskinned often, the files never change.
    static QHash<QString, QPixmap> loaded;
    const QString stem = GetProgramPath() + "skin/" + name;
    auto it = loaded.find(stem);
    if (it == loaded.end())
        it = loaded.insert(stem, LoadSkinFile(stem));
    return *it;
}

QIcon AppIcon()
{
    QIcon icon;
    // Every size from the file itself; QIcon takes the "@2x" files beside them for scaled screens.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = GetProgramPath() + QString("skin/app_icon_%1.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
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
