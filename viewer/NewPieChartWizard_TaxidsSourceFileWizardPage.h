#pragma once

#include "viewer/NewPieChartWizard_SourceFileWizardPage.h"

#include <memory>

namespace Vorlan::Viewer {

namespace Ui {
class NewPieChartWizard_TaxidsSourceFileWizardPage;
}

// The file of NCBI taxon ids and whether it holds ids alone or id and count pairs.
class NewPieChartWizard_TaxidsSourceFileWizardPage : public NewPieChartWizard_SourceFileWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_TaxidsSourceFileWizardPage(QWidget* parent);
    ~NewPieChartWizard_TaxidsSourceFileWizardPage() override;

    int nextId() const override;

protected:
    QLineEdit* fileNameLineEdit() const override;

private:
    std::unique_ptr<Ui::NewPieChartWizard_TaxidsSourceFileWizardPage> ui_;
};

} // namespace Vorlan::Viewer
