/*
 * Tallies words in a hash, with a running total kept beside it.
 */
#include "ontology/Frequencies.h"

#include "graphics/SaturatedAdd.h"

namespace wz {

Frequencies::Frequencies() = default;

void Frequencies::add(const QString& word)
{
    add(word, 1);
}

void Frequencies::add(const QString& word, qint64 n)
{
    const qint64 added = n > 0 ? n : 0;
    // Inserts the word even when nothing is added: add(w, -5) on a new word leaves a key with
    // count 0.
    qint64& count = counts_[word];
    count = saturatedAdd(count, added);
    total_ = saturatedAdd(total_, added);
}

qint64 Frequencies::get(const QString& word) const
{
    return counts_.value(word, 0);
}

qint64 Frequencies::getTotal() const
{
    return total_;
}

QList<QString> Frequencies::keys() const
{
    return counts_.keys();
}

} // namespace wz
