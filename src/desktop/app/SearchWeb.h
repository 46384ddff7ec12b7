#pragma once
#include <QString>

// Sends text to a search engine as the search bar does: blanks around it removed, UTF-8 percent-encoded into
// the engine's address template, the result page opened in the default browser. Empty text searches nothing.
// A broken template throws, so the general error report shows it.
void SearchWeb(const QString& urlTemplate, const QString& text);
