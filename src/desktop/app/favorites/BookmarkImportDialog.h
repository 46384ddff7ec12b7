#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "app/dialogs/UnitTemp.h"
#include "logic/bookmarks/BookmarkNode.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;
class SkinButton;

// One source as the dialog lists it: its name and what was read from it.
struct FoundBookmarks {
    QString label;
    BookmarkRead read;
};

// "导入收藏": lists the sources found, each with its number of web addresses and a check box, and adds a
// bookmark HTML file the user picks. The sources ticked when the user presses "导入" are Chosen(). Built on
// the program's skinned dialog frame; its left bottom button is "HTML 文件…".
class BookmarkImportDialog final : public TFrmTemp {
    Q_OBJECT
public:
    explicit BookmarkImportDialog(std::vector<FoundBookmarks> found, QWidget* parent = nullptr);
    ~BookmarkImportDialog() override;

    std::vector<const FoundBookmarks*> Chosen() const;
    // "HTML 文件…": asks for a file, reads it and lists it, ticked.
    void BtnHtmlClick();

    SkinButton* BtnHtml;  // the frame's BtnInit

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AddRow(FoundBookmarks entry, bool checked);
    void UpdateOk();

    QVBoxLayout* rows_;
    QLabel* none_;
    std::vector<std::unique_ptr<FoundBookmarks>> found_;  // the boxes point here; addresses stay put
    std::vector<QCheckBox*> boxes_;
};
