#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes small zip archives of stored entries byte by byte, so tests can also make
// damaged ones: a wrong checksum, an entry that claims more bytes than it holds.
class MiniZip {
public:
    struct Entry {
        QByteArray name;
        QByteArray data;
        quint32 crc = 0;
        quint32 declaredSize = 0;
    };

    // The entry with its true checksum and size, for the caller to spoil.
    Entry& add(const QByteArray& name, const QByteArray& data);
    QByteArray bytes() const;
    bool write(const QString& fileName) const;

    static quint32 crc32(const QByteArray& data);

private:
    QList<Entry> entries_;
};
