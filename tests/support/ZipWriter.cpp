/*
 * Lays out a zip archive in memory from a list of entries: local headers with their data first,
 * then the central directory, then the end record. add() fills in the true checksum and size, and
 * the caller may alter them through the returned reference before bytes() or write() reads the
 * list. The headers repeat the entry's fields without verifying them, so altered values reach the
 * archive as they are.
 */
#include "tests/support/ZipWriter.h"

#include <QDataStream>
#include <QFile>

namespace wz::test {

namespace {

constexpr quint32 localHeaderSignature = 0x04034b50;
constexpr quint32 centralHeaderSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
constexpr quint16 version = 20;
constexpr quint16 dosDate = 0x21;
constexpr quint16 storedCode = 0;
constexpr quint16 deflatedCode = 8;

// qCompress gives a four-byte length, then a zlib stream: a two-byte header, the raw
// deflate data a zip entry holds, and a four-byte checksum.
QByteArray deflated(const QByteArray& data)
{
    constexpr int lengthAndHeader = 6;
    constexpr int checksum = 4;
    const QByteArray zlib = qCompress(data, 9);
    return zlib.mid(lengthAndHeader, zlib.size() - lengthAndHeader - checksum);
}

QByteArray packed(const ZipWriter::Entry& entry)
{
    return entry.method == ZipWriter::Method::Deflated ? deflated(entry.data) : entry.data;
}

// A stored entry claims its declared size for the bytes it holds as well.
void writeSizes(QDataStream& out, const ZipWriter::Entry& entry, const QByteArray& packedData)
{
    // Local and central headers hold these fields in the same order, so both are written through
    // here. For deflated data the packed size is the real one, whatever declaredSize claims.
    const bool deflate = entry.method == ZipWriter::Method::Deflated;
    const quint32 packedSize = deflate ? quint32(packedData.size()) : entry.declaredSize;
    out << quint16(0) << (deflate ? deflatedCode : storedCode) << quint16(0) << dosDate << entry.crc
        << packedSize << entry.declaredSize << quint16(entry.name.size()) << quint16(0);
}

} // namespace

ZipWriter::Entry& ZipWriter::add(const QByteArray& name, const QByteArray& data, Method method)
{
    // Use the returned reference before the next add(), which may move the entries.
    entries_.append({ name, data, method, crc32(data), quint32(data.size()) });
    return entries_.last();
}

QByteArray ZipWriter::bytes() const
{
    QByteArray archive;
    QDataStream out(&archive, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    QList<quint32> offsets;
    QList<QByteArray> packedData;
    for (const Entry& entry : entries_) {
        // Taken before the header is written, since the directory must point at its start. A
        // stored entry named "a" with 3 bytes takes 30 + 1 + 3, so the next one starts at 34.
        offsets << quint32(archive.size());
        packedData << packed(entry);
        out << localHeaderSignature << version;
        writeSizes(out, entry, packedData.last());
        out.writeRawData(entry.name.constData(), entry.name.size());
        out.writeRawData(packedData.last().constData(), packedData.last().size());
    }
    const quint32 directoryStart = quint32(archive.size());
    for (int i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_.at(i);
        out << centralHeaderSignature << version << version;
        writeSizes(out, entry, packedData.at(i));
        out << quint16(0) << quint16(0) << quint16(0) << quint32(0) << offsets.at(i);
        out.writeRawData(entry.name.constData(), entry.name.size());
    }
    const quint32 directorySize = quint32(archive.size()) - directoryStart;
    out << endSignature << quint16(0) << quint16(0) << quint16(entries_.size())
        << quint16(entries_.size()) << directorySize << directoryStart << quint16(0);
    return archive;
}

bool ZipWriter::write(const QString& fileName) const
{
    QFile file(fileName);
    const QByteArray archive = bytes();
    return file.open(QIODevice::WriteOnly) && file.write(archive) == archive.size();
}

quint32 ZipWriter::crc32(const QByteArray& data)
{
    quint32 crc = 0xffffffff;
    for (char byte : data) {
        crc ^= quint8(byte);
        // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
        // applied without a branch. Empty data gives 0.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

} // namespace wz::test
