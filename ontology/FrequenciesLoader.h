#pragma once

#include <QtGlobal>

class QString;
class QTextStream;

namespace wz {

class Frequencies;

// Fills a frequency table from white-space separated words: each word once (one column)
// or word and count pairs (two columns). Line structure plays no part.
class FrequenciesLoader {
public:
    FrequenciesLoader(QTextStream& stream, Frequencies& frequencies);

    // Values above 1 give 2, all others 1.
    void setNumberColumns(int n);
    void load();

private:
    QString readWord();
    static qint64 countOf(const QString& word);

    int columns_ = 1;
    QTextStream* stream_;
    Frequencies* frequencies_;
};

} // namespace wz
