#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <cstdio>

#include "core/system/Messages.h"

namespace {

QuestionAnswerer& questionAnswerer()
{
    static QuestionAnswerer answerer;
    return answerer;
}

void ShowBox(int kind, const QString& text)
{
    const bool error = kind == 3;
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning,
                    error ? QStringLiteral("错误") : QStringLiteral("提示"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowBoxOnUiThread(int kind, const QString& text)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) {
        // No widgets in this process (yet or any more): the text still goes somewhere.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    if (QThread::currentThread() == app->thread()) {
        ShowBox(kind, text);
        return;
    }
    // Widgets live on the user-interface thread only; the update thread's notices are handed over and the
    // thread waits for the box to close, as it would for its own box.
    QMetaObject::invokeMethod(
        app, [kind, text] { ShowBox(kind, text); }, Qt::BlockingQueuedConnection);
}

}  // namespace

void InstallMessageBoxes()
{
    SetMessageHandler(&ShowBoxOnUiThread);
}

bool AskQuestion(const QString& caption, const QString& text)
{
    if (questionAnswerer())
        return questionAnswerer()(caption, text);
    return QMessageBox::question(QApplication::activeWindow(), caption, text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer)
{
    QuestionAnswerer previous = std::move(questionAnswerer());
    questionAnswerer() = std::move(answerer);
    return previous;
}
