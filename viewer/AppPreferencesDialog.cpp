/*
 * Copies the data folder between a line edit and the stored values: setValues writes only to the
 * form, and slotAccept alone moves the text into what getValues returns.
 */
#include "viewer/AppPreferencesDialog.h"

#include "app/Settings.h"
#include "ui_AppPreferencesDialog.h"

#include <QDir>
#include <QFileDialog>

namespace Vorlan::Viewer {

AppPreferencesDialog::AppPreferencesDialog(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui_AppPreferencesDialog>())
{
    ui_->setupUi(this);
    // An empty path stands for this folder, so the user sees where the files go.
    ui_->pathLineEdit->setPlaceholderText(
        QDir::toNativeSeparators(App::Settings::getDefaultPath()));
    connect(ui_->okButton, &QPushButton::clicked, this, &AppPreferencesDialog::slotAccept);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

AppPreferencesDialog::~AppPreferencesDialog() = default;

void AppPreferencesDialog::setValues(const Values& values)
{
    ui_->pathLineEdit->setText(values.path);
}

void AppPreferencesDialog::slotAccept()
{
    // Stored before accept(), whose signals may lead a listener to call getValues at once.
    values_.path = ui_->pathLineEdit->text();
    accept();
}

void AppPreferencesDialog::on_selectPathButton_clicked()
{
    const QString path = QFileDialog::getExistingDirectory(
        this, tr("Select Path"), ui_->pathLineEdit->text(), QFileDialog::ShowDirsOnly);
    // A cancelled folder dialog returns an empty string, which must not wipe the path already
    // entered.
    if (!path.isEmpty())
        ui_->pathLineEdit->setText(path);
}

} // namespace Vorlan::Viewer
