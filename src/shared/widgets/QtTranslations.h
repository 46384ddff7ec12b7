#pragma once
#include <QLocale>
#include <QString>

class QCoreApplication;

// Qt's own words (the buttons of message boxes, file dialogs, the menus of edit fields) in the language of
// the rest of the interface, which is Chinese throughout: the user's own form of Chinese when the system is
// set to one, Simplified Chinese otherwise.
QLocale QtTranslationLocale(const QLocale& system);

// Loads and installs Qt's translations for QtTranslationLocale(QLocale::system()), from a "translations"
// folder beside the program when there is one (a portable copy brings its own), else from Qt's. False when
// none was found; Qt's English then stays.
bool InstallQtTranslations(QCoreApplication& app, const QString& programFolder);
