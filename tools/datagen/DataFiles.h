#pragma once
#include <QString>

// Each writes its file under a temporary name and renames it over the target only when complete, so a failed
// run leaves no half-written file. False with a message in error.

// App.db: the schema, then the catalogue with the portal addresses and icons.
bool WriteAppDb(const QString& catalogPath, const QString& schemaPath, const QString& portalUrl,
                const QString& outPath, QString& error);
// An empty database holding the schema only (Favorites.db).
bool WriteEmptyDb(const QString& schemaPath, const QString& outPath, QString& error);
// A readable UTF-8 ini file as the GBK, CR LF file the programs read (config.ini, Search.db).
bool WriteGbkIni(const QString& sourcePath, const QString& outPath, QString& error);
