#pragma once
#include <QWebEngineView>

class NimboWebPage;
class QWebEngineProfile;

// The one web view of both programs: no context menu at all, Ctrl+N does nothing, new-window requests come
// out as newWindowLinkRequested(href) for the caller to hand to the outside browser.
class NimboWebView final : public QWebEngineView {
    Q_OBJECT
public:
    NimboWebView(QWebEngineProfile* profile, QWidget* parent);
    NimboWebPage* nimboPage() const { return page_; }

signals:
    void newWindowLinkRequested(const QString& href);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NimboWebPage* page_;
};
