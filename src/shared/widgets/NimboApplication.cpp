#include "widgets/NimboApplication.h"

#include <QMessageBox>
#include <exception>

#include "core/settings/Conversion.h"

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

NimboApplication::NimboApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool NimboApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    ReportErrors([&] { handled = QApplication::notify(receiver, event); });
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
