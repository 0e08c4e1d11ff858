#include "graphics/OutlineBudget.h"

#include "graphics/KeptOutline.h"

namespace wz::graphics {

OutlineBudget::OutlineBudget(std::size_t limit)
    : limit_(limit)
{
}

// Never destroyed: items released during the program's exit still leave it.
OutlineBudget& OutlineBudget::shared()
{
    static auto* budget = new OutlineBudget;
    return *budget;
}

std::size_t OutlineBudget::getLimit() const
{
    return limit_;
}

void OutlineBudget::setLimit(std::size_t limit)
{
    limit_ = limit;
    dropBeyondLimit();
}

std::size_t OutlineBudget::getUsed() const
{
    return used_;
}

std::size_t OutlineBudget::getKeptCount() const
{
    return recent_.size();
}

OutlineBudget::Order::iterator OutlineBudget::admit(KeptOutline& outline)
{
    recent_.push_front(&outline);
    used_ += outline.getCost();
    dropBeyondLimit();
    return recent_.begin();
}

void OutlineBudget::touch(Order::iterator place)
{
    recent_.splice(recent_.begin(), recent_, place);
}

void OutlineBudget::release(Order::iterator place)
{
    used_ -= (*place)->getCost();
    recent_.erase(place);
}

void OutlineBudget::dropBeyondLimit()
{
    while (used_ > limit_ && recent_.size() > 1)
        recent_.back()->drop();
}

} // namespace wz::graphics
