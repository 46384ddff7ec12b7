#pragma once
#include <QColor>
#include <QString>
#include <vector>

// One row of DBClass.
struct CatalogClass {
    int classId = 0;
    int flag = 0;
    QString name;
    QString url;
    QColor iconColour;  // application categories only
};

// One row of DAApp, before the portal address and the icon are made.
struct CatalogApp {
    int classId = 0;
    int order = 0;
    QString slug;
    QString name;
    int width = 0;
    int height = 0;
    QString glyph;
};

struct Catalog {
    std::vector<CatalogClass> classes;
    std::vector<CatalogApp> apps;

    const CatalogClass* findClass(int classId) const;
};

// Reads the tab-separated catalogue; false with a message naming the line when it is malformed.
bool ReadCatalog(const QString& filePath, Catalog& catalog, QString& error);
