/*
 * Holds the two end colours of a gradient and shows them as a live preview, while the number of
 * levels stays in the spin box and is read from there on request. Each colour button leads through
 * its slot to selectColor, which overwrites the member it was handed and then repaints the
 * preview.
 */
#include "graphics/PaintTreeWidget.h"

#include "ui_PaintTreeWidget.h"

#include <QColorDialog>

namespace wz::graphics::operation {

PaintTreeWidget::PaintTreeWidget(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui_PaintTreeWidget>())
{
    // Creates the buttons, the frame and the spin box, so it has to run before the connections and
    // the first preview, which dereference them.
    ui_->setupUi(this);
    connect(ui_->colorBeginButton, SIGNAL(clicked()), this, SLOT(slotSelectColorBegin()));
    connect(ui_->colorEndButton, SIGNAL(clicked()), this, SLOT(slotSelectColorEnd()));
    updateColor();
}

PaintTreeWidget::~PaintTreeWidget() = default;

QColor PaintTreeWidget::colorBegin() const
{
    return colorBegin_;
}

QColor PaintTreeWidget::colorEnd() const
{
    return colorEnd_;
}

int PaintTreeWidget::levels() const
{
    return ui_->levelNumberSpinBox->value();
}

void PaintTreeWidget::updateColor()
{
    ui_->colorFrame->setStyleSheet(
        QStringLiteral("background-color: qlineargradient(spread:pad, x1:0 y1:0, x2:1 y2:0, "
                       "stop:0 rgb(%1, %2, %3), stop:1 rgb(%4, %5, %6))")
            .arg(QString::number(colorBegin_.red()), QString::number(colorBegin_.green()),
                QString::number(colorBegin_.blue()), QString::number(colorEnd_.red()),
                QString::number(colorEnd_.green()), QString::number(colorEnd_.blue())));
}

void PaintTreeWidget::slotSelectColorBegin()
{
    // Handed over by reference: selectColor both starts the dialog from this member and stores the
    // choice in it.
    selectColor(colorBegin_);
}

void PaintTreeWidget::slotSelectColorEnd()
{
    selectColor(colorEnd_);
}

// A cancelled dialog returns an invalid colour and changes nothing.
void PaintTreeWidget::selectColor(QColor& color)
{
    const QColor chosen = QColorDialog::getColor(
        color, this, tr("Select color"), QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return;
    color = chosen;
    updateColor();
}

} // namespace wz::graphics::operation
