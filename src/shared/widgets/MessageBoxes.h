#pragma once
#include <QString>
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
