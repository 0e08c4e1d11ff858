#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <memory>

namespace Qel::Ontology {

// An input file read as text in the platform's default encoding, each line end (LF, CR LF
// or a lone CR) read as LF. A file that cannot be opened, or that is no regular file, reads
// as an empty one.
class InputFile {
public:
    // A CR ends a line only right after `crEndsLineAfter`; elsewhere it is text. With the
    // default every CR ends a line.
    explicit InputFile(const QString& fileName, const QByteArray& crEndsLineAfter = QByteArray());
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reading a FIFO or a device may block for ever or never end; only regular files (or
    // links to them) are read.
    static bool isRegularFile(const QString& fileName);

    QTextStream& stream();
    qint64 size() const;
    // Bytes the stream has taken from the file so far; cheap, unlike the stream's own
    // position.
    qint64 pos() const;

private:
    class LineEnds;

    QFile file_;
    std::unique_ptr<LineEnds> lineEnds_;
    QString empty_;
    QTextStream stream_;
};

} // namespace Qel::Ontology
