#include "ontology/InputFile.h"

#include <QFileInfo>
#include <QIODevice>

#include <cstring>

namespace Qel::Ontology {

// Passes the file's bytes on with each line end as one LF. Qt's text mode drops every CR
// instead, so that a file saved with CR line ends reads as one line.
class InputFile::LineEnds : public QIODevice {
public:
    LineEnds(QIODevice& source, const QByteArray& crEndsLineAfter);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 translate(char* data, qint64 size);
    bool crEndsLine(const char* passed, qint64 size) const;
    void keepRecent(const char* passed, qint64 size);

    QIODevice* source_;
    QByteArray crEndsLineAfter_;
    // The last bytes passed on, as many as crEndsLineAfter_ holds.
    QByteArray recent_;
    // The last byte was a CR read as a line end, so an LF next belongs to it.
    bool afterCr_ = false;
};

InputFile::LineEnds::LineEnds(QIODevice& source, const QByteArray& crEndsLineAfter)
    : source_(&source)
    , crEndsLineAfter_(crEndsLineAfter)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 InputFile::LineEnds::bytesAvailable() const
{
    return QIODevice::bytesAvailable() + source_->bytesAvailable();
}

// A block that held only the LF of a CR LF gives nothing, and reading goes on: a read of
// nothing tells the stream that no more data is to come.
qint64 InputFile::LineEnds::readData(char* data, qint64 maxSize)
{
    for (;;) {
        const qint64 taken = source_->read(data, maxSize);
        if (taken <= 0)
            return taken;
        const qint64 kept = translate(data, taken);
        if (kept > 0)
            return kept;
    }
}

// In place: what is passed on is never longer than what was read.
qint64 InputFile::LineEnds::translate(char* data, qint64 size)
{
    if (!afterCr_ && std::memchr(data, '\r', size_t(size)) == nullptr) {
        keepRecent(data, size);
        return size;
    }
    qint64 kept = 0;
    for (qint64 i = 0; i < size; ++i) {
        char c = data[i];
        const bool lfOfCrLf = afterCr_ && c == '\n';
        afterCr_ = false;
        if (lfOfCrLf)
            continue;
        if (c == '\r' && crEndsLine(data, kept)) {
            c = '\n';
            afterCr_ = true;
        }
        data[kept++] = c;
    }
    keepRecent(data, kept);
    return kept;
}

bool InputFile::LineEnds::crEndsLine(const char* passed, qint64 size) const
{
    const int length = crEndsLineAfter_.size();
    if (length == 0)
        return true;
    if (size >= length)
        return std::memcmp(passed + size - length, crEndsLineAfter_.constData(), size_t(length))
            == 0;
    return (recent_ + QByteArray::fromRawData(passed, int(size))).endsWith(crEndsLineAfter_);
}

void InputFile::LineEnds::keepRecent(const char* passed, qint64 size)
{
    const int length = crEndsLineAfter_.size();
    if (length == 0)
        return;
    const qint64 tail = qMin<qint64>(size, length);
    recent_.append(passed + size - tail, int(tail));
    recent_ = recent_.right(length);
}

InputFile::InputFile(const QString& fileName, const QByteArray& crEndsLineAfter)
    : file_(fileName)
{
    // Binary: LineEnds reads the line ends.
    if (isRegularFile(fileName) && file_.open(QIODevice::ReadOnly)) {
        lineEnds_ = std::make_unique<LineEnds>(file_, crEndsLineAfter);
        stream_.setDevice(lineEnds_.get());
    } else {
        stream_.setString(&empty_, QIODevice::ReadOnly);
    }
}

InputFile::~InputFile() = default;

// An empty name is no regular file, so Qt's warning about opening a file without a name
// never comes.
bool InputFile::isRegularFile(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}

QTextStream& InputFile::stream()
{
    return stream_;
}

qint64 InputFile::size() const
{
    return file_.isOpen() ? file_.size() : 0;
}

qint64 InputFile::pos() const
{
    return file_.isOpen() ? file_.pos() : 0;
}

} // namespace Qel::Ontology
