/*
 * Takes a file path and the choice between two formats, keeps them as wizard fields, and is the
 * last page of its branch.
 */
#include "viewer/NewPieChartWizard_TaxidsSourceFileWizardPage.h"

#include "viewer/NewPiechartWizard.h"

#include "ui_NewPieChartWizard_TaxidsSourceFileWizardPage.h"

namespace Vorlan::Viewer {

NewPieChartWizard_TaxidsSourceFileWizardPage::NewPieChartWizard_TaxidsSourceFileWizardPage(
    QWidget* parent)
    : NewPieChartWizard_SourceFileWizardPage(parent)
    , ui_(std::make_unique<Ui::NewPieChartWizard_TaxidsSourceFileWizardPage>())
{
    // Creates the widgets, so it must run before they are registered as fields.
    ui_->setupUi(this);
    using Field = NewPiechartWizard::Field;
    registerField(Field::taxidsSourceFilename, ui_->fileNameLineEdit);
    // A radio button's field is its checked state, so it reads as a bool.
    registerField(Field::taxidsSourceFormatId, ui_->taxIdFormatIdRadioButton);
    registerField(Field::taxidsSourceFormatIdcount, ui_->taxIdFormatIdCountRadioButton);
}

NewPieChartWizard_TaxidsSourceFileWizardPage::~NewPieChartWizard_TaxidsSourceFileWizardPage()
    = default;

int NewPieChartWizard_TaxidsSourceFileWizardPage::nextId() const
{
    return -1;
}

QLineEdit* NewPieChartWizard_TaxidsSourceFileWizardPage::fileNameLineEdit() const
{
    return ui_->fileNameLineEdit;
}

} // namespace Vorlan::Viewer
