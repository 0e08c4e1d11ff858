#pragma once

#include <QMetaType>

namespace Qel::Ontology {

// Where a node stands in its file: its row and the row its children block starts at.
class Position {
public:
    Position() = default;
    Position(int nodeRow, int childrenRow);

    bool operator==(const Position& other) const;
    bool operator!=(const Position& other) const { return !(*this == other); }

    int nodeRow = 0;
    int childrenRow = 1;
};

} // namespace Qel::Ontology

Q_DECLARE_METATYPE(Qel::Ontology::Position)
