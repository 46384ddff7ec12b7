#pragma once
#include <QApplication>
#include <functional>

// The application object of both programs. An error that ends an action is shown by the general error report
// (its text, the error icon, OK) and the program goes on. Handlers catch at their own edge
// (widgets/Guarded.h); notify catches only what escaped a handler nobody wrapped, as a last resort, and warns
// about it.
class NimboApplication final : public QApplication {
    Q_OBJECT
public:
    NimboApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs an action outside event dispatch (a creation step, a timer-less start) under the same report.
// True when it ended without an error.
bool ReportErrors(const std::function<void()>& action);

// Shows an error's text. The default is a message box; tests catch it. An empty function restores it.
using ErrorReporter = std::function<void(const QString& text)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);
void ReportError(const QString& text);
