#include "edit/ColorEditWidget.h"

#include "ui_ColorEditWidget.h"

#include <QColorDialog>
#include <QPointer>

namespace wz::edit {

ColorEditWidget::ColorEditWidget(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui_ColorEditWidget>())
{
    ui_->setupUi(this);
    setColor(color_);
}

ColorEditWidget::~ColorEditWidget() = default;

QColor ColorEditWidget::getColor() const
{
    return color_;
}

void ColorEditWidget::setColor(const QColor& color)
{
    color_ = color;
    ui_->colorViewFrame->setStyleSheet(QStringLiteral("background-color: rgb(%1,%2,%3)")
                                           .arg(color_.red())
                                           .arg(color_.green())
                                           .arg(color_.blue()));
    emit editingFinished();
}

// The dialog is this widget's child: should the widget go while the dialog runs, the dialog
// goes with it and nothing is applied. The dialog offers no alpha, so the chosen colour
// keeps the alpha of the current one.
void ColorEditWidget::on_editButton_clicked()
{
    QPointer<QColorDialog> dialog = new QColorDialog(this);
    dialog->setWindowTitle(tr("Select color"));
    dialog->setOptions(QColorDialog::DontUseNativeDialog);
    dialog->setCurrentColor(color_);
    dialog->exec();
    if (!dialog)
        return;
    QColor chosen = dialog->selectedColor();
    delete dialog;
    if (!chosen.isValid())
        return;
    chosen.setAlpha(color_.alpha());
    setColor(chosen);
}

} // namespace wz::edit
