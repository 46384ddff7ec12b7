#pragma once
#include <QWebEnginePage>

// A page that never opens a window of its own: every request for a new window is cancelled and handed out as
// the address of the page's active element (after a link click, that link).
class NimboWebPage final : public QWebEnginePage {
    Q_OBJECT
public:
    NimboWebPage(QWebEngineProfile* profile, QObject* parent);

signals:
    // href of the active element when the page asked for a new window; only for web and mail addresses.
    void newWindowLinkRequested(const QString& href);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
};
