#pragma once
#include <QStringList>
#include <memory>

class Settings;
class TFrmWebkioskNimbo;

// The start of a runner from its command-line arguments (the program name first): refused with a notice
// unless the first argument carries "surl"; otherwise the window, started up under the general error report.
std::unique_ptr<TFrmWebkioskNimbo> CreateRunnerWindow(Settings& settings, const QStringList& arguments);

// The whole program; NIMBO_RUNNER_REPORT_LOAD=1 prints one line when the page has loaded.
int RunWebkiosk(int argc, char** argv);
