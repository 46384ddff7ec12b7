#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

class NimboWebView;
class QLabel;
class QProgressBar;
class Settings;
class SkinButton;
class SkinFrame;
namespace platform {
class WindowEndpoint;
}

// The runner's window: one web application page of a fixed size between a title bar and a bottom bar with
// "刷新", "退出" and "添加收藏". The main program finds every runner by the name "FrmWebkioskNimbo"; the
// visible title is the application's title followed by "-Nimbo桌面".
class TFrmWebkioskNimbo final : public QWidget {
    Q_OBJECT
public:
    // settings: config.ini, where "添加收藏" adds the application to the tools.
    explicit TFrmWebkioskNimbo(Settings& settings, QWidget* parent = nullptr);

    // Reads the argument and loads the page. A width or height that is not a number throws the conversion
    // error after the window has kept its design state (no page, the design caption).
    void StartUp(const QString& argument);

    // The progress bar is shown exactly while a load is under way (progress differs from maximum).
    void UpdateProgress(int progress, int maximum);

    // The file name the tools row starts the runner by; the running program's own name unless a test sets it.
    void setRunnerFileName(const QString& fileName) { runnerFileName_ = fileName; }

    QString startUrl() const { return url_; }
    QString appTitle() const { return title_; }
    QSize pageSize() const;

    QWidget* PnlTop;
    QLabel* Image1;          // application picture at the left of the title bar; drags the window
    QWidget* RzBackground2;  // tiled title bar; drags the window
    QLabel* Label1;          // the application's title
    QWidget* PnlClose;       // right end of the title bar, 61 px, holds BtnClose
    SkinButton* BtnClose;
    QWidget* Panel2;        // bottom bar, 40 px
    SkinButton* BtnInit;    // "刷新"
    SkinButton* BtnOk;      // "退出"
    SkinButton* BtnCancel;  // "添加收藏"
    QProgressBar* Gauge1;
    QWidget* Panel3;   // left border, 1 px black
    QWidget* Panel4;   // right border, 1 px black
    QWidget* PnlMain;  // RGB 233, 238, 242; holds the page
    NimboWebView* WB1 = nullptr;
    QPixmap ImgClose;
    QPixmap ImgEnter;

signals:
    // The page has finished loading (for the start-up report of benchmarks and tests).
    void pageLoaded(bool ok);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BtnCloseClick();
    void BtnOkClick();
    void BtnInitClick();
    void BtnCancelClick();
    QByteArray answerQuery(int message) const;

    SkinFrame* frame_;
    platform::WindowEndpoint* endpoint_;
    Settings& settings_;
    QString runnerFileName_;
    QString url_;
    QString title_;
    QString icon_;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    bool started_ = false;
    bool centred_ = false;
};
