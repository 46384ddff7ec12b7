#include "web/WebView.h"

#include <QChildEvent>
#include <QKeyEvent>

#include "web/WebPage.h"

NimboWebView::NimboWebView(QWebEngineProfile* profile, QWidget* parent)
    : QWebEngineView(parent), page_(new NimboWebPage(profile, this))
{
    setPage(page_);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(page_, &NimboWebPage::newWindowLinkRequested, this, &NimboWebView::newWindowLinkRequested);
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
