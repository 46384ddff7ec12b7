#pragma once
#include <QString>

// Addresses the main window opens outside itself.

// The fixed "Internet Explorer, maximised" launch. Where that browser does not exist (every system but the
// one it ships with) the default browser stands in, so the launch icons still open their page.
void OpenInInternetExplorer(const QString& address);

// A page asked for a new window: its active element's href goes to Internet Explorer when installed, else to
// the default browser. An empty href (no link had the focus) opens nothing.
void OpenNewWindowLink(const QString& href);
