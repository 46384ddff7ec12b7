#pragma once
#include <QString>

// Whether a link that a web page hands out (a new-window request) may go to the outside browser: only web and
// mail addresses. A page must not get a local program, a local file or a script address started by the shell.
bool IsOutsideWebAddress(const QString& href);
