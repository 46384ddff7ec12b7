#pragma once
// Answers the next modal dialog of a given class from inside its event loop.
#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>

template <class Dialog>
class ModalAnswer final {
public:
    // action runs once with the dialog when it shows; it must close it (directly or through its buttons).
    explicit ModalAnswer(std::function<void(Dialog*)> action) : action_(std::move(action))
    {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(10);
        QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || seen_)
                return;
            seen_ = true;
            timer_->stop();
            action_(dialog);
        });
        timer_->start();
    }
    bool seen() const { return seen_; }

private:
    std::function<void(Dialog*)> action_;
    std::unique_ptr<QTimer> timer_;
    bool seen_ = false;
};
