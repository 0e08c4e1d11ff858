// Measures the two long jobs of a taxon-id chart on a taxonomy of real size, each in a
// process of its own: (a) the NCBI archive to the taxonomy ontology, (b) the replayed
// taxonomy with a 1,000,000-read id list to the counted, trimmed chart file. Debian's ete3,
// which builds the same kind of SQLite taxonomy from the same dump, runs beside (a).
//
//   bench_sources [work folder]
//
// The folder keeps the synthetic dump and id list between runs (made with the shared
// make-taxdump and make-taxids tools on the first run).

#include "app/Allocator.h"
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceOntology.h"
#include "ontology/TaxonomyDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Acts as both the stopwatch and the thing measured. Without a mode switch, main() goes to
// compare(), which starts this same executable again with --taxonomy and then --target, and run()
// takes time and peak memory from each finished child. The order is fixed: the second job replays
// the ontology file that the first one wrote. The workers report their phases on stderr, while the
// comparison goes to stdout.
const QString toolsFolder = QStringLiteral(WZ_SHARED_TOOLS_DIR);
const QString debianPython = QStringLiteral("/usr/bin/python3");
// With -c, Python puts "-c" itself in sys.argv[0], so the database path arrives as argv[1] and the
// dump as argv[2].
const char* const ete3Script = "import sys\n"
                               "from ete3 import NCBITaxa\n"
                               "NCBITaxa(dbfile=sys.argv[1], taxdump_file=sys.argv[2])\n";

// Look at ok before the figures: they stay 0 when the child could not be started or waited for,
// but are filled in when it ran and exited with an error.
struct Measure {
    bool ok = false;
    // Wall-clock time from just before the fork until the child is reaped, so process start-up is
    // included.
    double seconds = 0;
    double peakMiB = 0;
};

// Runs a program in `folder` and waits for it; the figures are those of that process.
Measure run(
    const QString& program, const QStringList& arguments, const QString& folder, bool quiet = false)
{
    // argv will hold bare pointers into these byte arrays, so words must stay alive and unchanged
    // until the exec. All of it is prepared before the fork, which leaves the child little but
    // system calls to do.
    std::vector<QByteArray> words { QFile::encodeName(program) };
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray directory = QFile::encodeName(folder);

    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        // The redirection happens in the child, so the parent's own stdout and stderr keep
        // working.
        if (quiet) {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
        if (chdir(directory.constData()) == 0)
            execvp(argv.front(), argv.data());
        // Reached only when chdir or exec failed, since a successful exec does not return. _exit
        // skips the exit handlers and the stdio flush, so text still buffered by the parent is not
        // printed twice.
        _exit(127);
    }
    Measure measure;
    int status = 0;
    rusage usage {};
    // wait4 gives the resource use of this one child. getrusage with RUSAGE_CHILDREN would give
    // the largest peak among the children reaped so far, and a small job after a big one would
    // inherit its figure.
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return measure;
    measure.seconds = timer.nsecsElapsed() / 1e9;
    // Linux reports ru_maxrss in KiB: 204800 becomes 200.0 MiB.
    measure.peakMiB = usage.ru_maxrss / 1024.0;
    // A child killed by a signal has no exit status and counts as failed.
    measure.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return measure;
}

void phase(const char* name, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    std::fprintf(stderr, "  %-28s %7.2f s\n", name, timer.nsecsElapsed() / 1e9);
}

int buildTaxonomy(const QString& archive, const QString& output)
{
    // Both objects are on the heap so that their destruction can be timed as phases of its own.
    auto database = std::make_unique<Qel::Ncbi::TaxonomyDatabase>(archive);
    auto builder = std::make_unique<Qel::Ontology::BuilderSource>(output);
    phase("(a) unpack archive", [&] { database->open(); });
    for (auto* source : database->getSources())
        builder->addSource(source);
    phase("(a) read nodes and names", [&] { builder->load(); });
    phase("(a) write ontology", [&] { builder->build(); });
    // The builder goes before the database that handed out its sources.
    phase("(a) release builder", [&] { builder.reset(); });
    phase("(a) remove unpacked dump", [&] { database.reset(); });
    // Opens the written file again to count its rows. No phase covers this, but it is part of the
    // process's total time.
    std::fprintf(stderr, "  (a) %d rows\n", Qel::Ontology::Ontology(output).getNodeNumber());
    return 0;
}

int buildTarget(const QString& taxonomy, const QString& ids, const QString& output)
{
    // Same load and build as in buildTaxonomy(), with a count between them. The taxonomy source is
    // added before the id list.
    auto builder = std::make_unique<Qel::Ontology::BuilderSource>(output);
    auto* replay = new Qel::Ontology::SourceOntology;
    replay->fileName = taxonomy;
    builder->addSource(replay);
    auto* reads = new Qel::Ontology::SourceFrequencies;
    reads->fileName = ids;
    builder->addSource(reads);
    builder->setTrimmedCountAhead(true);
    phase("(b) replay and read ids", [&] { builder->load(); });
    phase("(b) count and trim", [&] { builder->count(true); });
    phase("(b) write chart", [&] { builder->build(); });
    // Taken while the builder still exists; reads is not used after its release.
    const qint64 total = reads->frequencies.getTotal();
    phase("(b) release builder", [&] { builder.reset(); });
    std::fprintf(stderr, "  (b) %d rows, %lld reads\n",
        Qel::Ontology::Ontology(output).getNodeNumber(), static_cast<long long>(total));
    return 0;
}

bool makeInputs(const QDir& work)
{
    // Only existence is tested, so delete a file to have it made anew. One missing archive is
    // enough to make both again.
    if (!QFileInfo::exists(work.filePath("dump/taxdmp.zip"))
        || !QFileInfo::exists(work.filePath("dump/taxdump.tar.gz"))) {
        std::fprintf(stderr, "making the synthetic dump (a few minutes) ...\n");
        if (!run(toolsFolder + "/make-taxdump", { "dump", "--zip", "--targz" }, work.path()).ok)
            return false;
    }
    if (!QFileInfo::exists(work.filePath("ids.txt"))) {
        std::fprintf(stderr, "making the id list ...\n");
        // The ids are drawn from the unpacked nodes.dmp, so the dump has to be made first.
        if (!run(toolsFolder + "/make-taxids", { "dump/nodes.dmp", "ids.txt" }, work.path()).ok)
            return false;
    }
    return true;
}

bool hasEte3()
{
    // A failed import makes Python exit with 1 and a missing interpreter ends in run()'s 127, so
    // both count as not installed.
    return run(debianPython, { "-c", "import ete3" }, QDir::currentPath()).ok;
}

void print(const char* name, const Measure& measure)
{
    if (measure.ok)
        std::printf("%-40s %8.2f s   peak RSS %8.1f MiB\n", name, measure.seconds, measure.peakMiB);
    else
        std::printf("%-40s failed\n", name);
}

// The exit code reflects the two jobs and their inputs only. A failed or absent ete3, or a missed
// target, still gives 0.
int compare(const QString& self, const QDir& work)
{
    if (!makeInputs(work)) {
        std::fprintf(stderr, "could not make the inputs in %s\n", qPrintable(work.path()));
        return 1;
    }
    const Measure taxonomy = run(self,
        { "--taxonomy", work.filePath("dump/taxdmp.zip"), work.filePath("ncbi.ontology") },
        work.path());
    const Measure target = run(self,
        { "--target", work.filePath("ncbi.ontology"), work.filePath("ids.txt"),
            work.filePath("target.piechart") },
        work.path());
    // Stays not ok when ete3 is absent, which also suppresses the ratios below.
    Measure ete3;
    const bool ete3Present = hasEte3();
    if (ete3Present) {
        // ete3 leaves work files in its current folder.
        QDir scratch(work.filePath("ete3"));
        // Starts ete3 without the database of an earlier run. The folder must exist again before
        // run() changes into it.
        scratch.removeRecursively();
        work.mkpath("ete3");
        ete3 = run(debianPython,
            { "-c", ete3Script, scratch.filePath("taxa.sqlite"),
                work.filePath("dump/taxdump.tar.gz") },
            scratch.path(), true);
    }

    print("(a) taxdmp.zip -> ncbi.ontology", taxonomy);
    if (ete3Present)
        print("    ete3 NCBITaxa from taxdump.tar.gz", ete3);
    else
        std::printf("    ete3 is not installed for %s\n", qPrintable(debianPython));
    // Both must have succeeded, which also keeps the zeros of a failed start out of the division.
    // For example, 12 s against 200 s prints 0.060, and 300 MiB against 1000 MiB prints 0.300.
    if (taxonomy.ok && ete3.ok) {
        std::printf(
            "    time ratio %.3f (at most 0.1, aim 0.067), memory ratio %.3f (at most 0.333)\n",
            taxonomy.seconds / ete3.seconds, taxonomy.peakMiB / ete3.peakMiB);
    }
    print("(b) replay + 1 M ids -> target.piechart", target);
    if (target.ok) {
        // Both limits are inclusive and both must hold: 1.9 s with 210 MiB is "beyond".
        const bool within = target.seconds <= 2 && target.peakMiB <= 200;
        std::printf("    %s the 2 s, 200 MiB target\n", within ? "within" : "beyond");
    }
    return taxonomy.ok && target.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does.
    wz::mergeFreedBlocksAtOnce();
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // A mode word counts only with its exact number of arguments; otherwise the first argument is
    // taken as the work folder.
    if (arguments.size() == 4 && arguments.at(1) == "--taxonomy")
        return buildTaxonomy(arguments.at(2), arguments.at(3));
    if (arguments.size() == 5 && arguments.at(1) == "--target")
        return buildTarget(arguments.at(2), arguments.at(3), arguments.at(4));
    const QString folder
        = arguments.size() > 1 ? arguments.at(1) : QDir::temp().filePath("sources-bench");
    QDir().mkpath(folder);
    // The folder is made absolute because the children change into it, where a relative path would
    // point somewhere else.
    return compare(application.applicationFilePath(), QDir(QDir(folder).absolutePath()));
}
