#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace wz {

// Occurrence counts of words with their running total. Counts saturate at the largest
// 64-bit value instead of wrapping.
class Frequencies {
public:
    Frequencies();

    void add(const QString& word);
    // A negative n counts as 0.
    void add(const QString& word, qint64 n);
    qint64 get(const QString& word) const;
    qint64 getTotal() const;
    QList<QString> keys() const;

private:
    QHash<QString, qint64> counts_;
    qint64 total_ = 0;
};

} // namespace wz
