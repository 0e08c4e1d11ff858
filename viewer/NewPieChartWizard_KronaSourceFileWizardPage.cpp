/*
 * Collects the name and format of a Krona file as wizard fields and ends the wizard after this
 * page.
 */
#include "viewer/NewPieChartWizard_KronaSourceFileWizardPage.h"

#include "viewer/NewPiechartWizard.h"

#include "ui_NewPieChartWizard_KronaSourceFileWizardPage.h"

namespace Vorlan::Viewer {

NewPieChartWizard_KronaSourceFileWizardPage::NewPieChartWizard_KronaSourceFileWizardPage(
    QWidget* parent)
    : NewPieChartWizard_SourceFileWizardPage(parent)
    , ui_(std::make_unique<Ui::NewPieChartWizard_KronaSourceFileWizardPage>())
{
    ui_->setupUi(this);
    using Field = NewPiechartWizard::Field;
    // The main window reads the file name through this field after the wizard is accepted.
    registerField(Field::kronaSourceFilename, ui_->fileNameLineEdit);
    registerField(Field::kronaSourceFormatText, ui_->kronaFormatTextRadioButton);
}

NewPieChartWizard_KronaSourceFileWizardPage::~NewPieChartWizard_KronaSourceFileWizardPage()
    = default;

int NewPieChartWizard_KronaSourceFileWizardPage::nextId() const
{
    // In Qt, -1 means no page follows, so this one is final.
    return -1;
}

// Gives the base page access to the line edit, which stays owned by this page's widgets.
QLineEdit* NewPieChartWizard_KronaSourceFileWizardPage::fileNameLineEdit() const
{
    return ui_->fileNameLineEdit;
}

} // namespace Vorlan::Viewer
