#include "edit/FontEditWidget.h"

#include "ui_FontEditWidget.h"

#include <QFontDialog>
#include <QPointer>

namespace wz::edit {

FontEditWidget::FontEditWidget(QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui_FontEditWidget>())
{
    ui_->setupUi(this);
    connect(ui_->fontComboBox, SIGNAL(currentFontChanged(QFont)), this, SIGNAL(editingFinished()));
}

FontEditWidget::~FontEditWidget() = default;

QFont FontEditWidget::getFont() const
{
    return ui_->fontComboBox->currentFont();
}

void FontEditWidget::setFont(const QFont& font)
{
    ui_->fontComboBox->setCurrentFont(font);
    emit editingFinished();
}

// The dialog is this widget's child: should the widget go while the dialog runs, the dialog
// goes with it and nothing is applied. A cancelled dialog gives back the font it was opened
// with, which is set again.
void FontEditWidget::on_editButton_clicked()
{
    const QFont initial = getFont();
    QPointer<QFontDialog> dialog = new QFontDialog(this);
    dialog->setOptions(QFontDialog::DontUseNativeDialog);
    dialog->setCurrentFont(initial);
    dialog->setWindowTitle(tr("Select font"));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return;
    const QFont chosen = accepted ? dialog->selectedFont() : initial;
    delete dialog;
    setFont(chosen);
}

} // namespace wz::edit
