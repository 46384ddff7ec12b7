#include "logic/UpdateCheck.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/system/Folders.h"

namespace {

// The one running check. A mutex rather than atomics: claiming and raising to interactive must be one step.
QMutex slotLock;
bool slotTaken = false;
bool slotInteractive = false;

const QString ManifestSection = QStringLiteral("Update");
const QString ManifestFileName = QStringLiteral("Update.log");

}  // namespace

std::unique_ptr<UpdateCheckTicket> UpdateCheckTicket::Claim(bool interactive)
{
    QMutexLocker locker(&slotLock);
    if (slotTaken) {
        slotInteractive = slotInteractive || interactive;
        return nullptr;
    }
    slotTaken = true;
    slotInteractive = interactive;
    return std::unique_ptr<UpdateCheckTicket>(new UpdateCheckTicket);
}

UpdateCheckTicket::~UpdateCheckTicket()
{
    QMutexLocker locker(&slotLock);
    slotTaken = false;
    slotInteractive = false;
}

bool UpdateCheckTicket::interactive() const
{
    QMutexLocker locker(&slotLock);
    return slotInteractive;
}

QString UpToDateNotice()
{
    return QStringLiteral("现在已是最新版，不需要升级。");
}

QString NewVersionNotice()
{
    // Two blanks after the product name; a line break and an empty line between the two sentences.
    return QStringLiteral(
        "Nimbo桌面  程序发现新版本，点击“确定”开始升级。\n\n"
        "点击“确定”后，所有已打开的应用将被关闭。");
}

bool IsSafeReleaseFileName(const QString& name)
{
    // The name comes from the server: it must not climb out of the update folder, name a folder or a drive,
    // or address something other than "Update/" + name on the server.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    // The manifest's own copy is not a release file.
    if (name.compare(ManifestFileName, Qt::CaseInsensitive) == 0)
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'?' || c == u'#' || c == u'%' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString UpdateFolder()
{
    return GetAppPath() + QStringLiteral("Update/");
}

UpdateOutcome RunUpdateCheck(const UpdateCheckTicket& ticket, const UpdateSteps& steps)
{
    const QString folder = UpdateFolder();
    EnsureFolder(folder);
    const QString manifest = folder + ManifestFileName;
    if (!steps.download(QStringLiteral("Update/update.dll"), manifest))
        return UpdateOutcome::NoManifest;

    // Any difference is a new release, an older version on the server included; letter case counts.
    const QString offered = ReadIniValue(ManifestSection, QStringLiteral("Ver"), manifest);
    const QString installed = ReadConfig(QStringLiteral("Update"), QStringLiteral("Ver"));
    if (offered == installed) {
        if (ticket.interactive())
            steps.notify(UpToDateNotice());
        return UpdateOutcome::UpToDate;
    }

    const QString countText = ReadIniValue(ManifestSection, QStringLiteral("Count"), manifest);
    if (countText.isEmpty())
        return UpdateOutcome::NoCount;
    int count = 0;
    try {
        count = StrToInt(countText);
    } catch (const NimboError&) {
        return UpdateOutcome::BadCount;
    }

    // A release is a handful of files; a manifest claiming millions would hold the one check slot for hours.
    if (count > MostReleaseFiles)
        return UpdateOutcome::BadCount;

    // Every name is read before the first download, so nothing downloaded can change the list.
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << ReadIniValue(ManifestSection, QStringLiteral("Item%1").arg(i), manifest);

    int arrived = 0;
    for (const QString& name : names) {
        // A refused name is a file that did not arrive: the pass goes on, the updater is not started.
        if (!IsSafeReleaseFileName(name))
            continue;
        if (steps.download(QStringLiteral("Update/") + name, folder + name))
            ++arrived;
    }

    steps.notify(NewVersionNotice());
    if (arrived != count)
        return UpdateOutcome::Incomplete;
    steps.startUpdater(folder + steps.updaterName);
    return UpdateOutcome::UpdaterStarted;
}
