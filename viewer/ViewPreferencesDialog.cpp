/*
 * Moves two numbers between the form and values_, which changes only on OK.
 */
#include "viewer/ViewPreferencesDialog.h"

#include "ui_ViewPreferencesDialog.h"

namespace Vorlan::Viewer {

ViewPreferencesDialog::ViewPreferencesDialog(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui_ViewPreferencesDialog>())
{
    ui_->setupUi(this);
    // OK goes through slotAccept() so that the form is read before the dialog closes; Cancel
    // bypasses it and leaves values_ as it was.
    connect(ui_->okButton, &QPushButton::clicked, this, &ViewPreferencesDialog::slotAccept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ViewPreferencesDialog::~ViewPreferencesDialog() = default;

// Touches the form only; getValues() does not reflect these numbers until OK.
void ViewPreferencesDialog::setValues(const Values& values)
{
    ui_->percentageCutoffSpinBox->setValue(values.percentageCutoff);
    ui_->maxLevelsSpinBox->setValue(values.maxLevels);
}

void ViewPreferencesDialog::slotAccept()
{
    values_.percentageCutoff = ui_->percentageCutoffSpinBox->value();
    values_.maxLevels = ui_->maxLevelsSpinBox->value();
    accept();
}

} // namespace Vorlan::Viewer
