#pragma once
#include <QList>
#include <optional>

#include "app/dialogs/UnitTemp.h"
#include "platform/InstalledApps.h"

class QLineEdit;
class QListWidget;

// "Nimbo桌面-选择应用程序": the desktop's installed applications with their icons, narrowed by what is
// typed in the search field. Up and Down move through the list from the search field, Enter or a double
// click chooses, Escape cancels.
class InstalledAppPicker final : public TFrmTemp {
    Q_OBJECT
public:
    explicit InstalledAppPicker(const QList<platform::InstalledApp>& apps, QWidget* parent = nullptr);

    // The application chosen once the dialog was accepted.
    std::optional<platform::InstalledApp> chosen() const { return chosen_; }

    QLineEdit* EdtSearch;
    QListWidget* LstApps;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterList(const QString& text);
    void moveSelection(int step);
    void choose();

    QList<platform::InstalledApp> apps_;
    std::optional<platform::InstalledApp> chosen_;
};
