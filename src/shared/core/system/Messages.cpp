#include "core/system/Messages.h"

#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

namespace {

// The update thread shows its notices too, so the handler is swapped and read under a lock.
QMutex handlerLock;
MessageHandler& currentHandler()
{
    static MessageHandler handler;
    return handler;
}

}  // namespace

void ShowMsg(int kind, const QString& text)
{
    MessageHandler handler;
    {
        QMutexLocker locker(&handlerLock);
        handler = currentHandler();
    }
    if (handler) {
        handler(kind, text);
        return;
    }
    // No window layer (a tool or a core test without a catcher): the text must still reach someone.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    QMutexLocker locker(&handlerLock);
    MessageHandler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}
