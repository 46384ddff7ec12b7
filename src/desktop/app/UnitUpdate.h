#pragma once
// Starts one online update check in the background. interactive: the user asked, so "already current" is told.
void StartUpdateCheck(bool interactive);
