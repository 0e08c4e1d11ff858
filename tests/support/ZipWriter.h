#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace wz::test {

// Writes small zip archives byte by byte, so tests can also make damaged ones: a wrong
// checksum, an entry that claims more bytes than it holds. Entries are stored as they are,
// or deflated as in the archives NCBI publishes.
class ZipWriter {
public:
    enum class Method { Stored, Deflated };

    struct Entry {
        QByteArray name;
        QByteArray data;
        Method method = Method::Stored;
        quint32 crc = 0;
        // The size the headers give for the unpacked data.
        quint32 declaredSize = 0;
    };

    // The entry with its true checksum and size, for the caller to spoil.
    Entry& add(const QByteArray& name, const QByteArray& data, Method method = Method::Stored);
    QByteArray bytes() const;
    bool write(const QString& fileName) const;

    static quint32 crc32(const QByteArray& data);

private:
    QList<Entry> entries_;
};

} // namespace wz::test
