#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QtGlobal>
#include <algorithm>

#include "platform/InstalledApps.h"
#include "platform/linux/DesktopEntry.h"

namespace platform {
namespace {

// The data folders in the order the desktop reads them: the user's own first, so an entry the user
// changed or hid wins over the system's one of the same id.
QStringList DataFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders{home};
    for (const QString& folder : system.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder;
    return folders;
}

}  // namespace

QList<InstalledApp> InstalledApplications()
{
    const QString locale = QLocale().name();
    QSet<QString> seenIds;
    QList<InstalledApp> apps;
    for (const QString& folder : DataFolders()) {
        const QDir applications(folder + QStringLiteral("/applications"));
        QDirIterator it(applications.path(), {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // An entry in a subfolder has the subfolder in its id: "kde/editor.desktop" is
            // "kde-editor.desktop".
            QString id = applications.relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seenIds.contains(id))
                continue;
            // The first entry of an id decides, also when it hides the application.
            seenIds.insert(id);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // Read no further than the limit, so a file that is huge or still growing costs nothing.
            const QByteArray contents = file.read(MaxDesktopEntrySize + 1);
            if (contents.size() > MaxDesktopEntrySize) {
                qWarning("Desktop entry %s skipped: larger than %lld bytes", qUtf8Printable(path),
                         MaxDesktopEntrySize);
                continue;
            }
            std::optional<InstalledApp> app = ReadDesktopApplication(contents, locale);
            if (!app)
                continue;
            app->id = id;
            apps << *app;
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const InstalledApp& a, const InstalledApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return apps;
}

// Programs here are files with the executable bit, whatever their name, so the first filter cannot narrow
// by name; the dialog's own check of the chosen file does the rest.
QString ProgramFileFilter()
{
    return QStringLiteral("应用程序 (*);;所有文件 (*)");
}

}  // namespace platform
