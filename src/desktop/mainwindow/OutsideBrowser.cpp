#include "mainwindow/OutsideBrowser.h"

#include "platform/Platform.h"
#include "platform/SystemRoutines.h"

void OpenInInternetExplorer(const QString& address)
{
    const QString explorer = platform::InternetExplorerPath();
    // The address is one argument of its own: a blank or quote inside it cannot become a second argument.
    if (explorer.isEmpty() || !platform::StartProgram(explorer, {address}))
        RunProgram(address);
}

void OpenNewWindowLink(const QString& href)
{
    if (href.trimmed().isEmpty())
        return;
    if (!platform::InternetExplorerPath().isEmpty())
        OpenInInternetExplorer(href);
    else
        RunProgram(href);
}
