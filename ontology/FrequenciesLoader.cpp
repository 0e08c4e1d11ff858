#include "ontology/FrequenciesLoader.h"

#include "ontology/Frequencies.h"

#include <QTextStream>

namespace wz {

FrequenciesLoader::FrequenciesLoader(QTextStream& stream, Frequencies& frequencies)
    : stream_(&stream)
    , frequencies_(&frequencies)
{
}

void FrequenciesLoader::setNumberColumns(int n)
{
    columns_ = n > 1 ? 2 : 1;
}

// Each pair is read as two words, so a count that is not a number reads as 0 without
// shifting the pairs after it.
void FrequenciesLoader::load()
{
    for (QString word = readWord(); !word.isEmpty(); word = readWord()) {
        if (columns_ == 1)
            frequencies_->add(word);
        else
            frequencies_->add(word, countOf(readWord()));
    }
}

// Empty at the end of the stream, also when only white space is left.
QString FrequenciesLoader::readWord()
{
    QString word;
    *stream_ >> word;
    return word;
}

qint64 FrequenciesLoader::countOf(const QString& word)
{
    bool isNumber = false;
    const qint64 count = word.toLongLong(&isNumber);
    return isNumber && count > 0 ? count : 0;
}

} // namespace wz
