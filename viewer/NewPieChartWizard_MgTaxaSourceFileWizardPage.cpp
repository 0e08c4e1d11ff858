/*
 * Asks for one file path and ends the wizard; the path is read later as a wizard field bound to
 * the line edit.
 */
#include "viewer/NewPieChartWizard_MgTaxaSourceFileWizardPage.h"

#include "viewer/NewPiechartWizard.h"

#include "ui_NewPieChartWizard_MgTaxaSourceFileWizardPage.h"

namespace Vorlan::Viewer {

NewPieChartWizard_MgTaxaSourceFileWizardPage::NewPieChartWizard_MgTaxaSourceFileWizardPage(
    QWidget* parent)
    : NewPieChartWizard_SourceFileWizardPage(parent)
    , ui_(std::make_unique<Ui::NewPieChartWizard_MgTaxaSourceFileWizardPage>())
{
    ui_->setupUi(this);
    registerField(NewPiechartWizard::Field::mgtaxaSourceFilename, ui_->fileNameLineEdit);
}

NewPieChartWizard_MgTaxaSourceFileWizardPage::~NewPieChartWizard_MgTaxaSourceFileWizardPage()
    = default;

int NewPieChartWizard_MgTaxaSourceFileWizardPage::nextId() const
{
    // Minus one means no page follows; the QWizard default would go from page 2 on to the next id,
    // 3, the Krona page.
    return -1;
}

QLineEdit* NewPieChartWizard_MgTaxaSourceFileWizardPage::fileNameLineEdit() const
{
    return ui_->fileNameLineEdit;
}

} // namespace Vorlan::Viewer
