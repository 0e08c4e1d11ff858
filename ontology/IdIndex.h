#pragma once

#include <QHash>
#include <QString>

#include <cstddef>
#include <vector>

namespace Qel::Ontology {

// Finds items by their `id` member. Open addressing over two flat arrays: a taxonomy's
// millions of ids then cost no allocation each, a probe touches only the array of hashes
// until a hash matches, and dropping the index frees two blocks instead of one entry per
// item. The index does not own the items.
template <class Item> class IdIndex {
public:
    int size() const { return size_; }

    // Makes room for `n` items, so that filling the index up to that size never rehashes.
    void reserve(int n)
    {
        const size_t slotCount = slotsFor(size_t(n > size_ ? n : size_));
        if (slotCount > hashes_.size())
            rehash(slotCount);
    }

    Item* find(const QString& id) const
    {
        if (hashes_.empty())
            return nullptr;
        const uint hash = hashOf(id);
        for (size_t slot = hash & mask_; hashes_[slot] != EMPTY; slot = (slot + 1) & mask_) {
            if (hashes_[slot] == hash && items_[slot]->id == id)
                return items_[slot];
        }
        return nullptr;
    }

    // The item under `id`; `make()` gives it when there is none yet.
    template <class Make> Item* findOrAdd(const QString& id, Make make)
    {
        if (size_t(size_) >= limit_)
            rehash(slotsFor(size_t(size_) + 1));
        const uint hash = hashOf(id);
        size_t slot = hash & mask_;
        for (; hashes_[slot] != EMPTY; slot = (slot + 1) & mask_) {
            if (hashes_[slot] == hash && items_[slot]->id == id)
                return items_[slot];
        }
        Item* item = make();
        items_[slot] = item;
        hashes_[slot] = hash;
        ++size_;
        return item;
    }

private:
    // The hash of a free slot; no id hashes to it.
    static constexpr uint EMPTY = 0;

    // A power of two that keeps the load at three quarters or below.
    static size_t slotsFor(size_t items)
    {
        size_t slotCount = 16;
        while (limitOf(slotCount) < items)
            slotCount *= 2;
        return slotCount;
    }

    static size_t limitOf(size_t slotCount) { return slotCount / 4 * 3; }

    // Qt's string hash with the process's seed, mixed so that the low bits used for the
    // slot depend on every bit: ids that count up would otherwise fill runs of slots.
    uint hashOf(const QString& id) const
    {
        uint h = qHash(id, seed_);
        h ^= h >> 16;
        h *= 0x85ebca6bU;
        h ^= h >> 13;
        h *= 0xc2b2ae35U;
        h ^= h >> 16;
        return h == EMPTY ? EMPTY + 1 : h;
    }

    void rehash(size_t slotCount)
    {
        std::vector<Item*> items(slotCount, nullptr);
        std::vector<uint> hashes(slotCount, EMPTY);
        const size_t mask = slotCount - 1;
        for (size_t old = 0; old < hashes_.size(); ++old) {
            if (hashes_[old] == EMPTY)
                continue;
            size_t slot = hashes_[old] & mask;
            while (hashes[slot] != EMPTY)
                slot = (slot + 1) & mask;
            items[slot] = items_[old];
            hashes[slot] = hashes_[old];
        }
        items_.swap(items);
        hashes_.swap(hashes);
        mask_ = mask;
        limit_ = limitOf(slotCount);
    }

    const uint seed_ = uint(qGlobalQHashSeed());
    std::vector<Item*> items_;
    std::vector<uint> hashes_;
    size_t mask_ = 0;
    // The number of items that makes the index grow before the next is added.
    size_t limit_ = 0;
    int size_ = 0;
};

} // namespace Qel::Ontology
