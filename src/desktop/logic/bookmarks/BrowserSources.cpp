/*
 * Finds the places on disk where known browsers keep bookmarks, and picks the one that matches the
 * system's default browser. FindBookmarkSources walks the fixed Places table and resolves each
 * entry against the BrowserRoots the caller filled. It lists that folder's profiles with the
 * Chromium or Firefox helper and wraps each profile in a BookmarkSource whose read function reads
 * it later, on demand; the favourites folder is appended last. BrowserKindOf turns the system's
 * default-browser name into the same kind and packaging strings the table uses, and
 * DefaultBrowserSource scores the found sources against that result.
 */
#include "logic/bookmarks/BrowserSources.h"

#include <QDir>
#include <QFileInfo>

#include "logic/bookmarks/ChromiumBookmarks.h"
#include "logic/bookmarks/FirefoxPlaces.h"
#include "logic/bookmarks/ShortcutFolder.h"

namespace {

// Which BrowserRoots field a Place's path is relative to; RootPath maps each value to exactly one
// field.
enum class Root { Home, ConfigHome, LocalAppData, AppData };
// Chooses both how a folder's profiles are listed and how a profile's bookmarks are later read.
enum class Family { Chromium, Firefox };

// One candidate install location: browser is the shown name, kind is the id compared with
// BrowserKindOf's result, and packaging is "", "snap" or "flatpak".
struct Place {
    const char* browser;
    const char* kind;
    const char* packaging;
    Family family;
    Root root;
    const char* path;  // below the root
};

// Where each browser keeps its user data folder (Chromium family) or its profiles.ini (Firefox family).
const Place Places[] = {
    {"Chrome", "chrome", "", Family::Chromium, Root::ConfigHome, "google-chrome"},
    {"Chrome", "chrome", "flatpak", Family::Chromium, Root::Home,
     ".var/app/com.google.Chrome/config/google-chrome"},
    {"Chrome", "chrome", "", Family::Chromium, Root::LocalAppData, "Google/Chrome/User Data"},
    {"Chrome Beta", "chrome-beta", "", Family::Chromium, Root::ConfigHome, "google-chrome-beta"},
    {"Chrome Beta", "chrome-beta", "", Family::Chromium, Root::LocalAppData, "Google/Chrome Beta/User Data"},
    {"Chrome Dev", "chrome-dev", "", Family::Chromium, Root::ConfigHome, "google-chrome-unstable"},
    {"Chrome Dev", "chrome-dev", "", Family::Chromium, Root::LocalAppData, "Google/Chrome Dev/User Data"},
    {"Chromium", "chromium", "", Family::Chromium, Root::ConfigHome, "chromium"},
    {"Chromium", "chromium", "snap", Family::Chromium, Root::Home, "snap/chromium/common/chromium"},
    {"Chromium", "chromium", "flatpak", Family::Chromium, Root::Home,
     ".var/app/org.chromium.Chromium/config/chromium"},
    {"Chromium", "chromium", "", Family::Chromium, Root::LocalAppData, "Chromium/User Data"},
    {"Edge", "edge", "", Family::Chromium, Root::ConfigHome, "microsoft-edge"},
    {"Edge", "edge", "flatpak", Family::Chromium, Root::Home,
     ".var/app/com.microsoft.Edge/config/microsoft-edge"},
    {"Edge", "edge", "", Family::Chromium, Root::LocalAppData, "Microsoft/Edge/User Data"},
    {"Edge Beta", "edge-beta", "", Family::Chromium, Root::ConfigHome, "microsoft-edge-beta"},
    {"Edge Dev", "edge-dev", "", Family::Chromium, Root::ConfigHome, "microsoft-edge-dev"},
    {"Brave", "brave", "", Family::Chromium, Root::ConfigHome, "BraveSoftware/Brave-Browser"},
    {"Brave", "brave", "snap", Family::Chromium, Root::Home,
     "snap/brave/current/.config/BraveSoftware/Brave-Browser"},
    {"Brave", "brave", "flatpak", Family::Chromium, Root::Home,
     ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"},
    {"Brave", "brave", "", Family::Chromium, Root::LocalAppData, "BraveSoftware/Brave-Browser/User Data"},
    {"Vivaldi", "vivaldi", "", Family::Chromium, Root::ConfigHome, "vivaldi"},
    {"Vivaldi", "vivaldi", "flatpak", Family::Chromium, Root::Home,
     ".var/app/com.vivaldi.Vivaldi/config/vivaldi"},
    {"Vivaldi", "vivaldi", "", Family::Chromium, Root::LocalAppData, "Vivaldi/User Data"},
    {"Firefox", "firefox", "", Family::Firefox, Root::Home, ".mozilla/firefox"},
    {"Firefox", "firefox", "snap", Family::Firefox, Root::Home, "snap/firefox/common/.mozilla/firefox"},
    {"Firefox", "firefox", "flatpak", Family::Firefox, Root::Home,
     ".var/app/org.mozilla.firefox/.mozilla/firefox"},
    {"Firefox", "firefox", "", Family::Firefox, Root::AppData, "Mozilla/Firefox"},
    {"LibreWolf", "librewolf", "", Family::Firefox, Root::Home, ".librewolf"},
    {"LibreWolf", "librewolf", "flatpak", Family::Firefox, Root::Home,
     ".var/app/io.gitlab.librewolf-community/.librewolf"},
    {"LibreWolf", "librewolf", "", Family::Firefox, Root::AppData, "librewolf"},
    {"Waterfox", "waterfox", "", Family::Firefox, Root::Home, ".waterfox"},
    {"Waterfox", "waterfox", "", Family::Firefox, Root::AppData, "Waterfox"},
};

// Returns the caller's root for the enum value. An empty string here makes FindBookmarkSources
// skip the entry, so a root left empty disables every table entry that uses it.
QString RootPath(const BrowserRoots& roots, Root root)
{
    switch (root) {
        case Root::Home:
            return roots.home;
        case Root::ConfigHome:
            return roots.configHome;
        case Root::LocalAppData:
            return roots.localAppData;
        case Root::AppData:
            return roots.appData;
    }
    return {};
}

// Suffix shown after the browser name so that two installs of one browser stay apart, e.g.
// "Chromium" and "Chromium (Snap)"; an unpackaged entry gets no suffix.
QString PackagingName(const QString& packaging)
{
    if (packaging == QLatin1String("snap"))
        return QStringLiteral(" (Snap)");
    if (packaging == QLatin1String("flatpak"))
        return QStringLiteral(" (Flatpak)");
    return {};
}

}  // namespace

// Chrome with profile "Default" gives "Chrome - Default"; the favourites folder, which has no
// profile, gives just its browser text.
QString BookmarkSource::Label() const
{
    return profile.isEmpty() ? browser : browser + QStringLiteral(" - ") + profile;
}

std::vector<BookmarkSource> FindBookmarkSources(const BrowserRoots& roots)
{
    std::vector<BookmarkSource> sources;
    // Sources come out in table order, and within one place in the order the profile helper
    // returned them.
    for (const Place& place : Places) {
        const QString root = RootPath(roots, place.root);
        if (root.isEmpty())
            continue;
        // The table path is joined below the root; a missing folder means that install is absent,
        // and it is skipped without an error.
        const QString folder = QDir(root).filePath(QString::fromUtf8(place.path));
        if (!QFileInfo(folder).isDir())
            continue;
        const QString packaging = QString::fromLatin1(place.packaging);
        const std::vector<BrowserProfile> profiles =
            place.family == Family::Chromium ? ChromiumProfiles(folder) : FirefoxProfiles(folder);
        for (const BrowserProfile& profile : profiles) {
            BookmarkSource source;
            source.browser = QString::fromUtf8(place.browser) + PackagingName(packaging);
            source.profile = profile.name;
            source.kind = QString::fromLatin1(place.kind);
            source.packaging = packaging;
            source.path = profile.folder;
            source.isDefaultProfile = profile.isDefault;
            // Captured by value so the read function stays valid after this loop and can be called
            // at any later time; nothing is read until then.
            const QString path = profile.folder;
            if (place.family == Family::Chromium)
                source.read = [path] { return ReadChromiumBookmarks(path + QStringLiteral("/Bookmarks")); };
            else
                source.read = [path] { return ReadFirefoxPlaces(path); };
            sources.push_back(std::move(source));
        }
    }
    // The favourites folder is offered only if it exists and holds at least one entry other than .
    // and ..
    if (!roots.favorites.isEmpty() && QFileInfo(roots.favorites).isDir() &&
        !QDir(roots.favorites).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        BookmarkSource source;
        source.browser = QStringLiteral("收藏夹文件夹");
        source.kind = QStringLiteral("favorites");
        source.path = roots.favorites;
        // Marked default since it is the only entry of its kind.
        source.isDefaultProfile = true;
        const QString path = roots.favorites;
        source.read = [path] { return ReadShortcutFolder(path); };
        sources.push_back(std::move(source));
    }
    return sources;
}

// Worked through: "org.mozilla.firefox.desktop" is lowered and loses ".desktop" to become
// "org.mozilla.firefox". It has no underscore but starts with "org.", so packaging is "flatpak",
// and it contains "firefox", giving kind "firefox". "ChromeHTML" becomes "chromehtml", which has
// neither an underscore nor a domain prefix; the first mark it contains is "chrome", giving kind
// "chrome" with no packaging.
BrowserKind BrowserKindOf(const QString& systemName)
{
    QString name = systemName.trimmed().toLower();
    if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    BrowserKind result;
    // A snap's entry is "<snap>_<app>", a flatpak's the application's reverse domain name.
    if (name.contains(QLatin1Char('_')))
        result.packaging = QStringLiteral("snap");
    else if (name.startsWith(QLatin1String("org.")) || name.startsWith(QLatin1String("com.")) ||
             name.startsWith(QLatin1String("io.")))
        result.packaging = QStringLiteral("flatpak");
    // The more particular names first: "chromium" before "chrome", a channel before its browser.
    static const std::pair<const char*, const char*> Kinds[] = {
        {"chromium", "chromium"},
        {"chrome-beta", "chrome-beta"},
        {"chrome-unstable", "chrome-dev"},
        {"chromebhtml", "chrome-beta"},
        {"chromedhtml", "chrome-dev"},
        {"chrome", "chrome"},
        {"edge-beta", "edge-beta"},
        {"edge-dev", "edge-dev"},
        {"edge", "edge"},
        {"brave", "brave"},
        {"vivaldi", "vivaldi"},
        {"librewolf", "librewolf"},
        {"waterfox", "waterfox"},
        {"firefox", "firefox"},
    };
    // The first mark the name contains wins, which is why the table order matters:
    // "google-chrome-beta" matches "chrome-beta" before it can reach the plain "chrome" entry.
    for (const auto& [mark, kind] : Kinds) {
        if (name.contains(QLatin1String(mark))) {
            result.kind = QString::fromLatin1(kind);
            break;
        }
    }
    // An unknown browser yields an entirely empty result, so a packaging guessed from the name
    // alone never reaches the caller.
    if (result.kind.isEmpty())
        result.packaging.clear();
    return result;
}

// Only sources whose kind equals the wanted kind compete. Each scores 2 for the same packaging
// plus 1 for being the default profile.
std::optional<BookmarkSource> DefaultBrowserSource(const std::vector<BookmarkSource>& sources,
                                                   const QString& systemName)
{
    const BrowserKind wanted = BrowserKindOf(systemName);
    if (wanted.kind.isEmpty())
        return std::nullopt;
    const BookmarkSource* best = nullptr;
    int bestScore = -1;
    for (const BookmarkSource& source : sources) {
        if (source.kind != wanted.kind)
            continue;
        // Packaging outweighs the default flag: a flatpak Firefox's non-default profile (2) beats
        // an unpackaged Firefox's default profile (1), and a default profile with matching
        // packaging scores 3.
        const int score = (source.packaging == wanted.packaging ? 2 : 0) + (source.isDefaultProfile ? 1 : 0);
        // Strictly greater, so among equal scores the earliest source in the list is kept.
        if (score > bestScore) {
            best = &source;
            bestScore = score;
        }
    }
    if (!best)
        return std::nullopt;
    // The chosen source is returned by value, so the result does not depend on the vector staying
    // alive.
    return *best;
}
