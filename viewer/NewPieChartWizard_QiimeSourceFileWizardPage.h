#pragma once

#include "viewer/NewPieChartWizard_SourceFileWizardPage.h"

#include <memory>

namespace Vorlan::Viewer {

namespace Ui {
class NewPieChartWizard_QiimeSourceFileWizardPage;
}

// The QIIME table; its header line gives the sample columns for the next page.
class NewPieChartWizard_QiimeSourceFileWizardPage : public NewPieChartWizard_SourceFileWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_QiimeSourceFileWizardPage(QWidget* parent);
    ~NewPieChartWizard_QiimeSourceFileWizardPage() override;

    int nextId() const override;

    // Reads the header of the file named on the page; stays on the page when the file does
    // not open or names no sample column.
    bool validatePage() override;

signals:
    void signalSourceColumnsRetrieved(const QStringList& columns);

protected:
    QLineEdit* fileNameLineEdit() const override;

private:
    std::unique_ptr<Ui::NewPieChartWizard_QiimeSourceFileWizardPage> ui_;
};

} // namespace Vorlan::Viewer
