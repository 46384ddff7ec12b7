#pragma once
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// Reads the page a browser window shows (its shown tab's document) through the desktop's accessibility
// interface. Never waits: the answer comes later as a signal, or not at all when the browser does not
// expose its pages (or the desktop's accessibility is off).
class AccessiblePageReader final : public QObject {
    Q_OBJECT
public:
    explicit AccessiblePageReader(QObject* parent = nullptr);
    ~AccessiblePageReader() override;

    // Whether Chromium-family browsers are read here too. Where they build their page tree only for an
    // assistive technology, asking would make them build it, at a cost to the user's browser.
    static bool readsChromiumFamily();

    // Asks for the page of the window (as ForeignWindowAtCursor names it) of process pid. A question
    // asked before has its answer dropped.
    void ask(quint64 window, qint64 pid, const QString& windowTitle);

signals:
    void pageRead(quint64 window, const QString& title, const QString& url);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
