#pragma once

#include <QWizardPage>

#include <memory>

namespace Vorlan::Viewer {

namespace Ui {
class NewPieChartWizard_InputTypeWizardPage;
}

// First page: which of the four input kinds the chart is made from.
class NewPieChartWizard_InputTypeWizardPage : public QWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_InputTypeWizardPage(QWidget* parent);
    ~NewPieChartWizard_InputTypeWizardPage() override;

    int nextId() const override;

private:
    std::unique_ptr<Ui::NewPieChartWizard_InputTypeWizardPage> ui_;
};

} // namespace Vorlan::Viewer
