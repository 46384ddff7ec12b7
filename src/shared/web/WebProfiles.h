#pragma once
#include <QString>

class QObject;
class QWebEngineProfile;

// The main program's pages share one named, persistent profile, so a login on a portal page survives a
// restart. Created on first use, owned by the application object.
QWebEngineProfile* PortalProfile();

// A web application's own persistent profile, named after its address's host and path, so a login inside it
// survives closing and reopening its runner. Two processes cannot share one profile folder: when another
// runner of the same application holds it, the runner falls back to a private (off-the-record) profile.
// Owned by parent.
QWebEngineProfile* CreateAppProfile(const QString& appUrl, QObject* parent);

// The folder below the user's data folder where profile storageName keeps its files.
QString ProfileFolder(const QString& storageName);
