#pragma once

#include <QString>

// Keys of the node data map. Shared constants, so millions of nodes do not each carry a
// copy of the same key text.
namespace Qel::Ontology::DataKey {

inline const QString COUNT = QStringLiteral("count");
inline const QString ACCUM_COUNT = QStringLiteral("accumCount");
inline const QString SCIENTIFIC_NAME = QStringLiteral("scientific name");
inline const QString PERCENTAGE = QStringLiteral("percentage");

} // namespace Qel::Ontology::DataKey
