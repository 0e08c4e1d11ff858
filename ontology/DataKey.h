#pragma once

#include <QString>
#include <QVector>

// Keys of the node data map. Shared constants, so millions of nodes do not each carry a
// copy of the same key text.
namespace Qel::Ontology::DataKey {

inline const QString COUNT = QStringLiteral("count");
inline const QString ACCUM_COUNT = QStringLiteral("accumCount");
inline const QString SCIENTIFIC_NAME = QStringLiteral("scientific name");
inline const QString PERCENTAGE = QStringLiteral("percentage");

} // namespace Qel::Ontology::DataKey

namespace Qel::Ontology::DataKey {

// The shared constant for a known key, else the key itself.
inline QString intern(const QString& key)
{
    for (const QString* known : { &COUNT, &ACCUM_COUNT, &SCIENTIFIC_NAME, &PERCENTAGE }) {
        if (key == *known)
            return *known;
    }
    return key;
}

} // namespace Qel::Ontology::DataKey

namespace Qel::Ontology::DataKey {

// Most nodes count below this: the texts of such counts are shared like the keys.
constexpr int SHARED_COUNTS = 1024;

// The shared decimal text of a count from 0 to SHARED_COUNTS - 1.
inline const QString& countText(int value)
{
    static const QVector<QString> texts = [] {
        QVector<QString> result;
        result.reserve(SHARED_COUNTS);
        for (int i = 0; i < SHARED_COUNTS; ++i)
            result << QString::number(i);
        return result;
    }();
    return texts.at(value);
}

// Whether `text` is the decimal text QString::number gives for a non-negative number.
inline bool isPlainDecimal(const QString& text)
{
    if (text.isEmpty() || (text.size() > 1 && text.at(0) == QLatin1Char('0')))
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The shared text of a small count, else the text itself.
inline QString sharedCount(const QString& text)
{
    if (text.size() > 4 || !isPlainDecimal(text))
        return text;
    const int value = text.toInt();
    return value < SHARED_COUNTS ? countText(value) : text;
}

} // namespace Qel::Ontology::DataKey
