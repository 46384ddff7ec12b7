#include "platform/Platform.h"

// No messages between programs here: windows are never found, so nothing is delivered.

namespace platform {

struct WindowEndpoint::Impl {};

WindowEndpoint::WindowEndpoint(const QString&, QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
}

WindowEndpoint::~WindowEndpoint() = default;

bool WindowEndpoint::isListening() const
{
    return false;
}

void WindowEndpoint::setQueryHandler(std::function<QByteArray(int)>) {}

QString WindowEndpoint::id() const
{
    return {};
}

int PostWindowMessage(const QString&, int, const QByteArray&)
{
    return 0;
}

QStringList FindWindowEndpoints(const QString&)
{
    return {};
}

QByteArray QueryWindowEndpoint(const QString&, int, int)
{
    return {};
}

}  // namespace platform
