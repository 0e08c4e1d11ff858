/*
 * Fills a combo box with the names sent by the QIIME file page; the choice made here is the last
 * answer.
 */
#include "viewer/NewPieChartWizard_QiimeSourceColumnWizardPage.h"

#include "viewer/NewPiechartWizard.h"

#include "ui_NewPieChartWizard_QiimeSourceColumnWizardPage.h"

namespace Vorlan::Viewer {

NewPieChartWizard_QiimeSourceColumnWizardPage::NewPieChartWizard_QiimeSourceColumnWizardPage(
    QWidget* parent)
    : QWizardPage(parent)
    , ui_(std::make_unique<Ui::NewPieChartWizard_QiimeSourceColumnWizardPage>())
{
    ui_->setupUi(this);
    // The field holds the combo box's currentIndex; the file page drops the first header column,
    // so 0 means the file's second column.
    registerField(NewPiechartWizard::Field::qiimeSourceColumn, ui_->columnComboBox);
}

NewPieChartWizard_QiimeSourceColumnWizardPage::~NewPieChartWizard_QiimeSourceColumnWizardPage()
    = default;

int NewPieChartWizard_QiimeSourceColumnWizardPage::nextId() const
{
    return -1;
}

void NewPieChartWizard_QiimeSourceColumnWizardPage::slotSourceColumnsRetrieved(
    const QStringList& columns)
{
    // Names arrive again after Back and Next, so the old ones must go first.
    ui_->columnComboBox->clear();
    ui_->columnComboBox->addItems(columns);
}

} // namespace Vorlan::Viewer
