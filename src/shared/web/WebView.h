#pragma once
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

class LoadErrorPanel;
class NimboWebPage;
class QWebEngineLoadingInfo;
class QWebEngineProfile;

// The one web view of both programs: no context menu at all, Ctrl+N does nothing, new-window requests come
// out as newWindowLinkRequested(href) for the caller to hand to the outside browser. A page that cannot be
// loaded shows our own error page (LoadErrorPanel) with the address, the reason and "重试".
class NimboWebView final : public QWebEngineView {
    Q_OBJECT
public:
    NimboWebView(QWebEngineProfile* profile, QWidget* parent);
    ~NimboWebView() override;
    NimboWebPage* nimboPage() const { return page_; }

    // The server as the error page names it: "无法连接到" + name. "门户服务器" unless set.
    void setServerName(const QString& name) { serverName_ = name; }
    // An address under primaryBase whose server does not answer is tried once more under mirrorBase, the
    // same path after it; the error page shows only when the mirror fails too.
    void setMirror(const QString& primaryBase, const QString& mirrorBase);
    // Laid over the view in its parent while a failure shows.
    LoadErrorPanel* errorPanel() const;

signals:
    void newWindowLinkRequested(const QString& href);
    // Every server tried has failed and the error page shows; address is the one the page was asked for.
    void loadFailureShown(const QString& address);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void retry();
    void placeErrorPanel();
    QUrl mirrorOf(const QUrl& address) const;

    NimboWebPage* page_;
    QPointer<LoadErrorPanel> errorPanel_;
    QString serverName_;
    QString primaryBase_;
    QString mirrorBase_;
    QUrl requested_;             // the address the page was last asked for
    QUrl mirrorTry_;             // the mirror's address while it stands in for requested_
    bool failureShown_ = false;  // our error page is up
};
