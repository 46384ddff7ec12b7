#pragma once
#include <QString>
#include <QWidget>

class SkinButton;
class SqlConnection;

// A bar of category buttons down the left of a tab, built once from the DBClass rows of one flag.
// Buttons are named prefix + position from 0 in query order; caption ClassName, Tag ClassId, hint sUrl
// (when withHint). The bar is an exclusive group of its own: the last clicked button stays down.
class CategoryBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 103;
    static constexpr int ButtonHeight = 36;

    CategoryBar(const QString& panelName, const QString& buttonPrefix, int groupIndex, QWidget* parent);

    // Runs the query on App.db and creates one button a row; no row leaves the bar empty.
    void Build(SqlConnection& appDb, const QString& sql, bool withHint);
    SkinButton* firstButton() const;
    // The button of the category with this ClassId (its Tag); null when the bar has none.
    SkinButton* buttonOf(int classId) const;
    int buttonCount() const { return count_; }

signals:
    void categoryClicked(SkinButton* button);

private:
    QString prefix_;
    int groupIndex_;
    int count_ = 0;
};
