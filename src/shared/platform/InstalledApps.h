#pragma once
// The applications the desktop offers in its menus, for keeping one as a tool.
#include <QList>
#include <QString>

namespace platform {

struct InstalledApp {
    QString name;     // in the user's language where the entry has it
    QString command;  // a command line for StartCommandLine() that runs it as the desktop would
    QString icon;     // a themed icon name or an absolute file; "" when the entry names none
    QString id;       // the desktop's id of the entry ("org.example.Editor.desktop")
};

// Sorted by name; the entries the desktop hides are left out. Empty on a system without such a list.
QList<InstalledApp> InstalledApplications();

// The filter of the program-file dialog: the kind of file that is a program here, then every file.
QString ProgramFileFilter();

}  // namespace platform
