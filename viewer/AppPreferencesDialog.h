#pragma once

#include <QDialog>

#include <memory>

namespace Vorlan::Viewer {

class Ui_AppPreferencesDialog;

// Edits the data folder, the one preference the program stores between runs.
class AppPreferencesDialog : public QDialog {
    Q_OBJECT

public:
    struct Values {
        QString path;
    };

    explicit AppPreferencesDialog(QWidget* parent);
    ~AppPreferencesDialog() override;

    // Fills the form; the stored values change only when the user applies.
    void setValues(const Values& values);
    Values getValues() const { return values_; }

public slots:
    void slotAccept();

private slots:
    void on_selectPathButton_clicked();

private:
    std::unique_ptr<Ui_AppPreferencesDialog> ui_;
    Values values_;
};

} // namespace Vorlan::Viewer
