#pragma once
#include <QString>

// Fills a search engine's address template: each "%s" takes the text, "%%" is a literal percent sign.
// Any other "%" (a stray one, "%d", a "%" at the end) throws NimboError, so the general error report shows
// it and nothing is opened. The text is inserted as given; the caller decides how it is encoded.
QString FormatSearchTemplate(const QString& urlTemplate, const QString& text);

// The query as it goes into the address: blanks around it removed, then UTF-8 percent-encoded, so "&", "#",
// blanks and Chinese characters reach the engine intact instead of ending or splitting the query.
QString EncodeSearchText(const QString& text);
