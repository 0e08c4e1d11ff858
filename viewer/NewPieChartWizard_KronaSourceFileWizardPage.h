/*
 * Supplies the base file page with a line edit through an override, so the shared dialog slot can
 * fill it.
 */
#pragma once

#include "viewer/NewPieChartWizard_SourceFileWizardPage.h"

#include <memory>

namespace Vorlan::Viewer {

namespace Ui {
class NewPieChartWizard_KronaSourceFileWizardPage;
}

// The Krona text file.
class NewPieChartWizard_KronaSourceFileWizardPage : public NewPieChartWizard_SourceFileWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_KronaSourceFileWizardPage(QWidget* parent);
    // The form type is incomplete here, so the destructor must be defined where it is complete.
    ~NewPieChartWizard_KronaSourceFileWizardPage() override;

    int nextId() const override;

protected:
    QLineEdit* fileNameLineEdit() const override;

private:
    std::unique_ptr<Ui::NewPieChartWizard_KronaSourceFileWizardPage> ui_;
};

} // namespace Vorlan::Viewer
