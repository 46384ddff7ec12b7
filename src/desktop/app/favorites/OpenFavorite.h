#pragma once
#include <QString>

// Opens a favourite's web address as the favourites list does: in the system's own browser where it is
// started by path, else with the default browser.
void OpenFavoriteAddress(const QString& url);
