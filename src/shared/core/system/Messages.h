#pragma once
#include <QString>
#include <functional>

// Notices and errors: kind 1 is a notice (caption "提示", warning icon), kind 3 an error (caption "错误",
// error icon); an OK button, application-modal, waits until closed. The widgets layer installs the message
// box; tests install a catcher. Without a handler the text goes to standard error.
void ShowMsg(int kind, const QString& text);

using MessageHandler = std::function<void(int kind, const QString& text)>;
// Returns the previous handler.
MessageHandler SetMessageHandler(MessageHandler handler);
