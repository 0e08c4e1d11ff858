/*
 * Tests how TaxonomyDatabase unpacks nodes.dmp and names.dmp from a zip archive into a temporary
 * folder of its own and describes them as two SourceBcp objects. The tests write small archives
 * with ZipWriter, some damaged on purpose, and call open(); openFailure() turns the exception into
 * a word to compare. Listings of the whole temporary folder then show that nothing else was
 * unpacked and nothing stayed behind, so they need a QDir::tempPath() that holds no other files.
 * init() removes the archive of the test before.
 */
#include "ontology/SourceBcp.h"
#include "ontology/TaxonomyDatabase.h"

#include "tests/support/FileContent.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"
#include "tests/support/ZipWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <memory>

using Qel::Ncbi::TaxonomyDatabase;
using wz::test::ZipWriter;

namespace {

// Fields are parted by tab, bar, tab, and a record ends in tab, bar, newline. Node 1 is its own
// parent and node 2 its child; the name record has an empty third field.
const QByteArray nodes = "1\t|\t1\t|\tno rank\t|\n2\t|\t1\t|\tsuperkingdom\t|\n";
const QByteArray names = "1\t|\troot\t|\t\t|\tscientific name\t|\n";

// Every file below the folder, as paths relative to it.
QStringList filesBelow(const QString& folder)
{
    // QDirIterator promises no order, hence the sort before the result is compared. A folder that
    // does not exist gives an empty list.
    QStringList files;
    QDirIterator it(
        folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

using ArchiveMaker = std::function<QByteArray()>;

// The entries keep the order given, with intact checksums and sizes; the cases that need a wrong
// value use ZipWriter themselves.
QByteArray archiveOf(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    ZipWriter zip;
    for (const auto& entry : entries)
        zip.add(entry.first, entry.second);
    return zip.bytes();
}

} // namespace

// QTest stores column values in a QVariant, which needs these types declared. A column of
// functions lets each archive be built when its row runs.
Q_DECLARE_METATYPE(ArchiveMaker)
Q_DECLARE_METATYPE(ZipWriter::Method)

class TaxonomyDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(work_.isValid());
        // The archive lies one level below the temporary folder, so an entry that climbs
        // out of the unpacked folder would land beside the archive or in the temp folder.
        archiveFolder_ = work_.filePath(QStringLiteral("download"));
        QVERIFY(QDir().mkpath(archiveFolder_));
        archive_ = archiveFolder_ + QStringLiteral("/taxdmp.zip");
        // work_ serves all tests, so an old archive would otherwise show up in the listings of
        // tests that write none.
        QFile::remove(archive_);
    }

    void unpacksOnlyTheTwoDumpsToFixedNames_data()
    {
        QTest::addColumn<ZipWriter::Method>("method");
        QTest::newRow("stored") << ZipWriter::Method::Stored;
        // As NCBI packs them.
        QTest::newRow("deflated") << ZipWriter::Method::Deflated;
    }

    void unpacksOnlyTheTwoDumpsToFixedNames()
    {
        QFETCH(ZipWriter::Method, method);
        ZipWriter zip;
        zip.add("../x.dmp", "climbs out");
        zip.add("/abs.dmp", "absolute");
        // Has the right last name but lies in a folder and comes before the real entry. Matching
        // by last name alone would bring in this content, which the comparison of nodes.dmp below
        // would show.
        zip.add("taxdump/nodes.dmp", "in a folder");
        zip.add("nodes.dmp", nodes, method);
        zip.add("names.dmp", names, method);
        zip.add("merged.dmp", "13770\t|\t2161\t|\n");
        QVERIFY(zip.write(archive_));

        // On the heap so that the test can destroy it at a chosen point and see the unpacked
        // folder go.
        auto database = std::make_unique<TaxonomyDatabase>(archive_);
        database->open();
        const QString folder = database->getFolder().absolutePath();
        // The added slash keeps a sibling such as /tmpfoo from passing as a folder inside /tmp.
        QVERIFY(folder.startsWith(QDir::tempPath() + '/'));
        QCOMPARE(filesBelow(folder), (QStringList { "names.dmp", "nodes.dmp" }));
        QCOMPARE(wz::test::readFile(folder + "/nodes.dmp"), nodes);
        QCOMPARE(wz::test::readFile(folder + "/names.dmp"), names);
        QCOMPARE(filesBelow(archiveFolder_), QStringList { "taxdmp.zip" });
        QVERIFY(!QFile::exists(QStringLiteral("/abs.dmp")));

        database.reset();
        // filesBelow() lists files only, so the folder itself is checked here.
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(filesBelow(QDir::tempPath()), onlyTheArchive());
    }

    void sourcesReadTheUnpackedDumps()
    {
        ZipWriter zip;
        zip.add("nodes.dmp", nodes);
        zip.add("names.dmp", names);
        QVERIFY(zip.write(archive_));
        TaxonomyDatabase database(archive_);
        database.open();
        // Called after open(), as the sources carry the paths of the unpacked files. The order
        // counts: nodes first, then names.
        const QVector<Qel::Ontology::Source*> sources = database.getSources();
        QCOMPARE(sources.size(), 2);
        auto* nodeSource = dynamic_cast<Qel::Ontology::SourceBcp*>(sources.at(0));
        auto* nameSource = dynamic_cast<Qel::Ontology::SourceBcp*>(sources.at(1));
        QVERIFY(nodeSource && nameSource);
        const QDir folder = database.getFolder();
        QCOMPARE(nodeSource->fileName, folder.absoluteFilePath("nodes.dmp"));
        QCOMPARE(nameSource->fileName, folder.absoluteFilePath("names.dmp"));
        QCOMPARE(nodeSource->getDescription(), nodeSource->fileName);
        for (auto* source : { nodeSource, nameSource }) {
            // With these separators the second node record splits into 2, 1 and superkingdom:
            // column 0 is the id and column 1 the parent-id.
            QCOMPARE(source->fieldSeparator, QStringLiteral("\t|\t"));
            QCOMPARE(source->recordSeparator, QStringLiteral("\t|\n"));
            QCOMPARE(source->lastTerminator, QStringLiteral("\t|"));
            QCOMPARE(source->idColumn, 0);
        }
        QCOMPARE(nodeSource->namedColumns, (QHash<int, QString> { { 1, "parent-id" } }));
        QCOMPARE(nameSource->namedColumns, (QHash<int, QString> { { 1, "scientific name" } }));
        QCOMPARE(nodeSource->filter.pattern(), QStringLiteral(".*"));
        // Skips three fields with their separators and asks for "scientific name" in the fourth.
        // In the sample record these are 1, root and the empty field, so it matches; a record with
        // another kind of name does not.
        QCOMPARE(
            nameSource->filter.pattern(), QStringLiteral("^([^\t]*\t\\|\t){3}scientific name"));
        // The test frees the sources itself, while the database still exists.
        qDeleteAll(sources);
    }

    void badArchivesFailCleanly_data()
    {
        QTest::addColumn<ArchiveMaker>("makeArchive");
        QTest::addColumn<QString>("failure");

        QTest::newRow("no names.dmp") << ArchiveMaker([] {
            return archiveOf({ { "nodes.dmp", nodes } });
        }) << "missing";
        QTest::newRow("only climbing names") << ArchiveMaker([] {
            return archiveOf({ { "../nodes.dmp", nodes }, { "/names.dmp", names } });
        }) << "missing";
        QTest::newRow("names differ in case") << ArchiveMaker([] {
            // Entry names are matched with their case, so these two count as absent.
            return archiveOf({ { "NODES.DMP", nodes }, { "Names.dmp", names } });
        }) << "missing";
        QTest::newRow("wrong checksum") << ArchiveMaker([] {
            ZipWriter zip;
            zip.add("nodes.dmp", nodes);
            // add() returns the entry for changes before bytes() writes it. Flipping one bit is
            // enough to make the stored checksum disagree with the data.
            zip.add("names.dmp", names).crc ^= 1;
            return zip.bytes();
        }) << "extraction";
        QTest::newRow("entry shorter than it claims") << ArchiveMaker([] {
            ZipWriter zip;
            zip.add("nodes.dmp", nodes).declaredSize += 100;
            zip.add("names.dmp", names);
            return zip.bytes();
        }) << "extraction";
        QTest::newRow("archive cut short") << ArchiveMaker([] {
            const QByteArray whole = archiveOf({ { "nodes.dmp", nodes }, { "names.dmp", names } });
            // A zip file has its directory at the end, so the first half cannot even be opened,
            // unlike the damaged entries above, which fail later at extraction.
            return whole.left(whole.size() / 2);
        }) << "open";
        QTest::newRow("not an archive")
            << ArchiveMaker([] { return QByteArray("nodes.dmp\nnames.dmp\n"); }) << "open";
    }

    void badArchivesFailCleanly()
    {
        QFETCH(ArchiveMaker, makeArchive);
        QFETCH(QString, failure);
        QFile file(archive_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(makeArchive());
        // Closing flushes the file, so open() meets the complete bytes.
        file.close();

        QCOMPARE(openFailure(archive_), failure);
        QCOMPARE(filesBelow(QDir::tempPath()), onlyTheArchive());
        QCOMPARE(filesBelow(archiveFolder_), QStringList { "taxdmp.zip" });
        QVERIFY(!QFile::exists(QStringLiteral("/abs.dmp")));
    }

    void missingArchiveFails()
    {
        // No file, an empty name and a folder in place of a file all have to end in the same
        // failure. No archive was written here, so the temporary folder must list as empty.
        QCOMPARE(openFailure(archiveFolder_ + "/absent.zip"), QStringLiteral("open"));
        QCOMPARE(openFailure(QString()), QStringLiteral("open"));
        QCOMPARE(openFailure(archiveFolder_), QStringLiteral("open"));
        QCOMPARE(filesBelow(QDir::tempPath()), QStringList());
    }

    // A FIFO nobody writes to blocked the unpacking for ever.
    void fifoArchiveFails()
    {
        const QString fifo = archiveFolder_ + "/fifo.zip";
        if (!wz::test::makeFifo(fifo))
            QSKIP("the temporary folder takes no FIFO");
        const QString failure = openFailure(fifo);
        // Removed before the comparison, because a failed QCOMPARE leaves the function and the
        // FIFO would stay.
        QFile::remove(fifo);
        QCOMPARE(failure, QStringLiteral("open"));
        QCOMPARE(filesBelow(QDir::tempPath()), QStringList());
    }

    void unusableTemporaryFolderFails()
    {
        ZipWriter zip;
        zip.add("nodes.dmp", nodes);
        zip.add("names.dmp", names);
        QVERIFY(zip.write(archive_));
        const QByteArray savedTemp = qgetenv("TMPDIR");
        // A regular file as the temporary folder fails for root too.
        qputenv("TMPDIR", QFile::encodeName(archive_));
        const QString failure = openFailure(archive_);
        // Put back before the check, since a failed check returns at once and later tests would
        // inherit the unusable folder.
        qputenv("TMPDIR", savedTemp);
        QCOMPARE(failure, QStringLiteral("temporary folder"));
    }

    void shortWriteFails()
    {
        ZipWriter zip;
        // One copy of nodes is 41 bytes, so 200 copies unpack to 8200, well past the limit of 1000
        // set below. The archive is written before the limit applies.
        zip.add("nodes.dmp", nodes.repeated(200));
        zip.add("names.dmp", names);
        QVERIFY(zip.write(archive_));
        // A file size limit makes the write fail for root too; the signal it raises is
        // ignored so that the write returns an error instead.
        rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        // Only the soft limit goes down; the hard one stays, so the process may raise it again
        // without privileges.
        small.rlim_cur = 1000;
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString failure = openFailure(archive_);
        // Undone in reverse order: the limit is lifted while the signal is still ignored, and both
        // are back before a check can leave the function.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        QCOMPARE(failure, QStringLiteral("extraction"));
        QCOMPARE(filesBelow(QDir::tempPath()), onlyTheArchive());
    }

private:
    // What the temporary folder must hold once no unpacked folder is left.
    QStringList onlyTheArchive() const
    {
        // Relative to the temporary folder, the form in which filesBelow() gives its paths.
        return { QDir(QDir::tempPath()).relativeFilePath(archive_) };
    }

    // The database lives inside the try block, so it is destroyed before the word is returned,
    // after success as well as after a throw. Callers can therefore list the temporary folder at
    // once. The first matching handler wins, which is why the general Exception stands last;
    // "none" means that open() succeeded.
    static QString openFailure(const QString& archive)
    {
        try {
            TaxonomyDatabase database(archive);
            database.open();
            return QStringLiteral("none");
        } catch (const TaxonomyDatabase::MissingEntryException&) {
            return QStringLiteral("missing");
        } catch (const TaxonomyDatabase::ExtractionException&) {
            return QStringLiteral("extraction");
        } catch (const TaxonomyDatabase::OpenArchiveException&) {
            return QStringLiteral("open");
        } catch (const TaxonomyDatabase::TemporaryFolderException&) {
            return QStringLiteral("temporary folder");
        } catch (const TaxonomyDatabase::Exception&) {
            return QStringLiteral("other");
        }
    }

    // Made once with the test object, below QDir::tempPath(), and removed with it.
    QTemporaryDir work_;
    QString archiveFolder_;
    QString archive_;
};

WZ_TEST_CORE_MAIN(TaxonomyDatabaseTest)
#include "tst_TaxonomyDatabase.moc"
