#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class QThread;

namespace wz::test {

// One taxon of a test taxonomy dump; the root is its own parent.
struct Taxon {
    QString id;
    QString parent;
    QString name;
};

// root { cellular organisms { Bacteria { Escherichia { Escherichia coli } },
//        Eukaryota { Homo sapiens } }, Viruses }
QVector<Taxon> smallTaxonomy();
// A bushy taxonomy of `nodes` taxa, large enough that a build takes a while.
QVector<Taxon> syntheticTaxonomy(int nodes);

// The path of the dump archive below an FTP server's root.
QString archivePath();

// Zips the dump files of the taxa named in `entries`, "nodes.dmp" and "names.dmp" (each taxon
// with a synonym that must not become a name), deflated as NCBI does, into `zipFileName`.
bool writeTaxonomyArchive(const QString& zipFileName, const QVector<Taxon>& taxa,
    const QStringList& entries = { QStringLiteral("nodes.dmp"), QStringLiteral("names.dmp") });

// The synthetic taxonomy's archive "taxdmp.zip" in `folder`.
bool writeSyntheticArchive(const QString& folder, int nodes, QString* zipFileName);

// Bytes no archive reader takes for an archive, in a size that takes a while to send.
QByteArray randomBytes(int size);

// Waits, with the event loop running, until the thread has ended, then delivers what it
// queued; false after `timeoutMs`.
bool waitForThreadEnd(QThread& thread, int timeoutMs = 20000);

// Every node's "scientific name" and accumulated count, by id.
struct ChartContents {
    int nodes = 0;
    bool counted = false;
    QString rootName;
    qint64 rootCount = 0;
    QStringList topLevelNames;
    QMap<QString, qint64> accumCounts;
};
ChartContents readChart(const QString& fileName);

// The names in a folder, leaving out the dot entries.
QStringList folderEntries(const QString& folder);

} // namespace wz::test
