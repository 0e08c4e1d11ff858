#pragma once

#include <QHash>
#include <QString>

#include <cstddef>
#include <vector>

namespace Qel::Ontology {

// Finds items by their `id` member. Open addressing over one flat array: a taxonomy's
// millions of ids then cost no allocation each, and dropping the index frees one block
// instead of one entry per item. A slot holds the item and a key of its id; a short ASCII
// id, as taxon ids are, is its key itself, so a probe for one touches neither the item
// nor its text. The index does not own the items.
template <class Item> class IdIndex {
public:
    int size() const { return size_; }

    // Makes room for `n` items, so that filling the index up to that size never rehashes.
    void reserve(int n)
    {
        const size_t slotCount = slotsFor(size_t(n > size_ ? n : size_));
        if (slotCount > slots_.size())
            rehash(slotCount);
    }

    Item* find(const QString& id) const
    {
        if (slots_.empty())
            return nullptr;
        const quint64 key = keyOf(id);
        for (size_t slot = slotOf(key); slots_[slot].item; slot = (slot + 1) & mask_) {
            if (matches(slots_[slot], key, id))
                return slots_[slot].item;
        }
        return nullptr;
    }

    // Starts fetching the memory that a look-up of `id` reads first.
    void prefetch(const QString& id) const
    {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[slotOf(keyOf(id))]);
    }

    // The item under `id`; `make()` gives it when there is none yet.
    template <class Make> Item* findOrAdd(const QString& id, Make make)
    {
        if (size_t(size_) >= limit_)
            rehash(slotsFor(size_t(size_) + 1));
        const quint64 key = keyOf(id);
        size_t slot = slotOf(key);
        for (; slots_[slot].item; slot = (slot + 1) & mask_) {
            if (matches(slots_[slot], key, id))
                return slots_[slot].item;
        }
        Item* item = make();
        slots_[slot] = { key, item };
        ++size_;
        return item;
    }

private:
    // A free slot has no item.
    struct Slot {
        quint64 key;
        Item* item;
    };

    // Keys with this bit are ids packed seven bits a character; the others are hashes.
    static constexpr quint64 PACKED = quint64(1) << 63;
    static constexpr int PACKED_LENGTH = 9;

    static bool matches(const Slot& slot, quint64 key, const QString& id)
    {
        return slot.key == key && ((key & PACKED) || slot.item->id == id);
    }

    // Up to nine characters from 1 to 127 pack without loss, and an id of fewer leaves
    // zeros where no character is: two ids share a packed key only when they are equal.
    quint64 keyOf(const QString& id) const
    {
        if (id.size() <= PACKED_LENGTH) {
            quint64 packed = 0;
            bool packs = true;
            for (const QChar c : id) {
                packs = packs && c.unicode() != 0 && c.unicode() < 0x80;
                packed = (packed << 7) | (c.unicode() & 0x7f);
            }
            if (packs)
                return PACKED | (packed << (7 * (PACKED_LENGTH - id.size())));
        }
        return (quint64(qHash(id, seed_)) << 31 ^ qHash(id, ~seed_)) & ~PACKED;
    }

    // Mixed with the process's seed, so that the low bits used for the slot depend on
    // every bit: ids that count up would otherwise fill runs of slots.
    size_t slotOf(quint64 key) const
    {
        quint64 h = key ^ seed_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ULL;
        h ^= h >> 33;
        return size_t(h) & mask_;
    }

    // A power of two that keeps the load at three quarters or below.
    static size_t slotsFor(size_t items)
    {
        size_t slotCount = 16;
        while (limitOf(slotCount) < items)
            slotCount *= 2;
        return slotCount;
    }

    static size_t limitOf(size_t slotCount) { return slotCount / 4 * 3; }

    void rehash(size_t slotCount)
    {
        std::vector<Slot> old(slotCount, Slot { 0, nullptr });
        old.swap(slots_);
        mask_ = slotCount - 1;
        limit_ = limitOf(slotCount);
        for (const Slot& taken : old) {
            if (!taken.item)
                continue;
            size_t slot = slotOf(taken.key);
            while (slots_[slot].item)
                slot = (slot + 1) & mask_;
            slots_[slot] = taken;
        }
    }

    const uint seed_ = uint(qGlobalQHashSeed());
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    // The number of items that makes the index grow before the next is added.
    size_t limit_ = 0;
    int size_ = 0;
};

} // namespace Qel::Ontology
