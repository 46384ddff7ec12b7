// Stand-ins for the platform classes of the single-instance, window-message and hotkey backends, linked
// into tests only while those backends are not part of this build (their meta-objects are compiled into
// the platform library and refer to these).
#include "platform/Platform.h"

namespace platform {

struct WakeListener::Impl {};
WakeListener::WakeListener(QObject* parent) : QObject(parent) {}
WakeListener::~WakeListener() = default;

struct WindowEndpoint::Impl {};
WindowEndpoint::WindowEndpoint(const QString&, QObject* parent) : QObject(parent) {}
WindowEndpoint::~WindowEndpoint() = default;

struct GlobalHotkey::Impl {};
GlobalHotkey::GlobalHotkey(QObject* parent) : QObject(parent) {}
GlobalHotkey::~GlobalHotkey() = default;

}  // namespace platform
