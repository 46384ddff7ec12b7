#include "logic/browsers/BrowserWindows.h"

#include <QDir>

namespace {

struct Browser {
    const char* classPrefix;  // of the window class, compared without case
    BrowserFamily family;
    const char* configFolder;
    const char* names[3];  // what follows the page title, after a dash
};

// Edge writes a zero-width space inside its name.
const Browser Browsers[] = {
    {"chromium", BrowserFamily::Chromium, "chromium", {"Chromium"}},
    {"google-chrome", BrowserFamily::Chromium, "google-chrome", {"Google Chrome"}},
    {"microsoft-edge", BrowserFamily::Chromium, "microsoft-edge", {"Microsoft\u200b Edge", "Microsoft Edge"}},
    {"brave", BrowserFamily::Chromium, "BraveSoftware/Brave-Browser", {"Brave"}},
    {"vivaldi", BrowserFamily::Chromium, "vivaldi", {"Vivaldi"}},
    // Where every browser of the family shares one window class, the program file's name tells.
    {"chrome.exe", BrowserFamily::Chromium, "", {"Google Chrome"}},
    {"msedge.exe", BrowserFamily::Chromium, "", {"Microsoft\u200b Edge", "Microsoft Edge"}},
    {"firefox", BrowserFamily::Firefox, "", {"Mozilla Firefox", "Firefox ESR", "Firefox"}},
    {"librewolf", BrowserFamily::Firefox, "", {"LibreWolf"}},
};

// "Page - Brand" or "Page — Brand", also with more after the brand ("— Mozilla Firefox Private Browsing");
// the title of a window without a page is the brand alone.
QString PageTitle(const QString& windowTitle, const Browser& browser)
{
    for (const char* name : browser.names) {
        if (!name)
            break;
        const QString brand = QString::fromUtf8(name);
        if (windowTitle == brand)
            return {};
        for (const QString& dash : {QStringLiteral(" - "), QStringLiteral(" \u2014 ")}) {
            const qsizetype at = windowTitle.lastIndexOf(dash + brand);
            if (at >= 0)
                return windowTitle.left(at);
        }
    }
    return windowTitle;
}

}  // namespace

BrowserWindow RecogniseBrowserWindow(const QString& windowClass, const QString& windowTitle)
{
    BrowserWindow window;
    for (const Browser& browser : Browsers) {
        if (!windowClass.startsWith(QLatin1String(browser.classPrefix), Qt::CaseInsensitive))
            continue;
        window.family = browser.family;
        window.configFolder = QString::fromUtf8(browser.configFolder);
        window.pageTitle = PageTitle(windowTitle, browser);
        break;
    }
    return window;
}

QString ChromiumUserDataFolder(const BrowserWindow& window, const QString& instanceName,
                               const QStringList& commandLine, const QString& configHome)
{
    const QString option = QStringLiteral("--user-data-dir=");
    for (const QString& argument : commandLine) {
        if (argument.startsWith(option))
            return QDir::cleanPath(argument.mid(option.size()));
    }
    const qsizetype open = instanceName.indexOf(QLatin1String(" ("));
    if (open > 0 && instanceName.endsWith(QLatin1Char(')')))
        return QDir::cleanPath(instanceName.mid(open + 2, instanceName.size() - open - 3));
    if (window.configFolder.isEmpty() || configHome.isEmpty())
        return {};
    return QDir::cleanPath(configHome + QLatin1Char('/') + window.configFolder);
}
