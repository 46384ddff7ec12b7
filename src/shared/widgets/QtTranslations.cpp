/*
 * Picks the form of Chinese for Qt's own texts from the system locale and installs the first
 * qtbase translation found, looking beside the program before Qt's own folder.
 */
#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

QLocale QtTranslationLocale(const QLocale& system)
{
    if (system.language() != QLocale::Chinese)
        return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    // Traditional script users (Taiwan, Hong Kong, Macau) get Qt's traditional texts, everyone else
    // simplified.
    if (system.script() == QLocale::TraditionalChineseScript)
        return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

bool InstallQtTranslations(QCoreApplication& app, const QString& programFolder)
{
    const QLocale locale = QtTranslationLocale(QLocale::system());
    const QStringList folders{QDir(programFolder).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        auto translator = std::make_unique<QTranslator>();
        // Tries the locale's languages against files named qtbase_<language>.qm in the folder; a
        // failure moves on to the next folder.
        if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            continue;
        translator->setParent(&app);  // lives as long as the application
        // Only the first folder that loads is installed; the application owns the translator
        // through its parent.
        return QCoreApplication::installTranslator(translator.release());
    }
    return false;
}
