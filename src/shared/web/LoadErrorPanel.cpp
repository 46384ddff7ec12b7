/*
 * Builds the page shown over a web view when a load fails: a heading, the address and the reason
 * as selectable plain-text labels, with a retry button centred below them in a vertical layout.
 * The constructor builds the panel and leaves it hidden. SetFailure only fills in the three
 * labels, so showing, placing and focusing the panel are left to the caller. A click on the button
 * comes out as retryRequested.
 */
#include "web/LoadErrorPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// All three labels come from this helper, so they share plain text, wrapping, centring and mouse
// selection; only the object name and style sheet differ.
QLabel* NewLine(QWidget* parent, const char* name, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);  // addresses and engine texts are shown, never interpreted
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

LoadErrorPanel::LoadErrorPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoadErrorPanel"));
    setAccessibleName(QStringLiteral("网页无法载入"));
    // A filled background in the page colour makes the panel cover the web view beneath it rather
    // than let it show through.
    setAutoFillBackground(true);
    QPalette page = palette();
    page.setColor(QPalette::Window, QColor(246, 248, 250));
    setPalette(page);

    // Dark grey on the near-white page: well above 4.5:1 for every line.
    Heading =
        NewLine(this, "LblHeading", QStringLiteral("font-size: 18px; font-weight: bold; color: #1f2933;"));
    Address = NewLine(this, "LblAddress", QStringLiteral("color: #3e4c59;"));
    Reason = NewLine(this, "LblReason", QStringLiteral("color: #3e4c59;"));
    BtnRetry = new QPushButton(QStringLiteral("重试"), this);
    BtnRetry->setObjectName(QStringLiteral("BtnRetry"));
    BtnRetry->setAutoDefault(true);  // Enter presses it as well as Space
    BtnRetry->setFocusPolicy(Qt::StrongFocus);
    BtnRetry->setCursor(Qt::PointingHandCursor);
    BtnRetry->setMinimumWidth(96);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(10);
    // The stretches of 1 above and 2 below split the spare height one to two, so 300 spare pixels
    // put 100 above the heading and 200 below the button.
    layout->addStretch(1);
    layout->addWidget(Heading);
    layout->addWidget(Address);
    layout->addWidget(Reason);
    layout->addSpacing(8);
    layout->addWidget(BtnRetry, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    connect(BtnRetry, &QPushButton::clicked, this, &LoadErrorPanel::retryRequested);
    hide();
}

void LoadErrorPanel::SetFailure(const QString& heading, const QString& address, const QString& reason)
{
    Heading->setText(heading);
    // The address and reason each get a Chinese label in front, while the heading is shown exactly
    // as given.
    Address->setText(QStringLiteral("地址：") + address);
    Reason->setText(QStringLiteral("原因：") + reason);
}
