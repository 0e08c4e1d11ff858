#include "editor/ItemGrid.h"

#include "graphics/Geometry.h"

#include <QGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace wz::edit {

namespace {

// About this many items share a square on average.
constexpr double itemsPerSquare = 16;
constexpr int largestSide = 2048;
// An item that covers more squares than this is looked at on every look-up instead.
constexpr int largeItemSquares = 64;

bool isFinite(const QRectF& rect)
{
    return std::isfinite(rect.left()) && std::isfinite(rect.top()) && std::isfinite(rect.right())
        && std::isfinite(rect.bottom());
}

// Clamped before the conversion: a damaged item's quotient may lie far beyond int. NaN,
// which no comparison passes, gives the first square.
int clamped(double value, int count)
{
    const double square = std::floor(value);
    if (!(square > 0))
        return 0;
    return int(std::min(square, double(count - 1)));
}

// How many squares of the side cover the length: at least one, at most largestSide.
int squaresAlong(double length, double side)
{
    const double squares = std::ceil(length / side);
    if (!(squares > 1))
        return 1;
    return int(std::min(squares, double(largestSide)));
}

// The side of squares that share the bounds' area. Bounds whose area overflows get the
// largest side a double holds, so that a quotient by it stays a number.
double sideFor(const QRectF& bounds, double squares)
{
    const double area = bounds.width() * bounds.height();
    if (!std::isfinite(area))
        return std::numeric_limits<double>::max();
    return std::max(std::sqrt(std::max(area, 1e-9) / squares), 1e-6);
}

} // namespace

void ItemGrid::fill(const std::vector<QGraphicsItem*>& items)
{
    clear();
    entries_.reserve(items.size());
    for (QGraphicsItem* item : items) {
        const QRectF rect = item->sceneBoundingRect();
        if (!isFinite(rect))
            continue;
        entries_.push_back({ item, rect });
        bounds_ = entries_.size() == 1 ? rect : bounds_.united(rect);
    }
    if (entries_.empty())
        return;
    const double squares = std::max(1.0, double(entries_.size()) / itemsPerSquare);
    side_ = sideFor(bounds_, squares);
    columns_ = squaresAlong(bounds_.width(), side_);
    rows_ = squaresAlong(bounds_.height(), side_);
    // Counted first, then filled into one array: one allocation instead of one per square.
    std::vector<Span> spans;
    spans.reserve(entries_.size());
    starts_.assign(std::size_t(columns_) * std::size_t(rows_) + 1, 0);
    for (int index = 0; index < int(entries_.size()); ++index) {
        spans.push_back(spanOf(entries_[std::size_t(index)].rect));
        if (spans.back().count() > largeItemSquares)
            large_.push_back(index);
        else
            forEachSquare(spans.back(), [this](std::size_t square) { ++starts_[square + 1]; });
    }
    std::partial_sum(starts_.begin(), starts_.end(), starts_.begin());
    members_.resize(std::size_t(starts_.back()));
    std::vector<int> filled(starts_.begin(), starts_.end() - 1);
    for (int index = 0; index < int(entries_.size()); ++index) {
        if (spans[std::size_t(index)].count() <= largeItemSquares) {
            forEachSquare(spans[std::size_t(index)], [this, &filled, index](std::size_t square) {
                members_[std::size_t(filled[square]++)] = index;
            });
        }
    }
}

void ItemGrid::clear()
{
    // side_ keeps its old value, which nothing reads before the next fill() that has items.
    entries_.clear();
    starts_.clear();
    members_.clear();
    large_.clear();
    bounds_ = QRectF();
    columns_ = rows_ = 0;
}

std::vector<QGraphicsItem*> ItemGrid::itemsMeeting(const QRectF& rect) const
{
    if (entries_.empty() || !graphics::meets(rect, bounds_))
        return {};
    std::vector<int> found = large_;
    forEachSquare(spanOf(rect), [this, &found](std::size_t square) {
        found.insert(found.end(), members_.begin() + starts_[square],
            members_.begin() + starts_[square + 1]);
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<QGraphicsItem*> items;
    for (const int index : found) {
        const Entry& entry = entries_[std::size_t(index)];
        if (graphics::meets(entry.rect, rect))
            items.push_back(entry.item);
    }
    return items;
}

template <class Visit> void ItemGrid::forEachSquare(const Span& span, Visit visit) const
{
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column)
            visit(std::size_t(row) * std::size_t(columns_) + std::size_t(column));
    }
}

ItemGrid::Span ItemGrid::spanOf(const QRectF& rect) const
{
    return { clamped((rect.left() - bounds_.left()) / side_, columns_),
        clamped((rect.top() - bounds_.top()) / side_, rows_),
        clamped((rect.right() - bounds_.left()) / side_, columns_),
        clamped((rect.bottom() - bounds_.top()) / side_, rows_) };
}

} // namespace wz::edit
