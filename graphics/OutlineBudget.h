#pragma once

#include <cstddef>
#include <list>

namespace wz::graphics {

class KeptOutline;

// The memory that kept glyph outlines may take together. Past the limit the least recently
// used outlines are dropped, to be rebuilt when next needed; the most recently used one stays
// whatever its size, so that a single huge text is not rebuilt on every query.
class OutlineBudget {
public:
    // About 45,000 painted labels of a word or two, or 600 painted texts of 1 KB.
    static constexpr std::size_t defaultLimit = std::size_t(1) << 30;

    explicit OutlineBudget(std::size_t limit = defaultLimit);
    OutlineBudget(const OutlineBudget&) = delete;
    OutlineBudget& operator=(const OutlineBudget&) = delete;

    // The one budget of all text items, whichever scene they are in.
    static OutlineBudget& shared();

    std::size_t getLimit() const;
    // Drops outlines at once when they no longer fit.
    void setLimit(std::size_t limit);
    // The estimated bytes of the kept outlines.
    std::size_t getUsed() const;
    std::size_t getKeptCount() const;

private:
    friend class KeptOutline;
    using Order = std::list<KeptOutline*>;

    Order::iterator admit(KeptOutline& outline);
    void touch(Order::iterator place);
    void release(Order::iterator place);
    void dropBeyondLimit();

    Order recent_; // the most recently used first
    std::size_t limit_;
    std::size_t used_ = 0;
};

} // namespace wz::graphics
