#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

// Runs work on a thread of its own and returns when it has ended. The window keeps painting meanwhile, and
// once the work has taken a moment a busy dialog with the caption shows; the user's input waits until it is
// done, so nothing the window offers can start a second time in between. An error the work throws is thrown
// again here, on the caller's thread.
void RunInBackground(QWidget* parent, const QString& caption, const std::function<void()>& work);

// The same for work that produces a result.
template <typename Result>
Result ComputeInBackground(QWidget* parent, const QString& caption, const std::function<Result()>& work)
{
    std::optional<Result> result;
    RunInBackground(parent, caption, [&result, &work] { result.emplace(work()); });
    return std::move(*result);
}
