#include "ontology/BCP.h"

#include <QTextStream>

#include <algorithm>

namespace wz::parser {

namespace {

constexpr int compactThreshold = 1 << 16;

// Position of the first whole `pattern` in `text` at or after `from`, or -1; an empty
// pattern is never found. A plain scan for the pattern's last character: QString::indexOf
// costs more to set up than the short texts of a record take to search.
int find(const QString& text, const QString& pattern, int from)
{
    const int length = pattern.size();
    if (length == 0 || from > text.size() - length)
        return -1;
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* const head = pattern.constData();
    const QChar last = head[length - 1];
    for (const QChar* at = begin + from + length - 1; at < end; ++at) {
        at = std::find(at, end, last);
        if (at == end)
            break;
        if (std::equal(head, head + length - 1, at - (length - 1)))
            return int(at - (length - 1) - begin);
    }
    return -1;
}

} // namespace

BCP::BCP(QTextStream& stream)
    : stream_(&stream)
{
}

BCP::~BCP() = default;

void BCP::setBufferSize(int size)
{
    chunkSize_ = size > 0 ? size : defaultChunkSize;
}

bool BCP::next()
{
    // Keeps the views' storage from record to record.
    fields_.resize(0);
    fieldFrom_ = -1;
    if (!inputExhausted_) {
        const int separator = findSeparatorBeforeEnd();
        if (separator >= 0) {
            takeRecord(separator - start_, recordSeparator.size());
            return true;
        }
        startEndOfInput();
    }
    return nextAtEndOfInput();
}

QString BCP::get(int index) const
{
    if (index < 0)
        return QString();
    splitFieldsUpTo(index);
    return index < fields_.size() ? fields_.at(index).toString() : QString();
}

const QString& BCP::getLine() const
{
    return line_;
}

// Chunks are read only while the buffer holds no usable separator, and only the new tail
// is searched, so every character is looked at a bounded number of times.
int BCP::findSeparatorBeforeEnd()
{
    const int separatorLength = recordSeparator.size();
    for (;;) {
        const int found = find(buffer_, recordSeparator, searchFrom_);
        if (found >= 0 && isBeyondTerminatorCuts(found + separatorLength))
            return found;
        searchFrom_ = found >= 0 ? found : std::max(start_, buffer_.size() - separatorLength + 1);
        if (!readChunk())
            return -1;
    }
}

bool BCP::readChunk()
{
    if (stream_->atEnd())
        return false;
    const QString chunk = stream_->read(chunkSize_);
    if (chunk.isEmpty())
        return false;
    buffer_ += chunk;
    return true;
}

// Once the input is exhausted, each record taken cuts one last terminator from the end of
// the remaining text while that text ends with one. Those cuts remove whole repetitions
// of the terminator from the input's end, so they cannot reach below a character that
// differs from the one a terminator length before it. A record is taken before the end is
// known only when such a break follows it.
bool BCP::isBeyondTerminatorCuts(int recordEnd)
{
    const int period = lastTerminator.size();
    if (period == 0)
        return true;
    const int firstUseful = recordEnd + period - 1;
    if (periodBreak_ >= firstUseful)
        return true;
    for (int i = std::max(periodScannedTo_, firstUseful); i < buffer_.size(); ++i) {
        if (buffer_.at(i) != buffer_.at(i - period)) {
            periodBreak_ = i;
            periodScannedTo_ = i + 1;
            return true;
        }
    }
    periodScannedTo_ = std::max(periodScannedTo_, buffer_.size());
    return false;
}

// The records taken so far would each have cut one terminator had the whole input been
// known, as far as the input ends with that many repetitions of it.
void BCP::startEndOfInput()
{
    inputExhausted_ = true;
    end_ = buffer_.size();
    const int period = lastTerminator.size();
    if (period == 0)
        return;
    for (int cuts = 0; cuts < records_ && end_ - period >= start_
         && buffer_.midRef(end_ - period, period) == lastTerminator;
         ++cuts)
        end_ -= period;
}

bool BCP::nextAtEndOfInput()
{
    if (start_ >= end_)
        return false;
    const int period = lastTerminator.size();
    if (period > 0 && end_ - start_ >= period
        && buffer_.midRef(end_ - period, period) == lastTerminator)
        end_ -= period;
    const int separatorLength = recordSeparator.size();
    const int found = find(buffer_, recordSeparator, start_);
    if (found >= 0 && found + separatorLength <= end_)
        takeRecord(found - start_, separatorLength);
    else
        takeRecord(end_ - start_, 0);
    return true;
}

// The line's text is copied into the memory the last one used, so a record costs no
// allocation; a caller that kept the last line keeps its own copy of it.
void BCP::takeRecord(int length, int skip)
{
    line_.resize(length);
    std::copy_n(buffer_.constData() + start_, length, line_.data());
    start_ += length + skip;
    searchFrom_ = start_;
    ++records_;
    fieldFrom_ = 0;
    compactBuffer();
}

// Fields are split only as far as they are asked for: a record that the caller skips, or
// whose later fields it never reads, costs no search for them.
void BCP::splitFieldsUpTo(int index) const
{
    while (fields_.size() <= index && fieldFrom_ >= 0) {
        const int at = find(line_, fieldSeparator, fieldFrom_);
        if (at < 0) {
            fields_.append(line_.midRef(fieldFrom_));
            fieldFrom_ = -1;
        } else {
            fields_.append(line_.midRef(fieldFrom_, at - fieldFrom_));
            fieldFrom_ = at + fieldSeparator.size();
        }
    }
}

void BCP::compactBuffer()
{
    if (inputExhausted_ || start_ < compactThreshold || start_ < buffer_.size() / 2)
        return;
    buffer_.remove(0, start_);
    searchFrom_ -= start_;
    periodBreak_ -= start_;
    periodScannedTo_ = std::max(0, periodScannedTo_ - start_);
    start_ = 0;
}

} // namespace wz::parser
