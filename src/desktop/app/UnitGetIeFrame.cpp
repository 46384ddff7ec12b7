#include "app/UnitGetIeFrame.h"

#include <QApplication>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "platform/Platform.h"
#include "platform/WindowAtCursor.h"

namespace {

const QString RunnerTitle = QStringLiteral("FrmWebkioskNimbo");
constexpr int RunnerAnswerMs = 300;
// A runner under a resting pointer is asked again this often, so a page that changes there is seen.
constexpr int RunnerAskAgainMs = 1000;

// Our web views are found by their class name and read through their properties, so this file needs no
// link to the web engine: the resident program does not load it until the main window is opened.
QWidget* WebViewAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->inherits("QWebEngineView"))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void ReadWebView(const QWidget* view, QString& url, QString& title)
{
    const QVariant pageTitle = view->property("title");
    const QVariant pageUrl = view->property("url");
    if (pageTitle.isValid())
        title = pageTitle.toString();
    if (pageUrl.isValid())
        url = pageUrl.toUrl().toString();
}

// Our always-on-top window (the floating window) can never lie under another program's window.
bool AlwaysOnTop(const QWidget* widget)
{
    return widget->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

void IePageProbe::GetIePage(QString& url, QString& title)
{
    const QPoint position = platform::PointerPosition();
    if (!probed_ || position != lastPosition_) {
        probed_ = true;
        lastPosition_ = position;
        findPageUnder(position);
    }
    // A page may navigate or get its title while the pointer rests on it.
    if (view_) {
        if (view_->isVisible())
            ReadWebView(view_, url, title);
        return;
    }
    if (runner_ == 0 || runner_ == silentRunner_)
        return;
    if (runnerAsked_.isValid() && runnerAsked_.elapsed() < RunnerAskAgainMs)
        return;
    runnerAsked_.start();
    switch (queryRunner(runner_, url, title)) {
        case RunnerAnswer::NotARunner:
            runner_ = 0;  // another program: nothing to read, and nothing to ask again
            break;
        case RunnerAnswer::Silent:
            silentRunner_ = runner_;
            break;
        case RunnerAnswer::Answered:
            break;
    }
}

void IePageProbe::findPageUnder(const QPoint& position)
{
    view_ = nullptr;
    runner_ = 0;
    runnerAsked_.invalidate();
    QWidget* own = QApplication::widgetAt(position);
    if (own && AlwaysOnTop(own)) {
        view_ = WebViewAround(own);
        return;
    }
    // Our other windows may be covered by a runner or another program: the system knows which is in front.
    const qint64 foreign = platform::ForeignWindowPidAtCursor();
    if (foreign == 0) {
        silentRunner_ = 0;
        if (own)
            view_ = WebViewAround(own);
        return;
    }
    if (foreign != silentRunner_)
        silentRunner_ = 0;
    runner_ = foreign;
}

IePageProbe::RunnerAnswer IePageProbe::queryRunner(qint64 pid, QString& url, QString& title)
{
    const QString endpoint = platform::WindowEndpointOfProcess(RunnerTitle, pid);
    if (endpoint.isEmpty())
        return RunnerAnswer::NotARunner;
    const QByteArray answer = platform::QueryWindowEndpoint(endpoint, platform::MsgQueryPage, RunnerAnswerMs);
    if (answer.isEmpty())
        return RunnerAnswer::Silent;
    // The runner answers title "\n" address; without the address part only the title is new.
    const int split = answer.indexOf('\n');
    title = QString::fromUtf8(split < 0 ? answer : answer.left(split));
    if (split >= 0)
        url = QString::fromUtf8(answer.mid(split + 1));
    return RunnerAnswer::Answered;
}
