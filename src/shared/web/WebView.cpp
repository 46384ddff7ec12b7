#include "web/WebView.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWebEngineLoadingInfo>
#include <QWebEngineSettings>

#include "web/LoadErrorPanel.h"
#include "web/LoadFailure.h"
#include "web/WebPage.h"

NimboWebView::NimboWebView(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent),
      page_(new NimboWebPage(profile, this)),
      errorPanel_(new LoadErrorPanel(this)),
      serverName_(QStringLiteral("门户服务器"))
{
    setPage(page_);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The engine's own error page is English and sized for a browser window; ours takes its place.
    page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(page_, &NimboWebPage::newWindowLinkRequested, this, &NimboWebView::newWindowLinkRequested);
    connect(page_, &QWebEnginePage::loadingChanged, this, &NimboWebView::onLoadingChanged);
    connect(errorPanel_, &LoadErrorPanel::retryRequested, this, &NimboWebView::retry);
}

void NimboWebView::setMirror(const QString& primaryBase, const QString& mirrorBase)
{
    primaryBase_ = primaryBase;
    mirrorBase_ = mirrorBase;
}

QUrl NimboWebView::mirrorOf(const QUrl& address) const
{
    const QString text = address.toString();
    if (primaryBase_.isEmpty() || mirrorBase_.isEmpty() || primaryBase_ == mirrorBase_ ||
        !text.startsWith(primaryBase_))
        return QUrl();
    return QUrl(mirrorBase_ + text.mid(primaryBase_.size()));
}

void NimboWebView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            // A new address from anyone but our own mirror attempt starts the story afresh.
            if (mirrorTry_.isEmpty() || info.url() != mirrorTry_) {
                requested_ = info.url();
                mirrorTry_.clear();
            }
            errorPanel_->hide();
            return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            return;
    }
    const LoadFailure failure =
        DescribeLoadFailure(serverName_, info.errorDomain(), info.errorCode(), info.errorString());
    if (failure.heading.isEmpty())
        return;
    if (failure.noAnswer && mirrorTry_.isEmpty()) {
        const QUrl mirror = mirrorOf(requested_);
        if (mirror.isValid()) {
            mirrorTry_ = mirror;
            setUrl(mirror);
            return;
        }
    }
    const QString reason =
        mirrorTry_.isEmpty() ? failure.reason : failure.reason + QStringLiteral("镜像服务器也没有应答。");
    const bool hadFocus = hasFocus() || isAncestorOf(QApplication::focusWidget());
    errorPanel_->ShowFailure(failure.heading, requested_.toString(), reason);
    // Whoever was typing into the page now stands on "重试" rather than on nothing.
    if (hadFocus)
        errorPanel_->BtnRetry->setFocus();
    emit loadFailureShown(requested_.toString());
}

void NimboWebView::retry()
{
    // The address asked for, from its own server first, even when the mirror stood in last time.
    mirrorTry_.clear();
    errorPanel_->hide();
    setUrl(requested_);
}

void NimboWebView::resizeEvent(QResizeEvent* event)
{
    QWebEngineView::resizeEvent(event);
    errorPanel_->setGeometry(rect());
}

bool NimboWebView::event(QEvent* event)
{
    // Key events reach the render widget that the engine adds as a child; watch every child for Ctrl+N.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(event);
}

bool NimboWebView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_N && (key->modifiers() & Qt::ControlModifier))
            return true;  // no new window from the keyboard
    }
    if (event->type() == QEvent::ContextMenu)
        return true;
    return QWebEngineView::eventFilter(watched, event);
}
