/*
 * A category column: a panel that fills with one skinned button per row of an SQL query, stacked
 * top to bottom. Each button's object name is the prefix plus its row index, its tag is the row's
 * ClassId, and every click goes out as categoryClicked with that button. buttonOf and firstButton
 * find buttons again by tag or by the index-0 name.
 */
#include "mainwindow/CategoryBar.h"

#include <QPalette>

#include "core/db/Database.h"
#include "mainwindow/MainSkin.h"
#include "widgets/SkinButton.h"

CategoryBar::CategoryBar(const QString& panelName, const QString& buttonPrefix, int groupIndex,
                         QWidget* parent)
    : QWidget(parent), prefix_(buttonPrefix), groupIndex_(groupIndex)
{
    setObjectName(panelName);
    // The panel paints its own light background behind and below the buttons.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xf7, 0xfa, 0xfd));
    setPalette(palette);
}

void CategoryBar::Build(SqlConnection& appDb, const QString& sql, bool withHint)
{
    // When the database is closed or the query fails, nothing is built and count_ is left as it
    // was.
    if (!appDb.isOpen())
        return;
    SqlQuery query(appDb);
    if (!RunQuery(query, sql, QStringLiteral("Open"))) {
        query.close();
        return;
    }
    int top = 0;
    // The query must give ClassName and ClassId columns, plus sUrl when withHint is set.
    for (int k = 0; !query.eof(); ++k, query.next()) {
        auto* button = new SkinButton(this);
        button->setObjectName(prefix_ + QString::number(k));
        button->setCaption(query.text(QStringLiteral("ClassName")));
        button->setTag(static_cast<int>(query.integer(QStringLiteral("ClassId"))));
        if (withHint)
            button->setHint(query.text(QStringLiteral("sUrl")));
        button->setFont(mainskin::WindowFont(9, true));
        button->setFontColor(Qt::black);
        button->setGroupIndex(groupIndex_);
        mainskin::SkinFromStrip(button, QStringLiteral("main_cat_btn"), QSize(Width, ButtonHeight),
                                mainskin::CategoryColors());
        // Each button sits just below the one before it, at the skin strip's height.
        button->move(0, top);
        top += button->height();
        connect(button, &SkinButton::clicked, this, [this, button] { emit categoryClicked(button); });
        button->show();
        // count_ ends as the number of rows built.
        count_ = k + 1;
    }
    query.close();
}

SkinButton* CategoryBar::buttonOf(int classId) const
{
    for (SkinButton* button : findChildren<SkinButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only direct children with this bar's prefix count, and the first with a matching tag
        // wins. Without one the result is nullptr.
        if (button->objectName().startsWith(prefix_) && button->tag() == classId)
            return button;
    }
    return nullptr;
}

SkinButton* CategoryBar::firstButton() const
{
    // nullptr when Build has made no buttons.
    return findChild<SkinButton*>(prefix_ + QLatin1Char('0'), Qt::FindDirectChildrenOnly);
}
