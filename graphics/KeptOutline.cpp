#include "graphics/KeptOutline.h"

#include <utility>

namespace wz::graphics {

namespace {

// A painter draws a path through a converted copy that stays attached to it: two coordinates
// and a type for each element, after a fixed buffer of 256 coordinates and 256 types.
constexpr std::size_t painterCopyPerElement = 2 * sizeof(qreal) + sizeof(QPainterPath::ElementType);
constexpr std::size_t painterCopyBuffer = 256 * (sizeof(qreal) + sizeof(QPainterPath::ElementType));

std::size_t paintedCost(const QPainterPath& path)
{
    return std::size_t(path.capacity()) * sizeof(QPainterPath::Element)
        + std::size_t(path.elementCount()) * painterCopyPerElement + painterCopyBuffer;
}

} // namespace

KeptOutline::KeptOutline(Build build, OutlineBudget& budget)
    : build_(std::move(build))
    , budget_(budget)
{
}

KeptOutline::~KeptOutline()
{
    drop();
}

QPainterPath KeptOutline::get()
{
    if (kept_)
        budget_.touch(place_);
    else
        keep();
    return path_;
}

QRectF KeptOutline::getBounds()
{
    if (!boundsKnown_)
        keep();
    return bounds_;
}

void KeptOutline::forget()
{
    drop();
    boundsKnown_ = false;
}

bool KeptOutline::isKept() const
{
    return kept_;
}

std::size_t KeptOutline::getCost() const
{
    return cost_;
}

// Admitted last: making room may drop other outlines but never this one.
void KeptOutline::keep()
{
    path_ = build_();
    cost_ = paintedCost(path_);
    kept_ = true;
    bounds_ = path_.boundingRect();
    boundsKnown_ = true;
    place_ = budget_.admit(*this);
}

void KeptOutline::drop()
{
    if (!kept_)
        return;
    budget_.release(place_);
    path_ = QPainterPath();
    cost_ = 0;
    kept_ = false;
}

} // namespace wz::graphics
