#include "platform/WindowFrames.h"

namespace platform {

// Window systems without reparenting window managers report a window's place themselves.
QObject* FollowWindowFrames(QObject* parent)
{
    return new QObject(parent);
}

}  // namespace platform
