/*
 * Offers the input kinds as radio buttons and sends the wizard to the source page of the checked
 * one. The buttons are also registered as wizard fields, through which the main window later picks
 * the source to build from.
 */
#include "viewer/NewPieChartWizard_InputTypeWizardPage.h"

#include "viewer/NewPiechartWizard.h"

#include "ui_NewPieChartWizard_InputTypeWizardPage.h"

namespace Vorlan::Viewer {

NewPieChartWizard_InputTypeWizardPage::NewPieChartWizard_InputTypeWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , ui_(std::make_unique<Ui::NewPieChartWizard_InputTypeWizardPage>())
{
    ui_->setupUi(this);
    using Field = NewPiechartWizard::Field;
    // setupUi() must have created the buttons before they can be registered.
    registerField(Field::inputTypeTaxids, ui_->taxIdListRadioButton);
    registerField(Field::inputTypeKrona, ui_->kronaRadioButton);
    registerField(Field::inputTypeQiime, ui_->qiimeRadioButton);
    registerField(Field::inputTypeMgtaxa, ui_->mgtaxaRadioButton);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the full type
// to delete it.
NewPieChartWizard_InputTypeWizardPage::~NewPieChartWizard_InputTypeWizardPage() = default;

// Evaluated from the live buttons, so a changed choice changes the route.
int NewPieChartWizard_InputTypeWizardPage::nextId() const
{
    if (ui_->taxIdListRadioButton->isChecked())
        return NewPiechartWizard::TaxidsSourceFilePage;
    if (ui_->kronaRadioButton->isChecked())
        return NewPiechartWizard::KronaSourceFilePage;
    if (ui_->qiimeRadioButton->isChecked())
        return NewPiechartWizard::QiimeSourceFilePage;
    if (ui_->mgtaxaRadioButton->isChecked())
        return NewPiechartWizard::MgTaxaSourceFilePage;
    // Unreachable: the buttons are exclusive and one is checked from the start.
    return NewPiechartWizard::InputTypePage;
}

} // namespace Vorlan::Viewer
