/*
 * Keeps the current position and a stack of the positions above it, so stepping out needs no
 * search in the chart file.
 */
#include "viewer/Navigator.h"

#include "viewer/PieChartItem.h"

namespace Vorlan::Viewer {

Navigator::Position Navigator::getCurrentPosition() const
{
    return current_;
}

void Navigator::goToUpperLevel(int levels)
{
    // With history root, A and current B, one step gives A, and five steps stop at the root.
    for (int step = 0; step < levels && !history_.isEmpty(); ++step)
        current_ = history_.pop();
}

// The topmost ancestor goes in first, so the item's parent ends on top.
void Navigator::goToLevel(PieChartItem* item)
{
    // The default position stands for the file's root.
    if (!item) {
        history_.clear();
        current_ = Position();
        return;
    }
    const QList<Position> ancestors = item->getParentPositions();
    // Pushed on top of the existing history, because a chart entered earlier already has ancestors
    // there.
    for (auto ancestor = ancestors.crbegin(); ancestor != ancestors.crend(); ++ancestor)
        history_.push(*ancestor);
    current_ = item->getPosition();
}

void Navigator::goToRoot()
{
    goToLevel(nullptr);
}

bool Navigator::isAtRoot() const
{
    return history_.isEmpty();
}

} // namespace Vorlan::Viewer
