/*
 * Equality needs both rows to match; Reader compares with the default 0 and 1 to recognise a
 * whole-file read.
 */
#include "ontology/Position.h"

namespace Qel::Ontology {

Position::Position(int nodeRow, int childrenRow)
    : nodeRow(nodeRow)
    , childrenRow(childrenRow)
{
}

bool Position::operator==(const Position& other) const
{
    return nodeRow == other.nodeRow && childrenRow == other.childrenRow;
}

} // namespace Qel::Ontology
