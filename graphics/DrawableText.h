#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QString>

namespace wz::graphics {

// A label: font, text, outline pen of the letters and their fill brush.
class DrawableText {
public:
    DrawableText();
    explicit DrawableText(QString const& text);

    QFont getFont() const;
    void setFont(QFont const& font);
    QString getText() const;
    void setText(QString const& text);
    QPen getPen() const;
    void setPen(QPen const& pen);
    QBrush getBrush() const;
    void setBrush(QBrush const& brush);

    bool operator==(DrawableText const& other) const;
    bool operator!=(DrawableText const& other) const;

private:
    QFont font_;
    QString text_;
    QPen pen_ { Qt::NoPen };
    QBrush brush_ { Qt::black };
};

} // namespace wz::graphics
