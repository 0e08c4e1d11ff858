#pragma once

#include <QRectF>

#include <vector>

class QGraphicsItem;

namespace wz::edit {

// Items sorted into a grid of squares by their scene bounding rectangles, so that a look-up
// around a point visits the few items near it instead of every item of the scene. The items
// keep the order they were given in; an item that covers many squares is kept aside and
// looked at every time. The grid holds what it was filled with: whoever fills it decides
// when that is out of date.
class ItemGrid {
public:
    // `items` in the order look-ups return them. An item whose bounds are not finite, as a
    // damaged item's may be, has no place and is left out.
    void fill(const std::vector<QGraphicsItem*>& items);
    void clear();
    // The items whose scene bounding rectangle, as it was at fill(), meets the rectangle, in
    // fill order.
    std::vector<QGraphicsItem*> itemsMeeting(const QRectF& rect) const;

private:
    struct Entry {
        QGraphicsItem* item;
        QRectF rect;
    };

    // The squares a rectangle covers, clamped to the grid: first and last column and row.
    struct Span {
        int left, top, right, bottom;
        int count() const { return (right - left + 1) * (bottom - top + 1); }
    };

    Span spanOf(const QRectF& rect) const;
    // Calls visit with the number of each square of the span.
    template <class Visit> void forEachSquare(const Span& span, Visit visit) const;

    std::vector<Entry> entries_;
    QRectF bounds_;
    int columns_ = 0;
    int rows_ = 0;
    double side_ = 1;
    // The indices of the entries that meet square s, ascending, are members_[starts_[s]] up
    // to members_[starts_[s + 1]].
    std::vector<int> starts_;
    std::vector<int> members_;
    std::vector<int> large_;
};

} // namespace wz::edit
