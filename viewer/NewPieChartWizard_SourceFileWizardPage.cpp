/*
 * Fills a page's file row from an open-file dialog, whichever derived page owns the row.
 */
#include "viewer/NewPieChartWizard_SourceFileWizardPage.h"

#include <QFileDialog>
#include <QLineEdit>

namespace Vorlan::Viewer {

NewPieChartWizard_SourceFileWizardPage::NewPieChartWizard_SourceFileWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
}

void NewPieChartWizard_SourceFileWizardPage::on_selectFileNameButton_clicked()
{
    const QString fileName = QFileDialog::getOpenFileName(this);
    // A cancelled dialog gives an empty name; the path already entered then stays.
    if (!fileName.isEmpty())
        fileNameLineEdit()->setText(fileName);
}

} // namespace Vorlan::Viewer
