#pragma once
#include <QObject>

#include "app/WebModule.h"

class WebModulePlugin final : public QObject, public WebWindowFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NimboWebWindowFactory_iid)
    Q_INTERFACES(WebWindowFactory)
public:
    QWidget* createMainWindow(AppModel model) override;
    void showQuestionDialog(QWidget* parent) override;
};
