// Builds, counts, writes and reads back an ontology the size of the NCBI taxonomy and prints
// the seconds and the peak resident memory of each phase.

#include "app/Allocator.h"
#include "ontology/Builder.h"
#include "ontology/Ontology.h"
#include "ontology/Reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <functional>

using Qel::Ontology::Builder;
using Qel::Ontology::Ontology;
using Qel::Ontology::Reader;

namespace {

constexpr int NODES = 2600000;
constexpr int CHAIN = 40; // ids 0..39, each the child of the one before
constexpr int SPLIT = 21; // the chain node that also holds the broad subtree
constexpr int WIDE = 100000; // children of the last chain node
constexpr int BRANCHING = 10;

qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Sets the peak resident size back to the current one, so each phase reports its own peak.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// User and system processor time so far; other load on the machine inflates it less
// than the elapsed time.
double processorSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runPhase(const char* name, const std::function<void()>& phase)
{
    resetPeak();
    QElapsedTimer timer;
    const double processorStart = processorSeconds();
    timer.start();
    phase();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-20s %7.2f s (cpu %6.2f s)   peak RSS %7.1f MiB   RSS after %7.1f MiB\n", name,
        seconds, processorSeconds() - processorStart, statusKiB("VmHWM") / 1024.0,
        statusKiB("VmRSS") / 1024.0);
    std::fflush(stdout);
}

QString nameOf(int id)
{
    return QStringLiteral("Taxon name %1").arg(id, 9, 10, QLatin1Char('0'));
}

void addNode(Builder& builder, int parent, int id)
{
    const QString key = QString::number(id);
    builder.addChild(QString::number(parent), key);
    builder.addData(key, QStringLiteral("scientific name"), nameOf(id));
    builder.addData(key, QStringLiteral("count"), QString::number(1));
}

// A chain 40 deep; halfway down it a broad subtree of branching 10 comes first in the list,
// so the chain below lies behind millions of rows; the chain ends in a node of 100,000
// children.
void fill(Builder& builder)
{
    builder.addRoot(QStringLiteral("0"));
    builder.addData(QStringLiteral("0"), QStringLiteral("scientific name"), nameOf(0));
    builder.addData(QStringLiteral("0"), QStringLiteral("count"), QString::number(1));
    for (int id = 1; id <= SPLIT; ++id)
        addNode(builder, id - 1, id);
    const int broadFirst = CHAIN + WIDE;
    const int broadNodes = NODES - broadFirst;
    for (int j = 0; j < broadNodes; ++j)
        addNode(builder, j < BRANCHING ? SPLIT : broadFirst + j / BRANCHING - 1, broadFirst + j);
    for (int id = SPLIT + 1; id < CHAIN; ++id)
        addNode(builder, id - 1, id);
    for (int leaf = 0; leaf < WIDE; ++leaf)
        addNode(builder, CHAIN - 1, CHAIN + leaf);
}

class CountingReader : public Reader {
public:
    CountingReader(const Ontology& ontology, const Position& position, const QString& watchedId)
        : Reader(ontology, position)
        , watchedId_(watchedId)
    {
    }

    void openNode(
        const QString& id, const QMap<QString, QVariant>& data, const Position& position) override
    {
        ++opened;
        dataEntries += data.size();
        if (id == watchedId_) {
            watched = position;
            watchedDepth = depth_;
        }
        ++depth_;
    }

    void closeNode(const QString&, const QMap<QString, QVariant>&) override { --depth_; }

    int opened = 0;
    qint64 dataEntries = 0;
    Position watched;
    int watchedDepth = -1;

private:
    QString watchedId_;
    int depth_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // As the program does.
    wz::mergeFreedBlocksAtOnce();
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QString fileName = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                      : dir.filePath(QStringLiteral("bench.ontology"));
    std::printf("%d nodes, file %s\n", NODES, qPrintable(fileName));

    auto* builder = new Builder(fileName);
    runPhase("load tree", [&] { fill(*builder); });
    runPhase("count (no trim)", [&] { builder->count(false); });
    runPhase("write", [&] { builder->build(); });
    runPhase("free tree", [&] { delete builder; });
    // Hands the freed memory back, so the reading phases show their own peaks.
    malloc_trim(0);

    const Ontology ontology(fileName);
    std::printf("file: %d rows, counted %d, %.1f MB\n", ontology.getNodeNumber(),
        int(ontology.isCounted()), QFile(fileName).size() / 1e6);

    const QString deepId = QString::number(SPLIT + 1);
    Reader::Position deep;
    runPhase("read whole", [&] {
        CountingReader reader(ontology, Reader::Position(), deepId);
        reader.read();
        deep = reader.watched;
        std::printf("  %d nodes, %lld data entries; node %s at depth %d, position (%d, %d)\n",
            reader.opened, reader.dataEntries, qPrintable(deepId), reader.watchedDepth,
            deep.nodeRow, deep.childrenRow);
    });
    runPhase("read from deep node", [&] {
        CountingReader reader(ontology, deep, deepId);
        reader.read();
        std::printf("  %d nodes\n", reader.opened);
    });
    return 0;
}
