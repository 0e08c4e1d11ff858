#pragma once

#include <QFile>
#include <QString>
#include <QTextStream>

namespace Qel::Ontology {

// An input file read as text (CR LF reads as LF) in the platform's default encoding. A
// file that cannot be opened, or that is no regular file, reads as an empty one.
class InputFile {
public:
    explicit InputFile(const QString& fileName);
    InputFile(InputFile const&) = delete;
    InputFile& operator=(InputFile const&) = delete;

    // Reading a FIFO or a device may block for ever or never end; only regular files (or
    // links to them) are read.
    static bool isRegularFile(const QString& fileName);

    QTextStream& stream();
    qint64 size() const;
    // Bytes the stream has taken from the file so far; cheap, unlike the stream's own
    // position.
    qint64 pos() const;

private:
    QFile file_;
    QString empty_;
    QTextStream stream_;
};

} // namespace Qel::Ontology
