#pragma once
#include <QLabel>

// The caption under a tool's icon: white text with a black shadow on the header picture, sized to its text;
// a click starts the tool like its button. A label to assistive technology, read out with its caption like
// every other label of the window.
class ToolLabel final : public QLabel {
    Q_OBJECT
public:
    ToolLabel(const QString& caption, QWidget* parent);
    QString caption() const { return text(); }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int tag_ = 0;
};
