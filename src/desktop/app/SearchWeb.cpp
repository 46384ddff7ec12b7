/*
 * Blank text returns at once; otherwise the trimmed text is encoded into the template, and the
 * address is opened only if it is not empty.
 */
#include "app/SearchWeb.h"

#include "logic/SearchFormat.h"
#include "platform/SystemRoutines.h"

void SearchWeb(const QString& urlTemplate, const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QString address = FormatSearchTemplate(urlTemplate, EncodeSearchText(text.trimmed()));
    if (!address.isEmpty())
        RunProgram(address);
}
