#pragma once

#include <QString>

namespace wz::edit {

// Names one property: its path is the key of its value in saved data, in snapshots and in
// every lookup; its name is the plain word the property sheet shows; its label is a display
// text that travels with it.
class PropertyInfo {
public:
    PropertyInfo() = default;
    PropertyInfo(const QString& path, const QString& name, const QString& label);

    QString path;
    QString name;
    QString label;
};

} // namespace wz::edit
