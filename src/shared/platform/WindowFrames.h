#pragma once
#include <QObject>

namespace platform {

// Keeps the toolkit's idea of where each of the program's top-level windows lies true while a window manager
// moves the frame it put the window in. An X window manager places a frameless window by moving its own
// frame window; the window inside learns of that only from a notice the manager should send, and some
// managers do not send it on the first placement, so the toolkit kept the place it saw while the frame still
// stood in the screen's corner: popups (a combo box's list, a button's menu) then opened there, away from
// their control. This follower watches the frames itself and tells the toolkit every new place. Made once
// per application, as a child of `parent`; where no frames need following it does nothing.
QObject* FollowWindowFrames(QObject* parent);

}  // namespace platform
