#include "mainwindow/UnitQuestion.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include "core/settings/ServerUrls.h"
#include "platform/SystemRoutines.h"
#include "web/WebProfiles.h"
#include "web/WebView.h"
#include "widgets/Guarded.h"
#include "widgets/SkinButton.h"

TFrmQuestion::TFrmQuestion(QWidget* parent) : TFrmTemp(parent)
{
    setObjectName("FrmQuestion");
    Label1->setText("Nimbo桌面-意见反馈");
    setWindowTitle(Label1->text());
    BtnOk->hide();
    BtnInit->hide();
    BtnCancel->setCaption("关闭");

    EmbeddedWB1 = new NimboWebView(PortalProfile(), PnlMain);
    EmbeddedWB1->setObjectName("EmbeddedWB1");
    EmbeddedWB1->setServerName(QStringLiteral("反馈服务器"));
    // The page is made to fit the dialog: no scroll bars.
    QWebEngineSettings* settings = EmbeddedWB1->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    // A link that asks for a window of its own goes to the user's browser rather than nowhere.
    connect(EmbeddedWB1, &NimboWebView::newWindowLinkRequested, this,
            Guarded([](const QString& href) { RunProgram(href); }));
    auto* fill = new QVBoxLayout(PnlMain);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(EmbeddedWB1);

    resize(545, 350);
    FormCreate();
}

QString TFrmQuestion::FeedbackPageUrl()
{
    return FeedbackUrl() + QStringLiteral("desknimbo/say.html");
}

void TFrmQuestion::FormCreate()
{
    EmbeddedWB1->load(QUrl(FeedbackPageUrl()));
}
