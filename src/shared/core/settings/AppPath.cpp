#include "core/settings/AppPath.h"

#include "core/settings/ExecutablePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <mutex>

namespace {

std::mutex overrideMutex;
QString overrideFolder;

QString WithTrailingSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists (the single-instance check) ask the system directly.
    static const QString folder = [] {
        const QString exe = ExecutableFilePath();
        return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
    }();
    return folder;
}

}  // namespace

QString GetAppPath()
{
    {
        std::lock_guard<std::mutex> lock(overrideMutex);
        if (!overrideFolder.isEmpty())
            return overrideFolder;
    }
    return WithTrailingSlash(ExecutableFolder());
}

void SetAppPathOverride(const QString& folder)
{
    std::lock_guard<std::mutex> lock(overrideMutex);
    overrideFolder = folder.isEmpty() ? QString() : WithTrailingSlash(QDir::fromNativeSeparators(folder));
}
