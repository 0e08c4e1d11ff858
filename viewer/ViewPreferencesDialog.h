#pragma once

#include <QDialog>

#include <memory>

namespace Vorlan::Viewer {

class Ui_ViewPreferencesDialog;

// Edits the level limit and the percentage cutoff of the chart shown.
class ViewPreferencesDialog : public QDialog {
    Q_OBJECT

public:
    struct Values {
        double percentageCutoff = 0.0;
        int maxLevels = 0;
    };

    explicit ViewPreferencesDialog(QWidget* parent);
    ~ViewPreferencesDialog() override;

    // Fills the form; values outside the spin boxes' ranges are clamped to them.
    void setValues(const Values& values);
    // Meaningful only after the dialog was accepted.
    Values getValues() const { return values_; }

public slots:
    void slotAccept();

private:
    std::unique_ptr<Ui_ViewPreferencesDialog> ui_;
    Values values_;
};

} // namespace Vorlan::Viewer
