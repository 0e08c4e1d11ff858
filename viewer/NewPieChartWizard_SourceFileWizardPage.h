#pragma once

#include <QWizardPage>

class QLineEdit;

namespace Vorlan::Viewer {

// A wizard page whose form holds a file row: the line edit `fileNameLineEdit` and the button
// `selectFileNameButton`, which the form connects by name to the slot below.
class NewPieChartWizard_SourceFileWizardPage : public QWizardPage {
    Q_OBJECT
public:
    explicit NewPieChartWizard_SourceFileWizardPage(QWidget* parent);

public slots:
    void on_selectFileNameButton_clicked();

protected:
    virtual QLineEdit* fileNameLineEdit() const = 0;
};

} // namespace Vorlan::Viewer
