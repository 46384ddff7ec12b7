#pragma once
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QWidget;
class Settings;
class SkinButton;

// The tools row in the main window's header: up to eight of the user's tools a page, each an icon button,
// a hidden delete button at its top-right corner and a label, with the four small buttons BtnAdd, BtnDec,
// BtnUp and BtnDown at the right end. Every control is a child of the main window; the list lives in
// [Tools] of config.ini (core/tools/ToolsRecord.h) and is read again at every rebuild, so the runner's
// additions show at once.
class ToolsRow final : public QObject {
    Q_OBJECT
public:
    static constexpr int SlotsPerPage = 8;
    static constexpr int FirstLeft = 176;
    static constexpr int SlotWidth = 73;
    static constexpr int IconTop = 108;
    static constexpr int LabelTop = 162;

    ToolsRow(Settings& settings, QWidget* mainWindow);

    // Rebuilds the row for page (from 1). A tool whose icon cannot be read ends the rebuild at that tool
    // with an error naming the file.
    void ShowToolsPage(int page);
    void ClearToolsRow();
    // The runner added a tool: show the row again from page 1.
    void WMRefreshTools();

    void ToolClick(int index);
    void ToolDelClick(int index);
    void BtnAddClick();
    // Enters delete mode; pressed again it leaves it. Escape in the main window, a click anywhere outside the
    // row and any rebuild of the row leave it too.
    void BtnDecClick();
    void BtnUpClick();
    void BtnDownClick();

    int toolsPage() const { return ToolsPage; }
    bool inDeleteMode() const { return deleteMode_; }
    // The controls of the page shown: tool button, delete button and label of each tool in turn.
    QList<QWidget*> toolControls() const;

    SkinButton* BtnAdd;
    SkinButton* BtnDec;
    SkinButton* BtnUp;
    SkinButton* BtnDown;

signals:
    // The add-tool dialog's link asked for the application treasury.
    void applicationsWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LeaveDeleteMode();
    bool isInRow(const QWidget* target, const QPoint& globalPos) const;
    SkinButton* makeSmallButton(const QString& name, const QString& hint, const QString& picture, int left,
                                int top);
    void addTool(int slot, int index);

    Settings& settings_;
    QWidget* mainWindow_;
    QList<QPointer<QWidget>> ToolControls;
    int ToolsPage = 1;
    bool deleteMode_ = false;
    QPixmap ImgCloseKey;
};
