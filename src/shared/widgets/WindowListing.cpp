#include "widgets/WindowListing.h"

#include <QEvent>
#include <QWidget>

#include "platform/DisplaySession.h"

#include <functional>

namespace {

// Lives as the window's child and applies its hint to each native window the window gets, before it is
// shown: window managers and task bars read such hints when the window is mapped.
class ListingKeeper final : public QObject {
public:
    ListingKeeper(QWidget* window, std::function<void(QWindow*)> apply)
        : QObject(window), window_(window), apply_(std::move(apply))
    {
        window->installEventFilter(this);
        apply_(window_->windowHandle());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            apply_(window_->windowHandle());
        return false;
    }

private:
    QWidget* window_;
    std::function<void(QWindow*)> apply_;
};

}  // namespace

void KeepWindowInstanceName(QWidget* window, const QString& name)
{
    new ListingKeeper(window, [name](QWindow* native) { platform::SetWindowInstanceName(native, name); });
}

void KeepOutOfTaskBar(QWidget* window)
{
    new ListingKeeper(window, &platform::SetSkipTaskBar);
}
