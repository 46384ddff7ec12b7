#include "web/WebPage.h"

#include <QPointer>

#include "core/system/WebAddress.h"

NimboWebPage::NimboWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

QWebEnginePage* NimboWebPage::createWindow(WebWindowType)
{
    // The resolved address of a link (its href property) rather than the raw attribute, so a relative link
    // still reaches the outside browser whole; elements that are not links fall back to the attribute.
    static const QString activeHref = QStringLiteral(
        "(function(){var e=document.activeElement;if(!e)return '';"
        "if(typeof e.href==='string'&&e.href)return e.href;"
        "var a=e.getAttribute&&e.getAttribute('href');return a?String(a):'';})()");
    QPointer<NimboWebPage> self(this);
    runJavaScript(activeHref, [self](const QVariant& result) {
        // Only web addresses leave the page: a file, a local program or a script address opens nothing.
        const QString href = result.toString();
        if (self && IsOutsideWebAddress(href))
            emit self->newWindowLinkRequested(href);
    });
    return nullptr;  // no embedded window is ever opened
}
