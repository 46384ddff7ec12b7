#pragma once
#include "app/dialogs/UnitTemp.h"

class NimboWebView;

// The feedback dialog: the feedback server's page in a web view; the page itself takes the feedback.
// Created, shown modally and freed by whoever opens it; the page is loaded anew each time.
class TFrmQuestion final : public TFrmTemp {
    Q_OBJECT
public:
    explicit TFrmQuestion(QWidget* parent = nullptr);

    NimboWebView* EmbeddedWB1;

    // The feedback server's base address + "desknimbo/say.html".
    static QString FeedbackPageUrl();

private:
    void FormCreate();
};
