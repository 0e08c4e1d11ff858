/*
 * Puts the pages together under fixed ids and passes the QIIME column names from one page to
 * another. Pages set the order through nextId(): the QIIME file page leads to the column page,
 * while the taxon-id and MG-taxa pages end the wizard.
 */
#include "viewer/NewPiechartWizard.h"

#include "viewer/NewPieChartWizard_InputTypeWizardPage.h"
#include "viewer/NewPieChartWizard_KronaSourceFileWizardPage.h"
#include "viewer/NewPieChartWizard_MgTaxaSourceFileWizardPage.h"
#include "viewer/NewPieChartWizard_QiimeSourceColumnWizardPage.h"
#include "viewer/NewPieChartWizard_QiimeSourceFileWizardPage.h"
#include "viewer/NewPieChartWizard_TaxidsSourceFileWizardPage.h"

#include <QVariant>

namespace Vorlan::Viewer {

NewPiechartWizard::NewPiechartWizard(QWidget* parent)
    : QWizard(parent)
{
    // No start id is set, so QWizard begins at the lowest id, 0.
    setPage(InputTypePage, new NewPieChartWizard_InputTypeWizardPage(this));
    setPage(TaxidsSourceFilePage, new NewPieChartWizard_TaxidsSourceFileWizardPage(this));
    setPage(MgTaxaSourceFilePage, new NewPieChartWizard_MgTaxaSourceFileWizardPage(this));
    setPage(KronaSourceFilePage, new NewPieChartWizard_KronaSourceFileWizardPage(this));
    auto* qiimeFilePage = new NewPieChartWizard_QiimeSourceFileWizardPage(this);
    setPage(QiimeSourceFilePage, qiimeFilePage);
    auto* qiimeColumnPage = new NewPieChartWizard_QiimeSourceColumnWizardPage(this);
    setPage(QiimeSourceColumnPage, qiimeColumnPage);

    // The signal is emitted while the file page validates, before the column page is shown, so the
    // combo box is already filled by then.
    connect(qiimeFilePage,
        &NewPieChartWizard_QiimeSourceFileWizardPage::signalSourceColumnsRetrieved, qiimeColumnPage,
        &NewPieChartWizard_QiimeSourceColumnWizardPage::slotSourceColumnsRetrieved);
}

bool NewPiechartWizard::requiresNcbiTaxonomy() const
{
    return field(Field::inputTypeTaxids).toBool() || field(Field::inputTypeMgtaxa).toBool();
}

} // namespace Vorlan::Viewer
