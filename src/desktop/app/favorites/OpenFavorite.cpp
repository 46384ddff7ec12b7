/*
 * Opens an address in the browser the platform layer finds by path, passing the address as its
 * argument, or else through RunProgram.
 */
#include "app/favorites/OpenFavorite.h"

#include "platform/Platform.h"
#include "platform/SystemRoutines.h"

void OpenFavoriteAddress(const QString& url)
{
    const QString browser = platform::InternetExplorerPath();
    if (!browser.isEmpty())
        platform::StartProgram(browser, {url});
    else
        RunProgram(url);
}
