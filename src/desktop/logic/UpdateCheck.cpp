#include "logic/UpdateCheck.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniText.h"
#include "core/system/Folders.h"
#include "logic/ReleaseFiles.h"
#include "logic/UpdateTrust.h"
#include "logic/Version.h"

namespace {

// The one running check. A mutex rather than atomics: claiming and raising to interactive must be one step.
QMutex slotLock;
bool slotTaken = false;
bool slotInteractive = false;

const QString ManifestSection = QStringLiteral("Update");
const QString ManifestFileName = QStringLiteral("Update.log");
const QString OfferedFileName = QStringLiteral("Update.seen");
// A version text; anything longer is no version.
constexpr qint64 MostVersionBytes = 64;
const QString ManifestPath = QStringLiteral("Update/update.dll");
const QString SignaturePath = QStringLiteral("Update/update.dll.sig");

// A value of the manifest's [Update] section, read from the very bytes whose signature was checked.
QString ManifestValue(const QByteArray& manifest, const QString& key)
{
    return FromGbk(IniValueIn(manifest, ToGbk(ManifestSection), ToGbk(key)));
}

// One file the release names, with the digest and the size the signed manifest gives for it (-1: none).
struct ReleaseFile {
    QString name;
    QByteArray sha256;
    qint64 size = -1;
};

// A size of the manifest: a plain decimal count of bytes; -1 for anything else.
qint64 SizeValue(const QString& text)
{
    bool ok = false;
    const qint64 size = text.toLongLong(&ok);
    return ok && size >= 0 && !text.startsWith(QLatin1Char('+')) ? size : -1;
}

// Keeps offered as the highest version offered, when it is another. A record that cannot be written leaves
// the check as it is; the next check tries again.
void NoteOffered(const QString& folder, const QString& offered, const QString& highestOffered)
{
    if (offered.trimmed() != highestOffered &&
        !StoreReleaseFile(folder + OfferedFileName, offered.trimmed().toLatin1()))
        qWarning("the update check could not note the version offered");
}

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

QString NewVersionNotice(const QString& version)
{
    // Two blanks after the product name; a line break and an empty line between the two sentences.
    return QStringLiteral(
               "Nimbo桌面  程序发现新版本 %1，点击“确定”开始升级。\n\n"
               "点击“确定”后，所有已打开的应用将被关闭。")
        .arg(version.trimmed());
}

QString PackagedNewVersionNotice(const QString& version)
{
    return QStringLiteral(
               "Nimbo桌面  发现新版本 %1。\n\n"
               "本机的Nimbo桌面由系统的软件包安装，请通过系统的软件更新（或 apt）升级。")
        .arg(version.trimmed());
}

bool IsSafeReleaseFileName(const QString& name)
{
    // The name comes from the server: it must not climb out of the update folder, name a folder or a drive,
    // or address something other than "Update/" + name on the server.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    // The manifest's own copy and the record of the versions offered are not release files.
    if (name.compare(ManifestFileName, Qt::CaseInsensitive) == 0 ||
        name.compare(OfferedFileName, Qt::CaseInsensitive) == 0)
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'?' || c == u'#' || c == u'%' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString HighestOfferedVersion()
{
    QFile file(UpdateFolder() + OfferedFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(file.read(MostVersionBytes + 1)).trimmed();
    return text.size() <= MostVersionBytes && ParseVersion(text) ? text : QString();
}

QString UpdateFolder()
{
    return GetAppPath() + QStringLiteral("Update/");
}

UpdateOutcome RunUpdateCheck(const UpdateCheckTicket& ticket, const UpdateSteps& steps)
{
    const QString folder = UpdateFolder();
    EnsureFolder(folder);
    // Files in this folder are run later: a folder others may write to is no place for them.
    if (!MakeFolderPrivate(folder))
        return UpdateOutcome::NoManifest;

    // The manifest is checked in memory and only then stored: a forged one neither replaces the previous
    // copy nor makes us fetch anything else.
    QByteArray manifest;
    if (!steps.fetch(ManifestPath, manifest, MostManifestBytes))
        return UpdateOutcome::NoManifest;
    QByteArray signature;
    if (!steps.fetch(SignaturePath, signature, MostSignatureBytes) ||
        !IsSignedBy(manifest, signature, TrustedUpdateKey()))
        return UpdateOutcome::NoManifest;
    if (!StoreReleaseFile(folder + ManifestFileName, manifest))
        return UpdateOutcome::NoManifest;

    // Only a later version than the one installed is a new release, and never one older than a release this
    // copy was offered before: an old signed release, replayed by anyone on the way, is not taken again.
    const QString offered = ManifestValue(manifest, QStringLiteral("Ver"));
    const QString highestOffered = HighestOfferedVersion();
    if (!IsLaterVersion(offered, steps.installedVersion) || IsLaterVersion(highestOffered, offered)) {
        if (ticket.interactive())
            steps.notify(UpToDateNotice());
        return UpdateOutcome::UpToDate;
    }
    // A package's files are the package manager's to replace: the user hears of the release, an automatic
    // check only the first time it sees it, and nothing is fetched or started.
    if (steps.packaged) {
        if (ticket.interactive() || highestOffered.isEmpty() || IsLaterVersion(offered, highestOffered))
            steps.notify(PackagedNewVersionNotice(offered));
        NoteOffered(folder, offered, highestOffered);
        return UpdateOutcome::ToldPackaged;
    }
    NoteOffered(folder, offered, highestOffered);

    const QString countText = ManifestValue(manifest, QStringLiteral("Count"));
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

    // Each key is looked up in one pass over the manifest; a signed manifest names at most MostReleaseFiles
    // files, which keeps the lookups few.
    QList<ReleaseFile> files;
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        ReleaseFile file{ManifestValue(manifest, QStringLiteral("Item%1").arg(i)),
                         ManifestValue(manifest, QStringLiteral("Sha256%1").arg(i)).toLatin1().toLower(),
                         SizeValue(ManifestValue(manifest, QStringLiteral("Size%1").arg(i)))};
        // Each size is below a gigabyte or refused here, so the sum cannot overflow.
        if (file.size > MostReleaseBytes)
            return UpdateOutcome::TooLarge;
        total += qMax<qint64>(0, file.size);
        files.append(file);
    }
    if (total > MostReleaseBytes)
        return UpdateOutcome::TooLarge;

    int arrived = 0;
    QByteArray updaterSha256;
    for (const ReleaseFile& file : files) {
        // A refused name, a file the manifest gives no digest or size for and a body with another digest or
        // size are files that did not arrive: the pass goes on, the updater is not started. A body that does
        // not match never replaces the file of an earlier release, and one longer than its size is given up
        // as it arrives.
        if (!IsSafeReleaseFileName(file.name) || file.sha256.isEmpty() || file.size < 0)
            continue;
        if (!steps.fetchRelease(QStringLiteral("Update/") + file.name, file.size, file.sha256,
                                folder + file.name))
            continue;
        ++arrived;
        if (file.name == steps.updaterName)
            updaterSha256 = file.sha256;
    }

    if (arrived != count) {
        steps.notify(NewVersionNotice(offered));
        return UpdateOutcome::Incomplete;
    }
    if (!steps.offer(NewVersionNotice(offered)))
        return UpdateOutcome::Postponed;

    // The notice may have stood open for hours, so the updater is checked again right before it starts, and
    // only then made executable. The folder is private and the file writable by its owner only, so between
    // this check and the start nobody else can swap the file or its bytes: what starts is what was checked.
    // An updater this release does not name (one left from an earlier release, say) has no digest to be
    // checked against and is not started.
    const QString updater = folder + steps.updaterName;
    if (updaterSha256.isEmpty() || !ApproveProgram(updater, updaterSha256))
        return UpdateOutcome::UpdaterUnverified;
    steps.startUpdater(updater);
    return UpdateOutcome::UpdaterStarted;
}
