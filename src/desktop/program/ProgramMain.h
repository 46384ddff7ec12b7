#pragma once
#include <QtGlobal>

#include "platform/FirstCopy.h"

// The whole of DesktopNimbo after its entry found it to be the first copy: held is what the entry took over
// already (or null, or empty, where it decides nothing; the guard is then taken here). The exit code.
extern "C" Q_DECL_EXPORT int NimboDesktopMain(int argc, char** argv, const platform::entry::Held* held);
