#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

namespace wz::edit {

class Ui_ColorEditWidget;

// A colour swatch with a button that opens the colour dialog. Every setColor reports
// editingFinished(), so a user sets the first colour before connecting to it.
class ColorEditWidget : public QWidget {
    Q_OBJECT
    // The shown colour, which the property sheet reads to see whether the user changed it.
    Q_PROPERTY(QColor color READ getColor WRITE setColor USER true)

public:
    explicit ColorEditWidget(QWidget* parent = nullptr);
    ~ColorEditWidget() override;

    QColor getColor() const;
    // Shows the colour opaque: the swatch has no alpha.
    void setColor(const QColor& color);

signals:
    void editingFinished();

private slots:
    void on_editButton_clicked();

private:
    QColor color_;
    std::unique_ptr<Ui_ColorEditWidget> ui_;
};

} // namespace wz::edit
