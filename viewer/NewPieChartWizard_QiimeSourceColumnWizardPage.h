#pragma once

#include <QWizardPage>

#include <memory>

namespace Vorlan::Viewer {

namespace Ui {
class NewPieChartWizard_QiimeSourceColumnWizardPage;
}

// Last page for a QIIME table: which sample column gives the counts.
class NewPieChartWizard_QiimeSourceColumnWizardPage : public QWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_QiimeSourceColumnWizardPage(QWidget* parent);
    ~NewPieChartWizard_QiimeSourceColumnWizardPage() override;

    int nextId() const override;

public slots:
    void slotSourceColumnsRetrieved(const QStringList& columns);

private:
    std::unique_ptr<Ui::NewPieChartWizard_QiimeSourceColumnWizardPage> ui_;
};

} // namespace Vorlan::Viewer
