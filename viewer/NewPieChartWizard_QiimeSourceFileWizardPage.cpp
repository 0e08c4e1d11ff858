#include "viewer/NewPieChartWizard_QiimeSourceFileWizardPage.h"

#include "viewer/NewPiechartWizard.h"

#include "ontology/InputFile.h"
#include "ontology/SourceQiimeText.h"

#include "ui_NewPieChartWizard_QiimeSourceFileWizardPage.h"

#include <QTextStream>

namespace Vorlan::Viewer {

NewPieChartWizard_QiimeSourceFileWizardPage::NewPieChartWizard_QiimeSourceFileWizardPage(
    QWidget* parent)
    : NewPieChartWizard_SourceFileWizardPage(parent)
    , ui_(std::make_unique<Ui::NewPieChartWizard_QiimeSourceFileWizardPage>())
{
    ui_->setupUi(this);
    registerField(NewPiechartWizard::Field::qiimeSourceFilename, ui_->fileNameLineEdit);
}

NewPieChartWizard_QiimeSourceFileWizardPage::~NewPieChartWizard_QiimeSourceFileWizardPage()
    = default;

int NewPieChartWizard_QiimeSourceFileWizardPage::nextId() const
{
    return NewPiechartWizard::QiimeSourceColumnPage;
}

bool NewPieChartWizard_QiimeSourceFileWizardPage::validatePage()
{
    // Read as the source reads it, so that the header's line end is never part of the last
    // column name; a file that does not open reads as empty and gives no columns.
    Qel::Ontology::InputFile file(ui_->fileNameLineEdit->text());
    QTextStream& stream = file.stream();
    stream.setCodec("UTF-8");
    QStringList columns = Qel::Ontology::SourceQiimeText::readHeader(stream).split(
        QLatin1Char('\t'), Qt::KeepEmptyParts);
    if (columns.size() <= 1)
        return false;
    columns.removeFirst();
    emit signalSourceColumnsRetrieved(columns);
    return true;
}

QLineEdit* NewPieChartWizard_QiimeSourceFileWizardPage::fileNameLineEdit() const
{
    return ui_->fileNameLineEdit;
}

} // namespace Vorlan::Viewer
