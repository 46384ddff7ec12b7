#pragma once
#include <QString>
#include <functional>
#include <memory>

// The online update check without threads or windows: fetch the manifest and its signature, compare
// versions, fetch and check the release files, tell the user and hand the updater over. Everything that
// reaches outside comes in through UpdateSteps.
//
// Nothing from the servers is trusted for what it is: the manifest counts only with a valid signature by the
// update key (UpdateTrust.h), and each release file only with the SHA-256 digest the signed manifest gives
// for it (Sha256<n> next to Item<n>). So an answer from anyone standing in for the servers (a public
// network, a poisoned name lookup, a proxy) can at worst make a check find nothing.

// What the check does to the world. Every member must be set.
struct UpdateSteps {
    // Fetches a path relative to the servers into memory; true when the body arrived complete and no longer
    // than maxBytes, which a longer answer is given up at as it arrives.
    std::function<bool(const QString& relativePath, QByteArray& body, qint64 maxBytes)> fetch;
    // Streams a release file from the servers into target, replacing it only by exactly size bytes with the
    // SHA-256 digest sha256Hex (see DownloadReleaseFile).
    std::function<bool(const QString& relativePath, qint64 size, const QByteArray& sha256Hex,
                       const QString& target)>
        fetchRelease;
    // Shows a notice and returns once the user has closed it.
    std::function<void(const QString& text)> notify;
    // Offers the new release with "确定" and "稍后"; true once the user chose "确定" (closing it is "稍后").
    std::function<bool(const QString& text)> offer;
    // Starts the updater program (its full path). The file has just been checked and made executable.
    std::function<void(const QString& program)> startUpdater;
    // The updater's file name in the update folder.
    QString updaterName;
    // The installed version ([Update] Ver), which a release must be later than to be new.
    QString installedVersion;
    // The program was installed by a package manager, whose files the updater cannot replace: a new release
    // is only told of, for the system's software updates to bring.
    bool packaged = false;
};

enum class UpdateOutcome {
    NoManifest,         // neither server delivered a manifest with a valid signature: silent
    UpToDate,           // no later version than the one installed, or one older than a release offered
                        // before; told only to an interactive check
    NoCount,            // new version but the manifest names no file count: silent
    BadCount,           // the file count is not a number, or beyond MostReleaseFiles: silent
    TooLarge,           // the files' sizes add up to more than MostReleaseBytes: silent, nothing fetched
    Incomplete,         // new version told, some files missing or not as signed: the updater is not started
    UpdaterUnverified,  // new version told, every file arrived, but the updater on disk is not a file of this
                        // release with the bytes it names: nothing is started
    UpdaterStarted,     // new version offered and taken, every file arrived, the updater was checked and
                        // handed over
    Postponed,     // new version offered, every file arrived, the user chose "稍后": nothing is started
    ToldPackaged,  // new version of a packaged install: told (an automatic check once per version), nothing
                   // fetched or started
};

// The most files a release may name.
constexpr int MostReleaseFiles = 1000;
// The most bytes a manifest, its signature and a whole release may have; an answer past them is given up as
// it arrives.
constexpr qint64 MostManifestBytes = 64 * 1024;
constexpr qint64 MostSignatureBytes = 1024;
constexpr qint64 MostReleaseBytes = qint64(1) << 30;

// Only one check runs at a time, so two checks never write the same files. A request while a check runs is
// skipped; an interactive one makes the running check interactive, so the user still hears its answer.
class UpdateCheckTicket final {
public:
    // Null when a check is running.
    static std::unique_ptr<UpdateCheckTicket> Claim(bool interactive);
    ~UpdateCheckTicket();
    UpdateCheckTicket(const UpdateCheckTicket&) = delete;
    UpdateCheckTicket& operator=(const UpdateCheckTicket&) = delete;

    // Whether the user asked for this check (or for another while it ran).
    bool interactive() const;

private:
    UpdateCheckTicket() = default;
};

// Texts the check shows.
QString UpToDateNotice();
QString NewVersionNotice(const QString& version);
QString PackagedNewVersionNotice(const QString& version);

// A release file name is used only as a plain name inside the update folder.
bool IsSafeReleaseFileName(const QString& name);

// The highest version a check has offered in this copy, kept in the update folder; "" before any.
QString HighestOfferedVersion();

// The update folder: the application folder + "Update/".
QString UpdateFolder();

// Runs one check on the calling thread; blocks while it downloads and while a notice is open. The settings
// and manifest reads never throw; the steps may, and then the exception leaves the check.
UpdateOutcome RunUpdateCheck(const UpdateCheckTicket& ticket, const UpdateSteps& steps);
