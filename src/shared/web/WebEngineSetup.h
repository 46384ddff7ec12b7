#pragma once

// What a process must do before it builds its QApplication when it will show web pages:
// share OpenGL contexts (QtWebEngine requires it) and, when running as root, switch the sandbox off
// (Chromium refuses to start a sandboxed renderer as root).
void PrepareWebEngineProcess();
