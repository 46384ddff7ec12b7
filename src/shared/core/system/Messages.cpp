/*
 * ShowMsg hands text to the handler SetMessageHandler last installed, else writes it to standard
 * error.
 */
#include "core/system/Messages.h"

#include <cstdio>
#include <utility>

namespace {
MessageHandler& currentHandler()
{
    static MessageHandler handler;
    return handler;
}
}  // namespace

void ShowMsg(int kind, const QString& text)
{
    if (const MessageHandler& handler = currentHandler()) {
        handler(kind, text);
        return;
    }
    // Written in the local 8-bit encoding, one line per message.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}
