#include "core/settings/AppPath.h"

#include "core/settings/DataFolder.h"
#include "core/settings/ExecutablePath.h"
#include "core/settings/FolderAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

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

QString Override()
{
    std::lock_guard<std::mutex> lock(overrideMutex);
    return overrideFolder;
}

// Decided once per process: the program folder's permissions do not change while it runs, and every later
// call is then only a copy of a text.
struct ChosenDataFolder {
    QString folder;
    QString refusal;  // why the folder must not be used; "" when it may
};

const ChosenDataFolder& DataFolderChoice()
{
    static const ChosenDataFolder choice = [] {
        const QString program = WithTrailingSlash(ExecutableFolder());
        const QString chosen = ChooseDataFolder(program, IsFolderWritable(program), UserDataFolder());
        if (chosen == program)
            return ChosenDataFolder{chosen, {}};
        const QString refusal = UserDataFolderRefusal(chosen);
        if (!refusal.isEmpty())
            return ChosenDataFolder{chosen, refusal};
        // The user's folder is the user's alone, and so is everything the program makes in it.
        KeepNewFilesPrivate();
        QString error;
        // Without its own folder the program still starts; each save then fails and says so where it happens.
        if (!FillDataFolder(program, chosen, error))
            qWarning("Nimbo: the data folder is incomplete: %s", qPrintable(error));
        return ChosenDataFolder{chosen, {}};
    }();
    return choice;
}

QString DataFolder()
{
    return DataFolderChoice().folder;
}

}  // namespace

QString GetAppPath()
{
    const QString redirected = Override();
    return redirected.isEmpty() ? DataFolder() : redirected;
}

QString DataFolderRefusal()
{
    return Override().isEmpty() ? DataFolderChoice().refusal : QString();
}

QString GetProgramPath()
{
    const QString redirected = Override();
    return redirected.isEmpty() ? WithTrailingSlash(ExecutableFolder()) : redirected;
}

void SetAppPathOverride(const QString& folder)
{
    std::lock_guard<std::mutex> lock(overrideMutex);
    overrideFolder = folder.isEmpty() ? QString() : WithTrailingSlash(QDir::fromNativeSeparators(folder));
}
