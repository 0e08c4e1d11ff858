#pragma once

#include <QString>
#include <QVariant>

namespace Qel::Ontology {

// The text in a variant that holds one, read in place instead of copied out.
inline const QString& heldText(const QVariant& value)
{
    return *static_cast<const QString*>(value.constData());
}

} // namespace Qel::Ontology
