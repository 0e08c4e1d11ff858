/*
 * Fills a dialog from its generated form; clicking its button accepts and closes it.
 */
#include "app/AboutDialog.h"

#include "ui_AboutDialog.h"

namespace Vorlan::App {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui_AboutDialog>())
{
    ui_->setupUi(this);
    connect(ui_->pushButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because unique_ptr needs the complete form class to delete it.
AboutDialog::~AboutDialog() = default;

} // namespace Vorlan::App
