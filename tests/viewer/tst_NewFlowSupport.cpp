/*
 * Makes the taxonomy archives that the viewer tests feed to a build, and reads a finished chart
 * back into plain values they can compare. Lists of taxa, fixed or generated, are turned into dump
 * tables in memory and zipped to disk. On the way back, a reader walks the chart's tree and
 * flattens it into a ChartContents. The remaining helpers supply junk bytes, wait for a thread and
 * list a folder.
 */
#include "tests/viewer/tst_NewFlowSupport.h"

#include "ontology/Ontology.h"
#include "ontology/Reader.h"
#include "tests/support/ZipWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace wz::test {

namespace {

// Fields are separated by TAB, bar, TAB, and the record closes with TAB, bar, newline. Empty
// fields keep their separators, so a record with an empty last field still has its full number of
// columns.
QByteArray dumpRecord(const QStringList& fields)
{
    return (fields.join(QStringLiteral("\t|\t")) + QStringLiteral("\t|\n")).toUtf8();
}

// Writes into the caller's ChartContents through a reference, so that object must outlive the
// reader.
class ChartReader : public Qel::Ontology::Reader {
public:
    ChartReader(const Qel::Ontology::Ontology& ontology, ChartContents& contents)
        : Qel::Ontology::Reader(ontology, Position())
        , contents_(contents)
    {
    }

    void openNode(const QString& id, const QMap<QString, QVariant>& data, const Position&) override
    {
        // depth_ is still the number of open ancestors here: 0 for the root, 1 for its direct
        // children. It is raised only at the end, and closeNode() lowers it again. A missing key
        // yields an empty name or a count of 0.
        const QString name = data.value(QStringLiteral("scientific name")).toString();
        if (depth_ == 0) {
            contents_.rootName = name;
            contents_.rootCount = data.value(QStringLiteral("accumCount")).toLongLong();
        } else if (depth_ == 1)
            contents_.topLevelNames << name;
        contents_.accumCounts.insert(id, data.value(QStringLiteral("accumCount")).toLongLong());
        ++depth_;
    }
    void closeNode(const QString&, const QMap<QString, QVariant>&) override { --depth_; }

private:
    ChartContents& contents_;
    int depth_ = 0;
};

} // namespace

QVector<Taxon> smallTaxonomy()
{
    return {
        { "1", "1", "root" },
        { "131567", "1", "cellular organisms" },
        { "2", "131567", "Bacteria" },
        { "561", "2", "Escherichia" },
        { "562", "561", "Escherichia coli" },
        { "2759", "131567", "Eukaryota" },
        { "9606", "2759", "Homo sapiens" },
        { "10239", "1", "Viruses" },
    };
}

QString archivePath()
{
    return QStringLiteral("pub/taxonomy/taxdmp.zip");
}

bool writeTaxonomyArchive(
    const QString& zipFileName, const QVector<Taxon>& taxa, const QStringList& entries)
{
    QByteArray nodes;
    QByteArray names;
    for (const Taxon& taxon : taxa) {
        nodes += dumpRecord({ taxon.id, taxon.parent, QStringLiteral("no rank"), QString() });
        names += dumpRecord({ taxon.id, taxon.name, QString(), QStringLiteral("scientific name") });
        names += dumpRecord({ taxon.id, taxon.name + QStringLiteral(" synonym"), QString(),
            QStringLiteral("synonym") });
    }
    const QMap<QString, QByteArray> files { { QStringLiteral("nodes.dmp"), nodes },
        { QStringLiteral("names.dmp"), names } };
    ZipWriter zip;
    // A name other than the two in `files` yields an empty entry, and leaving one out of `entries`
    // makes an incomplete archive.
    for (const QString& entry : entries)
        zip.add(entry.toUtf8(), files.value(entry), ZipWriter::Method::Deflated);
    // The target folder is created first; if that fails, nothing is written.
    return QFileInfo(zipFileName).absoluteDir().mkpath(QStringLiteral("."))
        && zip.write(zipFileName);
}

QVector<Taxon> syntheticTaxonomy(int nodes)
{
    constexpr int fanOut = 8;
    QVector<Taxon> taxa;
    taxa.reserve(nodes);
    for (int id = 1; id <= nodes; ++id) {
        // Integer division makes ids 2 to 15 children of 1, ids 16 to 23 children of 2, and so on.
        // The lower bound of 1 makes the root its own parent, since 1 / 8 is 0.
        const int parent = std::max(1, id / fanOut);
        taxa.append(
            { QString::number(id), QString::number(parent), QStringLiteral("Taxon %1").arg(id) });
    }
    return taxa;
}

bool writeSyntheticArchive(const QString& folder, int nodes, QString* zipFileName)
{
    *zipFileName = QDir(folder).filePath(QStringLiteral("taxdmp.zip"));
    return writeTaxonomyArchive(*zipFileName, syntheticTaxonomy(nodes));
}

QByteArray randomBytes(int size)
{
    // The buffer can start uninitialised because the loop overwrites each byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

bool waitForThreadEnd(QThread& thread, int timeoutMs)
{
    const bool ended
        = QTest::qWaitFor([&thread] { return thread.QThread::isFinished(); }, timeoutMs);
    // If the thread has already ended, qWaitFor() returns without handling events, so signals it
    // queued for this thread would still be pending.
    QCoreApplication::processEvents();
    return ended;
}

// The node number and the counted flag come from the ontology itself, everything else from the
// walk in read().
ChartContents readChart(const QString& fileName)
{
    ChartContents contents;
    const Qel::Ontology::Ontology ontology(fileName);
    contents.nodes = ontology.getNodeNumber();
    contents.counted = ontology.isCounted();
    ChartReader reader(ontology, contents);
    reader.read();
    return contents;
}

// Hidden files are listed too, so leftovers with a leading dot show up. The order is by name,
// which lets callers compare whole lists.
QStringList folderEntries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace wz::test
