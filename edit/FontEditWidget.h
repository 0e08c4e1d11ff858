#pragma once

#include <QFont>
#include <QWidget>

#include <memory>

namespace wz::edit {

class Ui_FontEditWidget;

// A font combo box with a button that opens the font dialog. The edited font is the combo
// box's current font. Every setFont reports editingFinished(), and a font that differs from
// the shown one reports it once more through the combo box.
class FontEditWidget : public QWidget {
    Q_OBJECT
    // The edited font, which the property sheet reads to see whether the user changed it.
    Q_PROPERTY(QFont editedFont READ getFont WRITE setFont USER true)

public:
    explicit FontEditWidget(QWidget* parent = nullptr);
    ~FontEditWidget() override;

    QFont getFont() const;
    // The edited font; this hides QWidget::setFont, the widget's own display font.
    void setFont(const QFont& font);

signals:
    void editingFinished();

private slots:
    void on_editButton_clicked();

private:
    std::unique_ptr<Ui_FontEditWidget> ui_;
};

} // namespace wz::edit
