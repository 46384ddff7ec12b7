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
      errorPanel_(new LoadErrorPanel(parent ? parent : this)),
      serverName_(QStringLiteral("门户服务器"))
{
    setPage(page_);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The engine's own error page is English and sized for a browser window; ours takes its place.
    page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(page_, &NimboWebPage::newWindowLinkRequested, this, &NimboWebView::newWindowLinkRequested);
    connect(page_, &QWebEnginePage::loadingChanged, this, &NimboWebView::onLoadingChanged);
    connect(errorPanel_.data(), &LoadErrorPanel::retryRequested, this, &NimboWebView::retry);
}

NimboWebView::~NimboWebView()
{
    // A sibling of ours is not taken along by our own destruction.
    if (errorPanel_ && errorPanel_->parentWidget() != this)
        delete errorPanel_.data();
}

LoadErrorPanel* NimboWebView::errorPanel() const
{
    return errorPanel_.data();
}

void NimboWebView::placeErrorPanel()
{
    if (!errorPanel_)
        return;
    // A sibling laid over us rather than a child: the view's accessible object offers only the page's own
    // content, so a child of ours would be out of a screen reader's reach.
    QWidget* host = parentWidget() ? parentWidget() : this;
    if (errorPanel_->parentWidget() != host)
        errorPanel_->setParent(host);
    errorPanel_->setGeometry(host == this ? rect() : geometry());
    const bool shown = failureShown_ && !isHidden();
    errorPanel_->setVisible(shown);
    if (shown)
        errorPanel_->raise();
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
            failureShown_ = false;
            placeErrorPanel();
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
    errorPanel_->SetFailure(failure.heading, requested_.toString(), reason);
    failureShown_ = true;
    placeErrorPanel();
    // Whoever was typing into the page now stands on "重试" rather than on nothing.
    if (hadFocus)
        errorPanel_->BtnRetry->setFocus();
    emit loadFailureShown(requested_.toString());
}

void NimboWebView::retry()
{
    // The address asked for, from its own server first, even when the mirror stood in last time.
    mirrorTry_.clear();
    failureShown_ = false;
    placeErrorPanel();
    setUrl(requested_);
}

bool NimboWebView::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange: {
            const bool handled = QWebEngineView::event(event);
            placeErrorPanel();  // the panel follows where we are and whether we show
            return handled;
        }
        default:
            break;
    }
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
