/*
 * Builds a zip archive in memory: for each entry a local header, name and data, then the central
 * directory that repeats the headers with their offsets, then the end record. Checksums and sizes
 * come from the entry's fields, not from its data, so a changed field reaches the archive as it
 * is.
 */
#include "tests/ontology/MiniZip.h"

#include <QDataStream>
#include <QFile>

namespace {

constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint16 version = 20;
constexpr quint16 dosDate = 0x21;

// Both kinds of header share this run of fields. The size appears twice because a stored entry is
// as large packed as unpacked.
void writeSizes(QDataStream& out, const MiniZip::Entry& entry)
{
    out << quint16(0) << quint16(0) << quint16(0) << dosDate << entry.crc << entry.declaredSize
        << entry.declaredSize << quint16(entry.name.size()) << quint16(0);
}

} // namespace

// The reference holds only until the next call, since a growing list may move its entries.
MiniZip::Entry& MiniZip::add(const QByteArray& name, const QByteArray& data)
{
    entries_.append({ name, data, crc32(data), quint32(data.size()) });
    return entries_.last();
}

QByteArray MiniZip::bytes() const
{
    QByteArray archive;
    QDataStream out(&archive, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    QList<quint32> offsets;
    for (const Entry& entry : entries_) {
        // Taken before the header is written, as the directory must point at its first byte.
        offsets << quint32(archive.size());
        out << localHeaderSignature << version;
        writeSizes(out, entry);
        out.writeRawData(entry.name.constData(), entry.name.size());
        out.writeRawData(entry.data.constData(), entry.data.size());
    }
    quint32 const directoryStart = quint32(archive.size());
    for (int i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_.at(i);
        out << centralHeaderSignature << version << version;
        writeSizes(out, entry);
        out << quint16(0) << quint16(0) << quint16(0) << quint32(0) << offsets.at(i);
        out.writeRawData(entry.name.constData(), entry.name.size());
    }
    quint32 const directorySize = quint32(archive.size()) - directoryStart;
    out << endSignature << quint16(0) << quint16(0) << quint16(entries_.size())
        << quint16(entries_.size()) << directorySize << directoryStart << quint16(0);
    return archive;
}

bool MiniZip::write(const QString& fileName) const
{
    QFile file(fileName);
    QByteArray const archive = bytes();
    return file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size();
}

quint32 MiniZip::crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffff;
    for (char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}
