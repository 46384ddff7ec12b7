#include "web/WebProfiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <memory>

#include "platform/Platform.h"

namespace {

enum class ScrollBars { Hidden, Shown };

void ApplyCommonSettings(QWebEngineProfile* profile, ScrollBars scrollBars)
{
    QWebEngineSettings* settings = profile->settings();
    // Portal pages scroll with the wheel and keys, the skin has no room for scroll bars there. A web
    // application keeps them: one taller than its window must still be seen whole.
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, scrollBars == ScrollBars::Shown);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

QWebEngineProfile* MakePersistentProfile(const QString& storageName, ScrollBars scrollBars, QObject* parent)
{
    auto* profile = new QWebEngineProfile(storageName, parent);  // owned by parent
    const QString folder = ProfileFolder(storageName);
    profile->setPersistentStoragePath(folder + "/storage");
    profile->setCachePath(folder + "/cache");
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    ApplyCommonSettings(profile, scrollBars);
    return profile;
}

// Holds the lock on a profile folder for as long as the profile lives.
class ProfileLock final : public QObject {
public:
    ProfileLock(std::unique_ptr<QLockFile> lock, QObject* parent) : QObject(parent), lock_(std::move(lock)) {}

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace

QString ProfileFolder(const QString& storageName)
{
    return platform::UserDataFolder() + "/web/" + storageName;
}

QWebEngineProfile* PortalProfile()
{
    static QWebEngineProfile* profile = nullptr;
    if (!profile)
        profile = MakePersistentProfile("portal", ScrollBars::Hidden, QCoreApplication::instance());
    return profile;
}

QWebEngineProfile* CreateAppProfile(const QString& appUrl, QObject* parent)
{
    const QUrl url(appUrl);
    QString host = url.host();
    if (host.isEmpty())
        host = "local";
    // One profile per application, not per host: the applications of one portal share its host, and two
    // runners cannot share a profile folder, so a second application would otherwise fall back to a private
    // profile and lose what it keeps. The folder name holds the host and a digest of the address's path, in
    // safe characters whatever the address holds.
    const QByteArray pathDigest =
        QCryptographicHash::hash(url.path().toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    const QString storageName = "app-" + host.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_") + "-" +
                                QString::fromLatin1(pathDigest);
    const QString folder = ProfileFolder(storageName);
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(folder + "/in-use.lock");
    // A crashed runner leaves its lock behind; QLockFile sees that its owner is gone and takes it over.
    if (!lock->tryLock(0)) {
        auto* privateProfile = new QWebEngineProfile(parent);  // off the record, owned by parent
        ApplyCommonSettings(privateProfile, ScrollBars::Shown);
        return privateProfile;
    }
    QWebEngineProfile* profile = MakePersistentProfile(storageName, ScrollBars::Shown, parent);
    new ProfileLock(std::move(lock), profile);  // owned by the profile
    return profile;
}
