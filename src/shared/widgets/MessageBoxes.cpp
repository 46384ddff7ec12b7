/*
 * Shows the program's notices, yes/no questions and multiple-answer questions as message boxes,
 * and sends each question to a test answerer instead when one is set. InstallMessageBoxes routes
 * the message handler to ShowBoxOnUiThread. Without a QApplication it prints the text to stderr.
 * On the user-interface thread it shows the box directly. From any other thread it hands the box
 * to that thread and blocks until the box closes.
 */
#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/system/Messages.h"

namespace {

QuestionAnswerer& questionAnswerer()
{
    static QuestionAnswerer answerer;
    return answerer;
}

ChoiceAnswerer& choiceAnswerer()
{
    static ChoiceAnswerer answerer;
    return answerer;
}

void ShowBox(int kind, const QString& text)
{
    // Only kind 3 is an error; every other kind gets the warning box.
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
    // This is checked first because a blocking queued call into the caller's own thread would wait
    // on itself forever.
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
    // Moving the old answerer out first lets the caller keep it and restore it later.
    QuestionAnswerer previous = std::move(questionAnswerer());
    questionAnswerer() = std::move(answerer);
    return previous;
}

int AskChoice(const QString& caption, const QString& text, const QStringList& answers, int defaultAnswer)
{
    if (choiceAnswerer())
        return choiceAnswerer()(caption, text, answers, defaultAnswer);
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::vector<QAbstractButton*> buttons;
    // The buttons are kept in the order of answers, so a button's position in the vector is the
    // index returned.
    for (const QString& answer : answers)
        buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
    // The cancel button stays out of buttons. Choosing it, pressing Escape or using the close
    // button leaves clickedButton unfound, so the result is -1. With answers {A, B}, clicking B
    // gives 1.
    box.setEscapeButton(box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole));
    if (defaultAnswer >= 0 && defaultAnswer < int(buttons.size()))
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[size_t(defaultAnswer)]));
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? -1 : int(chosen - buttons.begin());
}

ChoiceAnswerer SetChoiceAnswerer(ChoiceAnswerer answerer)
{
    ChoiceAnswerer previous = std::move(choiceAnswerer());
    choiceAnswerer() = std::move(answerer);
    return previous;
}
