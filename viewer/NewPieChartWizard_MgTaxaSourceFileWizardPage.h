/*
 * Plugs a page with its own form into the shared file picking: the base slot asks
 * fileNameLineEdit() for the row to fill, and nextId() ends the wizard after this page.
 */
#pragma once

#include "viewer/NewPieChartWizard_SourceFileWizardPage.h"

#include <memory>

namespace Vorlan::Viewer {

namespace Ui {
class NewPieChartWizard_MgTaxaSourceFileWizardPage;
}

// The MG-taxa table.
class NewPieChartWizard_MgTaxaSourceFileWizardPage : public NewPieChartWizard_SourceFileWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_MgTaxaSourceFileWizardPage(QWidget* parent);
    ~NewPieChartWizard_MgTaxaSourceFileWizardPage() override;

    int nextId() const override;

protected:
    QLineEdit* fileNameLineEdit() const override;

private:
    std::unique_ptr<Ui::NewPieChartWizard_MgTaxaSourceFileWizardPage> ui_;
};

} // namespace Vorlan::Viewer
