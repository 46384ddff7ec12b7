#pragma once

namespace platform {

// True when a compositor draws the desktop, so a window may have translucent pixels (soft outlines); false
// on plain X servers (Xvfb, no compositing manager), where shaped windows need a 1-bit outline. Asked once
// per window before it is first shown. Needs a QGuiApplication.
bool DesktopComposites();

}  // namespace platform
