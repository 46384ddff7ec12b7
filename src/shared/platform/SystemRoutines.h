#pragma once
#include <QString>
// Start with the user's session, under the name "Nimbo桌面", with the running executable's full path.
// SetAutoRun writes only when the registered command differs (exact comparison); RemoveAutoRun deletes it.
void SetAutoRun();
void RemoveAutoRun();
// RunProgram: the shell's "Open" on a target (see platform::ShellOpen).
void RunProgram(const QString& target);
