#include "widgets/NimboApplication.h"

#include <QMessageBox>
#include <exception>

#include "core/settings/Conversion.h"
#include "platform/WindowFrames.h"
#include "widgets/QtTranslations.h"

namespace {

ErrorReporter& errorReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

void ShowErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

NimboApplication::NimboApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallQtTranslations(*this, applicationDirPath());
    // Popups open where Qt believes their window lies; under a reparenting window manager that belief needs
    // the frames followed.
    platform::FollowWindowFrames(this);
}

bool NimboApplication::notify(QObject* receiver, QEvent* event)
{
    // Our handlers report their own errors at their edge (Guarded). An error that gets here has already
    // unwound through Qt's delivery, which Qt does not support: it is still shown, but flagged as the missing
    // guard it is.
    bool handled = false;
    const bool clean = ReportErrors([&] { handled = QApplication::notify(receiver, event); });
    if (!clean)
        qWarning("An error escaped its handler into event delivery (event type %d)",
                 static_cast<int>(event->type()));
    return handled;
}

bool ReportErrors(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const NimboError& error) {
        ReportError(error.message());
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void ReportError(const QString& text)
{
    if (errorReporter())
        errorReporter()(text);
    else
        ShowErrorBox(text);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter)
{
    ErrorReporter previous = std::move(errorReporter());
    errorReporter() = std::move(reporter);
    return previous;
}
