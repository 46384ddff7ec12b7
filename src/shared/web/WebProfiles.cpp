#include "web/WebProfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <memory>

#include "platform/Platform.h"

namespace {

void ApplyCommonSettings(QWebEngineProfile* profile)
{
    QWebEngineSettings* settings = profile->settings();
    // Portal pages and web applications scroll with the wheel and keys; the skin has no room for scroll bars.
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

QWebEngineProfile* MakePersistentProfile(const QString& storageName, QObject* parent)
{
    auto* profile = new QWebEngineProfile(storageName, parent);  // owned by parent
    const QString folder = ProfileFolder(storageName);
    profile->setPersistentStoragePath(folder + "/storage");
    profile->setCachePath(folder + "/cache");
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    ApplyCommonSettings(profile);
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
        profile = MakePersistentProfile("portal", QCoreApplication::instance());
    return profile;
}

QWebEngineProfile* CreateAppProfile(const QString& appUrl, QObject* parent)
{
    QString host = QUrl(appUrl).host();
    if (host.isEmpty())
        host = "local";
    // Keep the folder name to safe characters whatever the address holds.
    const QString storageName = "app-" + host.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    const QString folder = ProfileFolder(storageName);
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(folder + "/in-use.lock");
    // A crashed runner leaves its lock behind; QLockFile sees that its owner is gone and takes it over.
    if (!lock->tryLock(0)) {
        auto* privateProfile = new QWebEngineProfile(parent);  // off the record, owned by parent
        ApplyCommonSettings(privateProfile);
        return privateProfile;
    }
    QWebEngineProfile* profile = MakePersistentProfile(storageName, parent);
    new ProfileLock(std::move(lock), profile);  // owned by the profile
    return profile;
}
