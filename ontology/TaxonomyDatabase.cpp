/*
 * Unpacks two tables of a zipped taxonomy dump into a temporary folder and describes them as
 * sources for an ontology builder. open() has to succeed before getSources(), which builds its
 * paths from the folder set there. The sources carry file names, not contents, so they must be
 * read while the temporary folder still exists.
 */
#include "ontology/TaxonomyDatabase.h"

#include "ontology/InputFile.h"
#include "ontology/SourceBcp.h"

#include <QFile>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace Qel::Ncbi {

namespace {

const QString nodesFileName = QStringLiteral("nodes.dmp");
const QString namesFileName = QStringLiteral("names.dmp");
constexpr qint64 copyBlockSize = 1 << 16;

Ontology::SourceBcp* makeDumpSource(const QString& fileName)
{
    auto* source = new Ontology::SourceBcp;
    source->fileName = fileName;
    source->fieldSeparator = QStringLiteral("\t|\t");
    source->recordSeparator = QStringLiteral("\t|\n");
    source->lastTerminator = QStringLiteral("\t|");
    source->idColumn = 0;
    return source;
}

} // namespace

TaxonomyDatabase::TaxonomyDatabase(const QString& zipFileName)
    : zipFileName_(zipFileName)
{
}

TaxonomyDatabase::~TaxonomyDatabase() = default;

void TaxonomyDatabase::open()
{
    auto unpacked
        = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/taxdmp-XXXXXX"));
    if (!unpacked->isValid())
        throw TemporaryFolderException();
    QuaZip archive(zipFileName_);
    // The file type is tested first, so a folder or a pipe is refused before QuaZip tries to open
    // it.
    if (!Ontology::InputFile::isRegularFile(zipFileName_) || !archive.open(QuaZip::mdUnzip))
        throw OpenArchiveException();
    const QDir folder(unpacked->path());
    extract(archive, nodesFileName, folder);
    extract(archive, namesFileName, folder);
    // Members change only after both entries are out: if an extraction throws, the local
    // QTemporaryDir removes its folder and the result of an earlier open() stays.
    unpacked_ = std::move(unpacked);
    folder_ = folder;
}

QVector<Ontology::Source*> TaxonomyDatabase::getSources() const
{
    auto* nodes = makeDumpSource(folder_.absoluteFilePath(nodesFileName));
    nodes->namedColumns.insert(1, Ontology::SourceBcp::parentIdColumn);
    auto* names = makeDumpSource(folder_.absoluteFilePath(namesFileName));
    names->namedColumns.insert(1, QStringLiteral("scientific name"));
    // Three fields with their separators are passed over, empty ones included, so the text must
    // start the fourth: "1\t|\troot\t|\t\t|\tscientific name" matches, the same row with "synonym"
    // there does not.
    names->filter = QRegularExpression(QStringLiteral("^([^\t]*\t\\|\t){3}scientific name"));
    return { nodes, names };
}

const QDir& TaxonomyDatabase::getFolder() const
{
    return folder_;
}

// The entry goes to a fixed name inside the folder, never to a path taken from the
// archive; its size is capped, and closing an entry read to its end compares its checksum,
// so a damaged archive fails here instead of giving a truncated taxonomy.
void TaxonomyDatabase::extract(QuaZip& archive, const QString& entryName, const QDir& folder)
{
    if (!archive.setCurrentFile(entryName, QuaZip::csSensitive))
        throw MissingEntryException();
    QuaZipFileInfo64 info;
    if (!archive.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(maximumEntrySize))
        throw ExtractionException();
    QuaZipFile entry(&archive);
    if (!entry.open(QIODevice::ReadOnly))
        throw ExtractionException();
    QFile output(folder.filePath(entryName));
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ExtractionException();

    qint64 written = 0;
    for (;;) {
        const QByteArray block = entry.read(copyBlockSize);
        // Either the end or a failed read; the checks after the loop tell them apart.
        if (block.isEmpty())
            break;
        written += block.size();
        // The size tested above is only what the archive declares, so the cap also applies to the
        // bytes really unpacked.
        if (written > maximumEntrySize || output.write(block) != block.size())
            throw ExtractionException();
    }
    entry.close();
    // Closing flushes buffered output, so a full disk may show only now; the error is therefore
    // read afterwards.
    output.close();
    if (entry.getZipError() != UNZ_OK || output.error() != QFileDevice::NoError
        || quint64(written) != info.uncompressedSize)
        throw ExtractionException();
}

} // namespace Qel::Ncbi
