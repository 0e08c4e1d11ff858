#pragma once

#include <QDialog>

#include <memory>

namespace Vorlan::App {

class Ui_AboutDialog;

// The About box both main windows show from their Help menu.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

private:
    std::unique_ptr<Ui_AboutDialog> ui_;
};

} // namespace Vorlan::App
