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
    explicit DrawableText(const QString& text);

    QFont getFont() const;
    void setFont(const QFont& font);
    QString getText() const;
    void setText(const QString& text);
    QPen getPen() const;
    void setPen(const QPen& pen);
    QBrush getBrush() const;
    void setBrush(const QBrush& brush);

    bool operator==(const DrawableText& other) const;
    bool operator!=(const DrawableText& other) const;

private:
    QFont font_;
    QString text_;
    QPen pen_ { Qt::NoPen };
    QBrush brush_ { Qt::black };
};

} // namespace wz::graphics
