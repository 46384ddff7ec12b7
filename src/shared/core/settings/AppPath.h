#pragma once
#include <QString>

// The application folder: the folder of the running executable, always with a trailing "/".
// Every file of the system (config.ini, the databases, toolimgs/, Update/) is addressed relative to it.
QString GetAppPath();

// Tests point the application folder at a temporary copy; an empty text returns to the executable's folder.
void SetAppPathOverride(const QString& folder);
