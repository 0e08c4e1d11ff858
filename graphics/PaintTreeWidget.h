#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

namespace wz::graphics::operation {

class Ui_PaintTreeWidget;

// Options of the paint mode: begin and end colour of the gradient and its number of levels
// (0 reads "Auto": the depth of the painted subtree). They are read when needed, so the
// widget emits nothing.
class PaintTreeWidget : public QWidget {
    Q_OBJECT

public:
    explicit PaintTreeWidget(QWidget* parent = nullptr);
    ~PaintTreeWidget() override;

    QColor colorBegin() const;
    QColor colorEnd() const;
    int levels() const;
    // Repaints the preview from the two colours.
    void updateColor();

public slots:
    void slotSelectColorBegin();
    void slotSelectColorEnd();

private:
    void selectColor(QColor& color);

    std::unique_ptr<Ui_PaintTreeWidget> ui_;
    QColor colorBegin_ { Qt::red };
    QColor colorEnd_ { Qt::white };
};

} // namespace wz::graphics::operation
