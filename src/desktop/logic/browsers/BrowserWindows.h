#pragma once
#include <QString>
#include <QStringList>

enum class BrowserFamily { None, Firefox, Chromium };

// What the title and class of another program's window tell about it.
struct BrowserWindow {
    BrowserFamily family = BrowserFamily::None;
    QString pageTitle;     // the shown page's title: the window title without the browser's name
    QString configFolder;  // Chromium family: the user data folder's usual place under ~/.config
};

// Recognises the page windows of the Firefox family (Firefox, Firefox ESR, LibreWolf) and of the Chromium
// family (Chromium, Google Chrome, Microsoft Edge, Brave, Vivaldi) by their window class (as X names it:
// "Chromium", "firefox-esr", ...), and takes the page title out of the window title ("Page - Chromium",
// "Page — Mozilla Firefox"). A window that shows no page ("Mozilla Firefox") has an empty page title.
BrowserWindow RecogniseBrowserWindow(const QString& windowClass, const QString& windowTitle);

// The user data folder of a Chromium-family browser window: the one its command line names
// (--user-data-dir), else the one in the window's instance name ("chromium (/tmp/profile)"), else the
// browser's usual folder under configHome.
QString ChromiumUserDataFolder(const BrowserWindow& window, const QString& instanceName,
                               const QStringList& commandLine, const QString& configHome);
