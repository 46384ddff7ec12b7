/*
 * Builds the header's search controls and keeps them in step with the engine list. BuildSearchMenu
 * fills the engine menu from SearchEngines and shows the selected engine. A menu entry then goes
 * through N1Click, which changes the button picture, the hint and the search button's caption. The
 * chosen index, kept in searchIndex_, is what BtnSearchClick uses to send the trimmed text to
 * SearchWeb with that engine's URL. Until BuildSearchMenu runs, the menu is empty and searchIndex_
 * is 0. The clear button is shown only while the field holds text.
 */
#include "mainwindow/SearchBar.h"

#include "app/SearchWeb.h"
#include "app/quick/QuickDropDown.h"
#include "app/quick/QuickLauncher.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPalette>

#include "core/settings/Conversion.h"
#include "logic/SearchEngines.h"
#include "logic/SearchFormat.h"
#include "mainwindow/MainSkin.h"
#include "platform/SystemRoutines.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

namespace {

constexpr int PanelWidth = 265;
constexpr int PanelHeight = 25;
constexpr int EngineButtonWidth = 30;

// The engine button: the engine's icon and a small arrow that says it has a menu.
QPixmap EngineButtonPicture(const QPixmap& icon, bool hot)
{
    // The picture has the button's own size; the hot and down states only change the background
    // tint.
    QPixmap picture(EngineButtonWidth, PanelHeight);
    picture.fill(hot ? QColor(0xe8, 0xf1, 0xfb) : Qt::white);
    QPainter painter(&picture);
    // Without an icon only the background, arrow and separator are drawn. The 16 x 16 icon is
    // centred vertically: (25 - 16) / 2 = 4.
    if (!icon.isNull())
        painter.drawPixmap(QRect(4, (PanelHeight - 16) / 2, 16, 16), icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x60, 0x60, 0x60));
    // A downward triangle from x 22 to 28, right of the icon, which ends at x 20.
    const QPointF arrow[] = {{22, 11}, {28, 11}, {25, 15}};
    painter.drawPolygon(arrow, 3);
    painter.setPen(QColor(0xd0, 0xd8, 0xe2));
    // A one-pixel separator in the button's last column (x = 29), from y 3 to y 21, parting the
    // button from the text field.
    painter.drawLine(EngineButtonWidth - 1, 3, EngineButtonWidth - 1, PanelHeight - 4);
    return picture;
}

}  // namespace

// engines_ is a reference, so the SearchEngines object must outlive this bar.
SearchBar::SearchBar(const SearchEngines& engines, QuickLauncher* launcher, QWidget* header, QPoint topLeft)
    : QObject(header), engines_(engines)
{
    PnlSearch = new QWidget(header);
    PnlSearch->setObjectName(QStringLiteral("PnlSearch"));
    PnlSearch->setGeometry(QRect(topLeft, QSize(PanelWidth, PanelHeight)));
    PnlSearch->setAutoFillBackground(true);
    // Window and Base are both set white so the frameless line edit blends into the panel.
    QPalette white = PnlSearch->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    PnlSearch->setPalette(white);

    RzMenuBtn = new SkinButton(PnlSearch);
    RzMenuBtn->setObjectName(QStringLiteral("RzMenuBtn"));
    RzMenuBtn->setHint(QString::fromUtf8("选择搜索引擎"));
    RzMenuBtn->setGeometry(0, 0, EngineButtonWidth, PanelHeight);

    EdtSearch = new QLineEdit(PnlSearch);
    EdtSearch->setObjectName(QStringLiteral("EdtSearch"));
    EdtSearch->setFrame(false);
    EdtSearch->setFont(mainskin::WindowFontPixels(14));
    EdtSearch->setAccessibleName(QString::fromUtf8("搜索内容"));
    // The field starts at x = 34 and is 265 - 30 - 4 - 20 = 211 wide and 21 high, which leaves the
    // right 20 pixels of the panel for the clear button.
    EdtSearch->setGeometry(EngineButtonWidth + 4, 2, PanelWidth - EngineButtonWidth - 4 - 20,
                           PanelHeight - 4);

    BtnCloseKey = new SkinButton(PnlSearch);
    BtnCloseKey->setObjectName(QStringLiteral("BtnCloseKey"));
    BtnCloseKey->setHint(QString::fromUtf8("清除"));
    mainskin::StripColors clear{QColor(0xc4, 0xc4, 0xc4),
                                QColor(0x99, 0x99, 0x99),
                                QColor(0x77, 0x77, 0x77),
                                QColor(0xc4, 0xc4, 0xc4),
                                7,
                                false};
    mainskin::SkinFromStrip(BtnCloseKey, QStringLiteral("main_closekey"), QSize(14, 14), clear);
    // If the skin gave no picture, the button is forced to 14 x 14 so that the placement below
    // still works. It then lands at x = 265 - 14 - 4 = 247 and y = (25 - 14) / 2 = 5.
    if (BtnCloseKey->upPicture().isNull())
        BtnCloseKey->resize(14, 14);
    BtnCloseKey->move(PanelWidth - BtnCloseKey->width() - 4, (PanelHeight - BtnCloseKey->height()) / 2);
    // Hidden while the field is empty; EdtSearchChange shows and hides it.
    BtnCloseKey->setVisible(false);

    // Its parent is the header rather than PnlSearch, so it sits outside the panel, 4 pixels to
    // its right at topLeft.x() + 269.
    BtnSearch = new SkinButton(header);
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    BtnSearch->setFont(mainskin::WindowFont(9, true));
    BtnSearch->setFontColor(Qt::white);
    mainskin::SkinFromStrip(BtnSearch, QStringLiteral("main_enter"), QSize(76, PanelHeight),
                            {QColor(0xff, 0x8a, 0x1e), QColor(0xff, 0x9f, 0x45), QColor(0xe0, 0x70, 0x0c),
                             QColor(0xd0, 0x66, 0x08), 2, false});
    BtnSearch->move(topLeft.x() + PanelWidth + 4, topLeft.y() + (PanelHeight - BtnSearch->height()) / 2);

    PopupMenu1 = new QMenu(header);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    // The menu opens just below the engine button, at a position mapped to global coordinates.
    connect(RzMenuBtn, &SkinButton::clicked, this,
            Guarded([this] { PopupMenu1->popup(RzMenuBtn->mapToGlobal(QPoint(0, RzMenuBtn->height()))); }));
    connect(EdtSearch, &QLineEdit::textChanged, this, Guarded(this, &SearchBar::EdtSearchChange));
    // Enter in the field searches (EdtSearchKeyPress).
    connect(EdtSearch, &QLineEdit::returnPressed, this, Guarded(this, &SearchBar::BtnSearchClick));
    connect(BtnCloseKey, &SkinButton::clicked, this, Guarded(this, &SearchBar::BtnCloseKeyClick));
    connect(BtnSearch, &SkinButton::clicked, this, Guarded(this, &SearchBar::BtnSearchClick));
    // What the quick launcher finds for the text drops down below the box while the user types.
    if (launcher)
        new QuickDropDown(EdtSearch, launcher, this);
}

// Only indices 0 to 8 get an engine icon; any other index shows only the arrow. An engine without
// a title falls back to the generic hint.
void SearchBar::showEngine(int index)
{
    const QString title = engines_.engine(index).title;
    const QPixmap icon = index >= 0 && index <= 8 ? mainskin::EngineIcon(index, title) : QPixmap();
    RzMenuBtn->setUpPicture(EngineButtonPicture(icon, false));
    RzMenuBtn->setHotPicture(EngineButtonPicture(icon, true));
    RzMenuBtn->setDownPicture(EngineButtonPicture(icon, true));
    RzMenuBtn->setHint(title.isEmpty() ? QString::fromUtf8("选择搜索引擎")
                                       : QString::fromUtf8("搜索引擎：") + title);
    searchIndex_ = index;
}

// Clearing first lets the menu be rebuilt without duplicate entries.
void SearchBar::BuildSearchMenu()
{
    PopupMenu1->clear();
    // A missing Search.db (or key) means no engines rather than a broken window.
    const int count = engines_.count();
    const int selected = engines_.selected();
    for (int i = 0; i < count; ++i) {
        const SearchEngine engine = engines_.engine(i);
        auto* entry = new QAction(mainskin::EngineIcon(i, engine.title), engine.title, PopupMenu1);
        // The index stored in the action's data is what N1Click reads back. The status tip carries
        // the engine's buttonTitle, which becomes the search button's caption.
        entry->setObjectName(QStringLiteral("MenuSearch%1").arg(i));
        entry->setData(i);                        // Tag
        entry->setStatusTip(engine.buttonTitle);  // hint
        connect(entry, &QAction::triggered, this, Guarded([this, entry] { N1Click(entry); }));
        PopupMenu1->addAction(entry);
    }
    showEngine(selected);
    BtnSearch->setCaption(engines_.engine(selected).title);
}

void SearchBar::N1Click(QAction* entry)
{
    // Focus goes back to the field, so the user can type straight after picking an engine.
    showEngine(entry->data().toInt());
    BtnSearch->setCaption(entry->statusTip());
    EdtSearch->setFocus();
}

void SearchBar::BtnSearchClick()
{
    // Text that is only whitespace starts no search, and "  abc " is searched as "abc".
    const QString text = EdtSearch->text().trimmed();
    if (text.isEmpty())
        return;
    SearchWeb(engines_.engine(searchIndex_).url, text);
}

void SearchBar::EdtSearchChange(const QString& text)
{
    // Whitespace also counts as text, so a field holding only blanks still shows the clear button.
    BtnCloseKey->setVisible(!text.isEmpty());
}

void SearchBar::BtnCloseKeyClick()
{
    // Clearing emits textChanged with empty text, and EdtSearchChange then hides the clear button.
    EdtSearch->clear();
    EdtSearch->setFocus();
}
