#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Puts real message boxes behind ShowMsg: kind 1 "提示" with the warning icon, kind 3 "错误" with the error
// icon, OK only, application-modal. A call from another thread is shown by the user-interface thread and
// waits there until the box is closed.
void InstallMessageBoxes();

// A Yes/No question; true for Yes. Tests answer it through SetQuestionAnswerer.
bool AskQuestion(const QString& caption, const QString& text);
using QuestionAnswerer = std::function<bool(const QString& caption, const QString& text)>;
// An empty function restores the real box. Returns the previous answerer.
QuestionAnswerer SetQuestionAnswerer(QuestionAnswerer answerer);

// A question with answers of its own: the index in answers of the one chosen, -1 when the user closed the
// box without choosing (Escape, the close button, or the "取消" the box adds). defaultAnswer is the one
// Enter picks. Tests answer it through SetChoiceAnswerer.
int AskChoice(const QString& caption, const QString& text, const QStringList& answers, int defaultAnswer);
using ChoiceAnswerer = std::function<int(const QString& caption, const QString& text,
                                         const QStringList& answers, int defaultAnswer)>;
// An empty function restores the real box. Returns the previous answerer.
ChoiceAnswerer SetChoiceAnswerer(ChoiceAnswerer answerer);
