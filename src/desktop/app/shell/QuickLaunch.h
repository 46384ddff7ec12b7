#pragma once
#include <QObject>
#include <memory>

#include "app/AppModel.h"
#include "app/quick/QuickLauncher.h"

namespace platform {
class GlobalHotkey;
}  // namespace platform

// The quick launcher with its own global hotkey ([Options] QuickKey): made with the floating window, which
// answers what its results ask for through the host.
class QuickLaunch final : public QObject {
    Q_OBJECT
public:
    QuickLaunch(AppModel model, QuickHost host, QObject* parent);
    ~QuickLaunch() override;

    // Registers the setting's combination; one another program holds leaves the launcher to the menus.
    void RegQuickKey();
    QuickLauncher* launcher() const { return launcher_.get(); }

private:
    Settings& settings_;
    std::unique_ptr<QuickLauncher> launcher_;
    platform::GlobalHotkey* hotkey_;
};
