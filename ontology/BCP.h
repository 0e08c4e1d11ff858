#pragma once

#include <QString>
#include <QStringRef>
#include <QVector>

class QTextStream;

namespace wz::parser {

// Reads delimited records (separators of any length) from a text stream in chunks. The
// records are those the whole input would give if it were read at once, whatever
// the chunk size: the last terminator is only cut once the end of the input is known.
class BCP {
public:
    explicit BCP(QTextStream& stream);
    ~BCP();
    BCP(const BCP&) = delete;
    BCP& operator=(const BCP&) = delete;

    // Characters read from the stream at a time; 0 or less gives the default of 30.
    void setBufferSize(int size);

    bool next();
    QString get(int index) const;
    const QString& getLine() const;

    QString recordSeparator;
    QString fieldSeparator;
    QString lastTerminator;

private:
    static constexpr int defaultChunkSize = 30;

    int findSeparatorBeforeEnd();
    bool readChunk();
    bool isBeyondTerminatorCuts(int recordEnd);
    void startEndOfInput();
    bool nextAtEndOfInput();
    void takeRecord(int length, int skip);
    void splitFieldsUpTo(int index) const;
    void compactBuffer();

    QTextStream* stream_;
    // Views into line_, split on demand, so that only the fields asked for are copied.
    mutable QVector<QStringRef> fields_;
    // Where the next field of line_ starts; -1 once the last one is split off.
    mutable int fieldFrom_ = -1;
    QString buffer_;
    QString line_;
    int chunkSize_ = defaultChunkSize;
    // Offsets into buffer_: the first character not yet consumed, where the next
    // separator search starts, and where the text ends once the input is exhausted.
    int start_ = 0;
    int searchFrom_ = 0;
    int end_ = 0;
    // A position where the text breaks the last terminator's period: the terminator cuts
    // at the input's end can never reach below it.
    int periodBreak_ = -1;
    int periodScannedTo_ = 0;
    int records_ = 0;
    bool inputExhausted_ = false;
};

} // namespace wz::parser
