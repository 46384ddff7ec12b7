#pragma once
#include <QWidget>

// The caption under a tool's icon: white text with a black shadow on the header picture, sized to its text;
// a click starts the tool like its button.
class ToolLabel final : public QWidget {
    Q_OBJECT
public:
    ToolLabel(const QString& caption, QWidget* parent);
    QString caption() const { return caption_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    int tag_ = 0;
};
