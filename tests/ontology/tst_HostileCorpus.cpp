/*
 * Builds damaged and extreme inputs, sends each through a reader into a BuilderSource and judges
 * the result by its outcome name and its rows. Small maker functions describe the inputs, so a
 * data row holds a recipe and the file is written when the row runs. Whatever the input kind, the
 * run passes through runChecked, which places an older chart at the target, runs the pipeline
 * under outcomeOf and checks the folder afterwards. If a chart was built, CountWalk reads it back
 * and adds up its counts.
 */
#include "graphics/SaturatedAdd.h"
#include "ontology/BuilderSource.h"
#include "ontology/DataKey.h"
#include "ontology/Ontology.h"
#include "ontology/Reader.h"
#include "ontology/SourceFrequencies.h"
#include "ontology/SourceKronaText.h"
#include "ontology/SourceMgtaxaText.h"
#include "ontology/SourceOntology.h"
#include "ontology/SourceQiimeText.h"
#include "ontology/TaxonomyDatabase.h"

#include "tests/ontology/FileRows.h"
#include "tests/ontology/SourceTesting.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestMain.h"
#include "tests/support/ZipWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <exception>
#include <functional>
#include <vector>

using Qel::Ncbi::TaxonomyDatabase;
using Qel::Ontology::Builder;
using Qel::Ontology::BuilderSource;
using Qel::Ontology::Ontology;
using Qel::Ontology::Reader;
namespace DataKey = Qel::Ontology::DataKey;

// The worst inputs the readers can meet, written by the test and replayed through every
// reader into a target that holds an older chart. Whatever the input, the build ends: with
// the reader's documented exception, the older chart left as it was, or with a new chart
// that reads back whole and whose counts add up.

namespace {

// The text readers, each set up as the program sets it up.
enum class TextReader {
    // The first three readers take ids and count them into an existing taxonomy, as readsIds()
    // tells; the rest build a tree from their input alone.
    IdList,
    IdCounts,
    Mgtaxa,
    Krona,
    Qiime,
    // The QIIME table has three value columns, 0 to 2. This reader takes 2, the next one 3, just
    // past the end, and the last one -1.
    QiimeLastColumn,
    QiimeColumnBeyond,
    QiimeNegativeColumn,
    Dump,
};

// Pairs each reader with the text that starts its data row's name.
const QList<QPair<TextReader, const char*>> textReaders = {
    { TextReader::IdList, "id list" },
    { TextReader::IdCounts, "id counts" },
    { TextReader::Mgtaxa, "MG-taxa" },
    { TextReader::Krona, "Krona" },
    { TextReader::Qiime, "QIIME" },
    { TextReader::QiimeLastColumn, "QIIME last column" },
    { TextReader::QiimeColumnBeyond, "QIIME column beyond" },
    { TextReader::QiimeNegativeColumn, "QIIME column -1" },
    { TextReader::Dump, "NCBI dump" },
};

// What a text input must give.
enum class Expect {
    EmptyResult, // a chart of the root alone
    SameAsSample, // the chart of the well-formed sample
    Built, // some chart
    NoRoot, // no chart: the input names no root
};

// outcomeOf returns these same strings, so expected and actual outcomes compare as plain text.
const QString built = QStringLiteral("built");
const QString noRoot = QStringLiteral("Builder::NoRootException");

// This is 3145728 bytes. It must stay above the file size limit of 1048576 bytes in fullDisk, or
// the write there would succeed.
constexpr int hugeLineSize = 3 << 20;
constexpr int deepLevels = 10000;

// One record of a text input: a count and the path of names below the root.
struct Record {
    // Kept as raw bytes, so that an input can put text, NUL bytes or an overlong number where a
    // count belongs.
    QByteArray count;
    QList<QByteArray> path;
};

// How one file of a reader writes records: header lines, then each record's lines.
struct FileFormat {
    QList<QByteArray> header;
    // One record may give several lines: the dump writes one for each name of the path.
    std::function<QList<QByteArray>(const Record&)> lines;
};

using InputMaker = std::function<QByteArray(const FileFormat&)>;

// A recipe with two expectations, because the dump needs a root record in its input while the
// other readers get a root without one.
struct TextInput {
    const char* name;
    InputMaker make;
    Expect expect; // for every reader but the dump
    Expect dumpExpect;
};

// The count stands in columns 0 and 2 and a fixed value in column 1. A count of "3" gives the
// values 3, 0.25 and 3, so reading the first or the last column yields the same counts.
QByteArray qiimeValues(const Record& record)
{
    return record.count + "\t0.25\t" + record.count;
}

// The dump's nodes link each name of a path under the one before, the first under the
// root "1"; its names give each a scientific name.
QList<QByteArray> dumpNodeLines(const Record& record)
{
    // The path A, B gives the links "A under 1" and "B under A". Two records that share a
    // beginning repeat its links, so the sample links A under 1 twice. The dump has no place for
    // the count, which is dropped.
    QList<QByteArray> lines;
    QByteArray parent = "1";
    for (const QByteArray& id : record.path) {
        lines << id + "\t|\t" + parent + "\t|\tno rank\t|";
        parent = id;
    }
    return lines;
}

QList<QByteArray> dumpNameLines(const Record& record)
{
    QList<QByteArray> lines;
    for (const QByteArray& id : record.path)
        lines << id + "\t|\tname " + id + "\t|\t\t|\tscientific name\t|";
    return lines;
}

// The files a reader reads; the dump's two are the archive's nodes.dmp and names.dmp.
QList<FileFormat> formatsOf(TextReader reader)
{
    // One format for each file a reader takes. For the dump the order matters: writeTextInput puts
    // the first into nodes.dmp and the second into names.dmp.
    switch (reader) {
    case TextReader::IdList:
        // Only the last name of the path is written and each line stands for one occurrence, so
        // the record's count is not used.
        return { { {}, [](const Record& r) { return QList<QByteArray> { r.path.last() }; } } };
    case TextReader::IdCounts:
        return { { {}, [](const Record& r) {
                      return QList<QByteArray> { r.path.last() + '\t' + r.count };
                  } } };
    case TextReader::Mgtaxa:
        // The score is the same for each line; as in the id list, the record's count is not used.
        return { { { "read\tscore\ttaxid" },
            [](const Record& r) { return QList<QByteArray> { "read\t0.5\t" + r.path.last() }; } } };
    case TextReader::Krona:
        return { { {}, [](const Record& r) {
                      return QList<QByteArray> { r.count + '\t' + r.path.join('\t') };
                  } } };
    case TextReader::Qiime:
    case TextReader::QiimeLastColumn:
    case TextReader::QiimeColumnBeyond:
    case TextReader::QiimeNegativeColumn:
        // The names of the path share one field, joined by semicolons, and the three values follow
        // it.
        return { { { "Taxon\tS1\tS2\tS3" }, [](const Record& r) {
                      return QList<QByteArray> { r.path.join(';') + '\t' + qiimeValues(r) };
                  } } };
    case TextReader::Dump:
        // The header lines are the root's own records. In the first file the root "1" names itself
        // as its parent, which is what makes it the root.
        return { { { "1\t|\t1\t|\tno rank\t|" }, dumpNodeLines },
            { { "1\t|\troot\t|\t\t|\tscientific name\t|" }, dumpNameLines } };
    }
    // Each enumerator returns above; this line serves a value outside the enum.
    return {};
}

int qiimeColumn(TextReader reader)
{
    switch (reader) {
    case TextReader::QiimeLastColumn:
        return 2;
    case TextReader::QiimeColumnBeyond:
        return 3;
    case TextReader::QiimeNegativeColumn:
        return -1;
    default:
        return 0;
    }
}

// buildText asks this twice: to replay the taxonomy before the input, and to trim the tree when
// counting.
bool readsIds(TextReader reader)
{
    return reader == TextReader::IdList || reader == TextReader::IdCounts
        || reader == TextReader::Mgtaxa;
}

// The well-formed input that the damaged ones are made from. Its names are the ids of the
// taxonomy that the id readers count into.
QList<Record> sample()
{
    // A gets 2 of its own, B below it 3, and C 1. Counted together that is 5 for A and 6 for the
    // root. No name appears under two parents, so each can double as a taxonomy id.
    return { { "3", { "A", "B" } }, { "2", { "A" } }, { "1", { "C" } } };
}

// The records in the format, line i ended by ends[i modulo their number]; the last line
// without its end unless `finalEnd`.
QByteArray written(const FileFormat& format, const QList<Record>& records,
    const QList<QByteArray>& ends = { "\n" }, bool finalEnd = true)
{
    QList<QByteArray> lines = format.header;
    for (const Record& record : records)
        lines << format.lines(record);
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i) {
        text += lines.at(i);
        // When finalEnd is false, the last line is the only one left without an end.
        if (finalEnd || i + 1 < lines.size())
            text += ends.at(i % ends.size());
    }
    return text;
}

InputMaker sampleEndedBy(const QList<QByteArray>& ends, bool finalEnd = true)
{
    // The line ends are captured by value because the maker is stored in a data row and runs long
    // after the caller's list is gone.
    return [ends, finalEnd](const FileFormat& f) { return written(f, sample(), ends, finalEnd); };
}

// The sample and then the given records, the last without a line end.
InputMaker sampleAnd(const QList<Record>& records)
{
    return
        [records](const FileFormat& f) { return written(f, sample() + records, { "\n" }, false); };
}

QList<Record> recordsCounting(const QList<QByteArray>& counts)
{
    // Even positions count for A/B and odd ones for C. The first two counts of an input thus land
    // on different nodes, and the third adds to the first, so large values meet in one sum.
    QList<Record> records;
    for (int i = 0; i < counts.size(); ++i)
        records << Record { counts.at(i),
            i % 2 == 0 ? QList<QByteArray> { "A", "B" } : QList<QByteArray> { "C" } };
    return records;
}

QList<QByteArray> deepPath()
{
    // The names run from level0 to level9999 and differ from each other, so no level folds into
    // another when names are used as ids.
    QList<QByteArray> path;
    for (int level = 0; level < deepLevels; ++level)
        path << "level" + QByteArray::number(level);
    return path;
}

// Inputs that keep the sample readable must give the sample's own chart. The dump has no root when
// its first record is missing or altered: an empty text lacks it, and two stray bytes before the
// first line turn the root's id into something other than its parent "1".
QList<TextInput> hostileTextInputs()
{
    using E = Expect;
    // Built by length, because a NUL inside a plain string literal would end the text there.
    const QByteArray nul(1, '\0');
    return {
        { "empty", [](const FileFormat&) { return QByteArray(); }, E::EmptyResult, E::NoRoot },
        { "only line ends", [](const FileFormat&) { return QByteArray("\n\r\n\r\r\n\n\n"); },
            E::EmptyResult, E::NoRoot },
        { "CR only", sampleEndedBy({ "\r" }), E::SameAsSample, E::SameAsSample },
        { "CR LF", sampleEndedBy({ "\r\n" }), E::SameAsSample, E::SameAsSample },
        { "mixed line ends", sampleEndedBy({ "\r\n", "\r", "\n" }), E::SameAsSample,
            E::SameAsSample },
        { "no final line end", sampleEndedBy({ "\n" }, false), E::SameAsSample, E::SameAsSample },
        { "UTF-8 BOM", [](const FileFormat& f) { return "\xef\xbb\xbf" + written(f, sample()); },
            E::SameAsSample, E::SameAsSample },
        { "UTF-16 BOM on UTF-8 text",
            [](const FileFormat& f) { return "\xff\xfe" + written(f, sample()); }, E::Built,
            E::NoRoot },
        { "NUL bytes",
            sampleAnd({ { "3", { "A" + nul + "B" } }, { nul + "5", { "C" } },
                { "2", { QByteArray(64, '\0') } },
                { QByteArray(100, '\0'), { QByteArray(100, '\0') } } }),
            E::Built, E::Built },
        { "invalid UTF-8",
            sampleAnd({ { "1", { "\xff\xfe" } }, { "2", { "A", "\xc3\x28" } },
                { "3", { "\xed\xa0\x80" } }, { "4", { "\xf4\x90\x80\x80", "\xc0\xaf" } },
                { "5", { "\xe2\x82" } } }),
            E::Built, E::Built },
        { "one huge line", sampleAnd({ { "1", { QByteArray(hugeLineSize, 'x') } } }), E::Built,
            E::Built },
        { "10,000 levels", sampleAnd({ { "1", deepPath() } }), E::Built, E::Built },
        { "enormous counts",
            sampleAnd(recordsCounting({ "9223372036854775807", "9223372036854775807",
                "9223372036854775808", "18446744073709551617", "1e308", "1e308", "1e999", "-1e308",
                "NaN", "inf", "-inf", "99999999999999999999999999999999" })),
            E::Built, E::Built },
        { "negative and non-numeric counts",
            sampleAnd(recordsCounting({ "-1", "-9223372036854775808", "abc", "12abc", "", "1.5",
                "1,000", "\xd9\xa3", "+7", " 4", "0x10" })),
            E::Built, E::Built },
        { "tab storm",
            [](const FileFormat& f) {
                // The header's tabs are multiplied as well. In the dump this breaks the
                // tab-bar-tab separator between fields, so the root record no longer reads as one.
                return written(f, sample()).replace('\t', QByteArray(1000, '\t'));
            },
            E::Built, E::NoRoot },
    };
}

using FileMaker = std::function<bool(const QString& fileName)>;

// writeInputFile returns the name of the written file; an empty name is taken as failure.
bool writeBytes(const QString& fileName, const QByteArray& bytes)
{
    return !wz::test::writeInputFile(
        QFileInfo(fileName).absolutePath(), QFileInfo(fileName).fileName(), bytes)
                .isEmpty();
}

// A chart of several pages: a root with 400 named and counted children.
void writeWideChart(const QString& fileName)
{
    // The root has exactly 400 children and the file 401 rows. The tests that set the root's child
    // count to 401 or 399 depend on this number.
    Builder builder(fileName);
    builder.addRoot("R");
    for (int i = 0; i < 400; ++i) {
        const QString id = QStringLiteral("child %1").arg(i);
        builder.addChild("R", id);
        builder.addData(id, DataKey::SCIENTIFIC_NAME, "name of " + id);
        builder.addData(id, DataKey::COUNT, QString::number(i));
    }
    // Counting comes before build() so that accumulated counts are stored in the rows too. The
    // children's counts 0 to 399 add up to 79800 at the root.
    builder.count(false);
    builder.build();
}

// Builds a new chart on each call and then runs the statements in order, so no data row sees the
// damage done by another.
FileMaker wideChartWith(const QStringList& statements)
{
    return [statements](const QString& fileName) {
        writeWideChart(fileName);
        return wz::test::FileRows::execute(fileName, statements);
    };
}

// Works on the bytes of the finished file, for damage that SQL cannot make.
FileMaker wideChartDamaged(const std::function<void(QByteArray&)>& damage)
{
    return [damage](const QString& fileName) {
        writeWideChart(fileName);
        QByteArray bytes = wz::test::readFile(fileName);
        damage(bytes);
        return writeBytes(fileName, bytes);
    };
}

FileMaker fileOf(const QByteArray& bytes)
{
    return [bytes](const QString& fileName) { return writeBytes(fileName, bytes); };
}

// Each row is the text of an SQL value list: id, number of children and data. The info table
// states the true number of rows, so just the rows themselves are unusual.
FileMaker tablesWith(const QStringList& rows)
{
    QStringList statements {
        "CREATE TABLE nodes( id TEXT, count INTEGER, data TEXT)",
        "CREATE TABLE info( key TEXT PRIMARY KEY, value TEXT)",
        QStringLiteral("INSERT INTO info VALUES ('nodes', '%1'), ('counted', '0')").arg(rows.size())
    };
    for (const QString& row : rows)
        statements << "INSERT INTO nodes VALUES " + row;
    return [statements](const QString& fileName) {
        return wz::test::FileRows::execute(fileName, statements);
    };
}

// The ids run from 0 to levels - 1, each below the one before. With two levels this is a root and
// one child that carries the given name.
FileMaker chainChart(int levels, const QString& name)
{
    return [levels, name](const QString& fileName) {
        Builder builder(fileName);
        builder.addRoot("0");
        for (int level = 1; level < levels; ++level)
            builder.addChild(QString::number(level - 1), QString::number(level));
        // The name goes to the deepest node, so it is reached only after the whole chain has been
        // read.
        builder.addData(QString::number(levels - 1), DataKey::SCIENTIFIC_NAME, name);
        builder.build();
        return true;
    };
}

// Pages count from zero, so page 1 covers bytes 4096 to 8191. A page that starts beyond the end
// leaves the bytes as they are.
void zeroPage(QByteArray& bytes, int page)
{
    // SQLite's default page size. With another size the zeros would cover part of a page or reach
    // into its neighbour.
    constexpr int pageSize = 4096;
    const int start = page * pageSize;
    if (start < bytes.size())
        bytes.replace(start, qMin(pageSize, bytes.size() - start), QByteArray(pageSize, '\0'));
}

// The smallest useful dump: the root 1, which is its own parent, and the node 2 below it.
const QByteArray dumpNodes = "1\t|\t1\t|\tno rank\t|\n2\t|\t1\t|\tspecies\t|\n";
const QByteArray dumpNames
    = "1\t|\troot\t|\t\t|\tscientific name\t|\n2\t|\ttwo\t|\t\t|\tscientific name\t|\n";

using ArchiveMaker = std::function<QByteArray()>;

QByteArray archiveOf(const QByteArray& nodes, const QByteArray& names)
{
    wz::test::ZipWriter zip;
    zip.add("nodes.dmp", nodes);
    zip.add("names.dmp", names);
    return zip.bytes();
}

QByteArray validArchive()
{
    return archiveOf(dumpNodes, dumpNames);
}

// The archive with one field of its end record, `offset` bytes into it, set to `value`.
template <class T> QByteArray withEndRecordField(int offset, T value)
{
    // A ZIP file without a comment ends in a record of 22 bytes. Offset 10 in it is the total
    // number of members and offset 16 the start of the directory, both stored low byte first. The
    // width of T must match the field, or its neighbours change too.
    constexpr int endRecordSize = 22;
    QByteArray bytes = validArchive();
    qToLittleEndian<T>(value, bytes.data() + bytes.size() - endRecordSize + offset);
    return bytes;
}

ArchiveMaker spoiledEntry(
    const std::function<void(wz::test::ZipWriter::Entry&)>& spoil, bool inNodes)
{
    // Each entry is spoiled before the next one is added, and the archive's bytes are made at the
    // end, when the changed fields are in place.
    return [spoil, inNodes] {
        wz::test::ZipWriter zip;
        wz::test::ZipWriter::Entry& nodes = zip.add("nodes.dmp", dumpNodes);
        if (inNodes)
            spoil(nodes);
        wz::test::ZipWriter::Entry& names = zip.add("names.dmp", dumpNames);
        if (!inNodes)
            spoil(names);
        return zip.bytes();
    };
}

// The exception that ended a run, by name, or "built" when none did.
QString outcomeOf(const std::function<void()>& run)
{
    // The specific handlers come before std::exception and the catch-all, because the first one
    // that matches wins. A failed QCOMPARE inside run() does not throw, it merely returns from
    // run(), so the outcome is still "built" and callers must look at the test's state as well.
    try {
        run();
        return built;
    } catch (const Builder::NoRootException&) {
        return noRoot;
    } catch (const Builder::OpenDatabaseException&) {
        return QStringLiteral("Builder::OpenDatabaseException");
    } catch (const Builder::StatementPrepareException&) {
        return QStringLiteral("Builder::StatementPrepareException");
    } catch (const Builder::StatementExecException&) {
        return QStringLiteral("Builder::StatementExecException");
    } catch (const Ontology::OpenDatabaseException&) {
        return QStringLiteral("Ontology::OpenDatabaseException");
    } catch (const Ontology::InvalidFormatException&) {
        return QStringLiteral("Ontology::InvalidFormatException");
    } catch (const Reader::OntologyOpenException&) {
        return QStringLiteral("Reader::OntologyOpenException");
    } catch (const Reader::QueryExecutionException&) {
        return QStringLiteral("Reader::QueryExecutionException");
    } catch (const Reader::InvalidEndException&) {
        return QStringLiteral("Reader::InvalidEndException");
    } catch (const TaxonomyDatabase::OpenArchiveException&) {
        return QStringLiteral("TaxonomyDatabase::OpenArchiveException");
    } catch (const TaxonomyDatabase::MissingEntryException&) {
        return QStringLiteral("TaxonomyDatabase::MissingEntryException");
    } catch (const TaxonomyDatabase::ExtractionException&) {
        return QStringLiteral("TaxonomyDatabase::ExtractionException");
    } catch (const std::exception& e) {
        // The message goes into the outcome, so that a failed comparison shows what was thrown.
        return QStringLiteral("std::exception: ") + e.what();
    } catch (...) {
        return QStringLiteral("an exception of no known class");
    }
}

// Reads a chart back from its root as the viewer does and notes every node whose
// accumulated count is negative or not its own count plus its children's.
class CountWalk : public Reader {
public:
    // A default Position starts the reading at the root.
    explicit CountWalk(const Ontology& ontology)
        : Reader(ontology, Position())
    {
    }

    void openNode(const QString&, const QMap<QString, QVariant>&, const Position&) override
    {
        // Opens a slot in which the accumulated counts of this node's children are summed.
        sums_.push_back(0);
        ++nodes;
    }

    // A node closes after its children, so its slot is complete by now. In the sample, B closes
    // with 3, so A must show 3 + 2 = 5; C adds 1 and the root must show 6. The node's accumulated
    // count then goes into its parent's slot.
    void closeNode(const QString& id, const QMap<QString, QVariant>& data) override
    {
        const qint64 children = sums_.back();
        sums_.pop_back();
        bool isNumber = false;
        // isNumber tells a missing or unreadable accumulated count from a real zero.
        const qint64 accum = data.value(DataKey::ACCUM_COUNT).toString().toLongLong(&isNumber);
        // As the counter reads it: a count that is no positive whole number adds nothing.
        const qint64 own = qMax<qint64>(0, data.value(DataKey::COUNT).toString().toLongLong());
        // The sum saturates as the counter's does; plain addition would overflow on the enormous
        // counts. At most three faults are kept, which keeps the failure message readable.
        if ((!isNumber || accum < 0 || accum != wz::saturatedAdd(children, own))
            && faults.size() < 3) {
            faults << QStringLiteral("%1: count %2, accumCount %3, children %4")
                          .arg(id.left(20), data.value(DataKey::COUNT).toString(),
                              data.value(DataKey::ACCUM_COUNT).toString())
                          .arg(children);
        }
        // After the root has closed there is no parent slot left, and back() must not be called on
        // an empty vector.
        if (!sums_.empty())
            sums_.back() = wz::saturatedAdd(sums_.back(), accum);
    }

    int nodes = 0;
    QStringList faults;

private:
    // One sum for each node that is open at the moment, the innermost at the back.
    std::vector<qint64> sums_;
};

// Each row as text, for comparing two charts.
QStringList rowLines(const wz::test::FileRows& rows)
{
    // Covers id, child count and data in file order, so two charts match only if their trees and
    // values do.
    QStringList lines;
    for (const auto& row : rows.nodes)
        lines << row.id + ' ' + QString::number(row.count) + ' ' + QString::fromUtf8(row.data);
    return lines;
}

// Serves to tell whether file contents are equal, nothing more.
QString digestOf(const QString& fileName)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(wz::test::readFile(fileName), QCryptographicHash::Sha1).toHex());
}

// Names, sizes and digests of the files in a folder.
QStringList filesIn(const QString& folder)
{
    // Hidden entries are included so that a leftover working file is noticed, and sorting by name
    // makes two listings comparable.
    QStringList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        files << QStringLiteral("%1 %2 %3")
                     .arg(file.fileName(), QString::number(file.size()), digestOf(file.filePath()));
    }
    return files;
}

using Pipeline = std::function<void(const QString& target)>;

// What a run left: how it ended and, when it built, the chart's rows.
struct Result {
    QString outcome;
    // Stays empty when the build failed, because runChecked returns before it reads the target.
    wz::test::FileRows rows;
};

} // namespace

// These must stand outside the namespaces and before the first addColumn or QFETCH that uses the
// types. The three makers have different signatures and are therefore distinct types; two with the
// same one would clash here.
Q_DECLARE_METATYPE(TextReader)
Q_DECLARE_METATYPE(Expect)
Q_DECLARE_METATYPE(InputMaker)
Q_DECLARE_METATYPE(FileMaker)
Q_DECLARE_METATYPE(ArchiveMaker)

class HostileCorpusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        // The tree the id readers count into holds the sample's names as ids.
        taxonomy_ = work_.filePath("taxonomy.ontology");
        // Gives the tree 1 with A and C below it and B below A. The sample's second record repeats
        // the link from 1 to A.
        Builder taxonomy(taxonomy_);
        taxonomy.addRoot("1");
        for (const Record& record : sample()) {
            QByteArray parent = "1";
            for (const QByteArray& id : record.path) {
                taxonomy.addChild(parent, id);
                parent = id;
            }
        }
        taxonomy.build();
        const QString older = work_.filePath("older.ontology");
        writeWideChart(older);
        // Kept as bytes, so that each run can start from the same older chart without building it
        // again.
        olderChart_ = wz::test::readFile(older);
    }

    void textInputs_data()
    {
        QTest::addColumn<TextReader>("reader");
        QTest::addColumn<InputMaker>("input");
        QTest::addColumn<Expect>("expect");
        // Crosses each input with each reader, which gives 15 times 9, or 135, data rows.
        for (const TextInput& input : hostileTextInputs()) {
            for (const auto& reader : textReaders) {
                QTest::addRow("%s: %s", reader.second, input.name)
                    << reader.first << input.make
                    << (reader.first == TextReader::Dump ? input.dumpExpect : input.expect);
            }
        }
    }

    void textInputs()
    {
        QFETCH(TextReader, reader);
        QFETCH(InputMaker, input);
        QFETCH(Expect, expect);
        Result result;
        runText(reader, input, result);
        // A failed check in a helper returns from the helper alone, so the caller has to stop by
        // itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result.outcome, expect == Expect::NoRoot ? noRoot : built);
        // One row is the root alone. The id readers start from a taxonomy of four nodes, so they
        // get here only because counting trims the nodes that nothing was counted for.
        if (expect == Expect::EmptyResult)
            QCOMPARE(result.rows.nodes.size(), 1);
        if (expect == Expect::SameAsSample) {
            // The reference comes from the same reader and the sample with plain line ends. This
            // way the test needs no expected rows for each reader.
            Result plain;
            runText(reader, sampleEndedBy({ "\n" }), plain);
            QCOMPARE(rowLines(result.rows), rowLines(plain.rows));
        }
    }

    void damagedCharts_data()
    {
        QTest::addColumn<FileMaker>("makeFile");
        QTest::addColumn<QString>("expected");

        // The expected name also tells how far the replay got: a bad format is refused on opening,
        // while the other two arise from reading the rows.
        const QString invalidFormat = QStringLiteral("Ontology::InvalidFormatException");
        const QString invalidEnd = QStringLiteral("Reader::InvalidEndException");
        const QString badQuery = QStringLiteral("Reader::QueryExecutionException");

        QTest::newRow("empty file") << fileOf("") << invalidFormat;
        QTest::newRow("text file") << fileOf("this is a text file\n") << invalidFormat;
        // SQLite's 16-byte signature, with its closing NUL, and 84 filler bytes make up the 100
        // bytes of a database header. The length is passed explicitly so that the NUL is kept.
        QTest::newRow("database header only")
            << fileOf(QByteArray("SQLite format 3\0", 16) + QByteArray(84, 'x')) << invalidFormat;
        // The first page holds the database header and the schema, so nothing is left to recognise
        // the file by.
        QTest::newRow("zeroed first page")
            << wideChartDamaged([](QByteArray& b) { zeroPage(b, 0); }) << invalidFormat;
        // Header and schema survive on the first page. The file opens as a chart and fails only
        // when its rows are queried.
        QTest::newRow("zeroed second page")
            << wideChartDamaged([](QByteArray& b) { zeroPage(b, 1); }) << badQuery;
        QTest::newRow("zeroed last page")
            << wideChartDamaged([](QByteArray& b) { zeroPage(b, b.size() / 4096 - 1); })
            << invalidEnd;
        QTest::newRow("cut in half")
            << wideChartDamaged([](QByteArray& b) { b.truncate(b.size() / 2); }) << invalidFormat;
        // SQLite reads the missing end of the last page as zeros.
        QTest::newRow("cut by one byte")
            << wideChartDamaged([](QByteArray& b) { b.chop(1); }) << built;
        // Sixty bytes keep the signature but not the whole 100-byte header.
        QTest::newRow("cut inside the header")
            << wideChartDamaged([](QByteArray& b) { b.truncate(60); }) << invalidFormat;

        // A child count that is no whole number of the int range, or counts that leave rows
        // unread, make the rows no tree: the replay refuses them rather than keep a part.
        QTest::newRow("root claims 2^31 children")
            << wideChartWith({ "UPDATE nodes SET count = 2147483648 WHERE rowid = 1" })
            << invalidEnd;
        QTest::newRow("root claims 2^31 - 1 children")
            << wideChartWith({ "UPDATE nodes SET count = 2147483647 WHERE rowid = 1" })
            << invalidEnd;
        // Cut to 32 bits this number would become 1, a believable child count, so the range has to
        // be checked before the value is narrowed.
        QTest::newRow("root claims 2^32 + 1 children")
            << wideChartWith({ "UPDATE nodes SET count = 4294967297 WHERE rowid = 1" })
            << invalidEnd;
        // The root really has 400 children: with 401 the rows run out, and with 399 in the next
        // case one row is left over.
        QTest::newRow("root claims one row more than there are")
            << wideChartWith({ "UPDATE nodes SET count = 401 WHERE rowid = 1" }) << invalidEnd;
        QTest::newRow("root claims one row fewer than there are")
            << wideChartWith({ "UPDATE nodes SET count = 399 WHERE rowid = 1" }) << invalidEnd;
        QTest::newRow("root claims no children")
            << wideChartWith({ "UPDATE nodes SET count = 0 WHERE rowid = 1" }) << invalidEnd;
        QTest::newRow("negative child count")
            << wideChartWith({ "UPDATE nodes SET count = -1 WHERE rowid = 1" }) << invalidEnd;
        // SQLite keeps text in an INTEGER column when it does not read as a number, so the replay
        // really meets the word.
        QTest::newRow("child counts as text")
            << wideChartWith({ "UPDATE nodes SET count = 'many'" }) << invalidEnd;
        QTest::newRow("child counts as 1e308")
            << wideChartWith({ "UPDATE nodes SET count = 1e308" }) << invalidEnd;
        QTest::newRow("child counts NULL")
            << wideChartWith({ "UPDATE nodes SET count = NULL" }) << invalidEnd;
        QTest::newRow("no rows") << wideChartWith({ "DELETE FROM nodes" }) << invalidEnd;

        QTest::newRow("nodes of other columns") << wideChartWith({ "DROP TABLE nodes",
            "CREATE TABLE nodes(a TEXT, b TEXT)", "INSERT INTO nodes VALUES ('R', 'x')" })
                                                << badQuery;
        // Copying in rowid order matters because the order of the rows carries the tree. The chart
        // still builds, so the columns are found by name and not by position.
        QTest::newRow("columns in another order")
            << wideChartWith({ "CREATE TABLE moved(data TEXT, count INTEGER, id TEXT)",
                   "INSERT INTO moved SELECT data, count, id FROM nodes ORDER BY rowid",
                   "DROP TABLE nodes", "ALTER TABLE moved RENAME TO nodes" })
            << built;
        // The view offers the same names and rows as the table, yet the chart must be refused.
        QTest::newRow("nodes a view") << wideChartWith(
            { "ALTER TABLE nodes RENAME TO rows", "CREATE VIEW nodes AS SELECT * FROM rows" })
                                      << invalidFormat;
        QTest::newRow("no info") << wideChartWith({ "DROP TABLE info" }) << invalidFormat;
        QTest::newRow("info without counted")
            << wideChartWith({ "DELETE FROM info WHERE key = 'counted'" }) << invalidFormat;
        // The stored node number may be unreadable without harm to the result, unlike a missing
        // "counted" entry, which the case above refuses.
        QTest::newRow("node number no number")
            << wideChartWith({ "UPDATE info SET value = 'many' WHERE key = 'nodes'" }) << built;

        QTest::newRow("ids NULL") << wideChartWith({ "UPDATE nodes SET id = NULL" }) << built;
        QTest::newRow("ids numbers") << wideChartWith({ "UPDATE nodes SET id = rowid" }) << built;
        // Nine characters end in the middle of the stored object, so the data no longer parses.
        // The tree comes from the other two columns and is still built.
        QTest::newRow("data cut short")
            << wideChartWith({ "UPDATE nodes SET data = substr(data, 1, 9)" }) << built;
        QTest::newRow("data arrays")
            << wideChartWith({ "UPDATE nodes SET data = '[1,2]'" }) << built;
        // The split literal joins into the key "scientific name". The known keys get null, an
        // object and an array in place of text.
        QTest::newRow("data of nested values") << wideChartWith(
            { "UPDATE nodes SET data = "
              "'{\"accumCount\":null,\"count\":{\"a\":1},\"scientific "
              "name\":[1,2]}'" }) << built;
        QTest::newRow("negative counts in data") << wideChartWith(
            { "UPDATE nodes SET data = '{\"accumCount\":\"-7\",\"count\":\"-5\"}'" })
                                                 << built;
        // Among the 401 rows, 200 have an even rowid and carry the largest 64-bit count, so the
        // sum must saturate. The odd rows hold no whole number and add nothing.
        QTest::newRow("enormous counts in data")
            << wideChartWith({ "UPDATE nodes SET data = "
                               "'{\"count\":\"9223372036854775807\"}' WHERE rowid % 2 = 0",
                   "UPDATE nodes SET data = '{\"count\":\"1e999\"}' WHERE rowid % 2 = 1" })
            << built;
        // A TEXT column does not convert a blob, so the replay is handed raw bytes that are no
        // JSON.
        QTest::newRow("data blobs")
            << wideChartWith({ "UPDATE nodes SET data = X'00FF7B'" }) << built;

        // The rows go R, A, R, so the last one names an ancestor of its own parent. Counting would
        // not end if that link were kept as a loop.
        QTest::newRow("an id below itself")
            << tablesWith({ "('R', 1, '{}')", "('A', 1, '{}')", "('R', 0, '{\"count\":\"2\"}')" })
            << built;
        QTest::newRow("the root its own child")
            << tablesWith({ "('R', 1, '{}')", "('R', 0, '{\"count\":\"2\"}')" }) << built;
        QTest::newRow("10,000 levels") << chainChart(deepLevels, "deepest") << built;
        QTest::newRow("one huge name") << chainChart(2, QString(hugeLineSize, 'x')) << built;
    }

    // A damaged chart or taxonomy, replayed into a new chart.
    void damagedCharts()
    {
        QFETCH(FileMaker, makeFile);
        QFETCH(QString, expected);
        // The input gets a folder of its own, because runChecked compares everything that lies
        // beside the target.
        QTemporaryDir input;
        const QString chart = input.filePath("input.ontology");
        QVERIFY(makeFile(chart));
        Result result;
        runChecked(
            [&chart](const QString& target) {
                BuilderSource builder(target);
                builder.addSource(replayOf(chart));
                builder.load();
                builder.count(false);
                builder.build();
            },
            result);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result.outcome, expected);
    }

    void damagedArchives_data()
    {
        QTest::addColumn<ArchiveMaker>("makeArchive");
        QTest::addColumn<QString>("expected");

        const QString cannotOpen = QStringLiteral("TaxonomyDatabase::OpenArchiveException");
        const QString missing = QStringLiteral("TaxonomyDatabase::MissingEntryException");
        const QString extraction = QStringLiteral("TaxonomyDatabase::ExtractionException");
        // Takes two kinds of argument. A negative one drops that many bytes from the end, so -22
        // removes the end record; a positive one keeps that many quarters, so 2 keeps half.
        const auto cut = [](int keep) {
            return [keep] {
                QByteArray bytes = validArchive();
                bytes.truncate(keep < 0 ? bytes.size() + keep : bytes.size() * keep / 4);
                return bytes;
            };
        };

        QTest::newRow("well-formed") << ArchiveMaker(validArchive) << built;
        QTest::newRow("empty file") << ArchiveMaker([] { return QByteArray(); }) << cannotOpen;
        QTest::newRow("text file") << ArchiveMaker([] { return dumpNodes; }) << cannotOpen;
        QTest::newRow("cut to a quarter") << ArchiveMaker(cut(1)) << cannotOpen;
        QTest::newRow("cut in half") << ArchiveMaker(cut(2)) << cannotOpen;
        // The last byte is the upper half of the archive comment's length.
        QTest::newRow("cut by its last byte") << ArchiveMaker(cut(-1)) << built;
        // The directory of members is found through the end record, so without it the archive
        // cannot be opened although both members are whole.
        QTest::newRow("cut by its end record") << ArchiveMaker(cut(-22)) << cannotOpen;
        QTest::newRow("no nodes.dmp") << ArchiveMaker([] {
            wz::test::ZipWriter zip;
            zip.add("names.dmp", dumpNames);
            return zip.bytes();
        }) << missing;
        QTest::newRow("no names.dmp") << ArchiveMaker([] {
            wz::test::ZipWriter zip;
            zip.add("nodes.dmp", dumpNodes);
            return zip.bytes();
        }) << missing;
        // The declared size is 4294967295, the largest 32-bit value, while the member holds a few
        // dozen bytes.
        QTest::newRow("nodes.dmp claims 4 GiB") << spoiledEntry(
            [](wz::test::ZipWriter::Entry& e) { e.declaredSize = 0xffffffff; }, true)
                                                << extraction;
        QTest::newRow("names.dmp claims no bytes")
            << spoiledEntry([](wz::test::ZipWriter::Entry& e) { e.declaredSize = 0; }, false)
            << extraction;
        // Inverting the bits is sure to give a value other than the right checksum.
        QTest::newRow("wrong checksum")
            << spoiledEntry([](wz::test::ZipWriter::Entry& e) { e.crc = ~e.crc; }, true)
            << extraction;
        // All later bytes move forward by ten, so the directory no longer lies where the end
        // record says it does.
        QTest::newRow("bytes cut out of a member") << ArchiveMaker([] {
            QByteArray bytes = validArchive();
            return bytes.remove(45, 10);
        }) << cannotOpen;
        // The archive has two members, and the directory cannot supply the 65535 that are claimed.
        QTest::newRow("end record claims 65535 members")
            << ArchiveMaker([] { return withEndRecordField<quint16>(10, 0xffff); }) << cannotOpen;
        QTest::newRow("directory beyond the end")
            << ArchiveMaker([] { return withEndRecordField<quint32>(16, 0x7fffffff); })
            << cannotOpen;
        // The archive itself is in order here; the build fails later because no record names a
        // root.
        QTest::newRow("empty nodes.dmp")
            << ArchiveMaker([] { return archiveOf("", dumpNames); }) << noRoot;
    }

    void damagedArchives()
    {
        QFETCH(ArchiveMaker, makeArchive);
        QFETCH(QString, expected);
        QTemporaryDir input;
        const QString archive = input.filePath("taxdmp.zip");
        QVERIFY(writeBytes(archive, makeArchive()));
        Result result;
        runChecked([&archive](const QString& target) { buildDump(archive, target); }, result);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result.outcome, expected);
    }

    void hostileDumps_data()
    {
        QTest::addColumn<QByteArray>("nodes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("rows");

        // Each link reads "id parent", the order of the fields in nodes.dmp, which is the reverse
        // of the "parent child" order used by addChild.
        const auto nodes = [](const QList<QByteArray>& links) {
            QByteArray text;
            for (const QByteArray& link : links) {
                const QList<QByteArray> ids = link.split(' ');
                // value(1) gives an empty parent for a link without a space such as "7", where
                // at(1) would go out of range. The link " 1" splits into an empty id and the
                // parent 1.
                text += ids.at(0) + "\t|\t" + ids.value(1) + "\t|\tno rank\t|\n";
            }
            return text;
        };

        // 4 and 5 have only each other as parents and cannot be reached from 1, so neither may
        // appear in the chart.
        QTest::newRow("cycle apart from the root")
            << nodes({ "1 1", "2 1", "4 5", "5 4" }) << built << QStringList { "1", "2" };
        // 2 already hangs below 1 and 3 below 2. The last link would put 2 below its own child and
        // must not change the tree.
        QTest::newRow("cycle through the tree")
            << nodes({ "1 1", "2 1", "3 2", "2 3" }) << built << QStringList { "1", "2", "3" };
        // A second record that is its own parent neither replaces the root 1 nor gets a row.
        QTest::newRow("self-parent after the root")
            << nodes({ "1 1", "2 1", "3 2", "99 99" }) << built << QStringList { "1", "2", "3" };
        // 5 is named below both 2 and 3 but must have one row.
        QTest::newRow("duplicate id under two parents")
            << nodes({ "1 1", "2 1", "3 1", "5 2", "5 3" }) << built
            << QStringList { "1", "2", "3", "5" };
        // The rows list all children of 1 before the child of abc, since a chart stores the
        // children of a node as one block. Ids are plain text, so a sign, a point, a tab or an
        // empty id is accepted.
        QTest::newRow("ids that are no numbers")
            << nodes({ "1 1", "abc 1", "x\ty abc", "-5 1", "1.5 1", " 1" }) << built
            << QStringList { "1", "abc", "-5", "1.5", "", "x\ty" };
        QTest::newRow("record without a parent")
            << nodes({ "1 1", "7", "2 1" }) << built << QStringList { "1", "2" };
        QTest::newRow("no root") << nodes({ "2 1", "3 2" }) << noRoot << QStringList();
    }

    void hostileDumps()
    {
        QFETCH(QByteArray, nodes);
        QFETCH(QString, expected);
        QFETCH(QStringList, rows);
        QTemporaryDir input;
        const QString archive = input.filePath("taxdmp.zip");
        // dumpNames covers the ids 1 and 2, so the other nodes of these dumps have no name record
        // and are still built.
        QVERIFY(writeBytes(archive, archiveOf(nodes, dumpNames)));
        Result result;
        runChecked([&archive](const QString& target) { buildDump(archive, target); }, result);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result.outcome, expected);
        // When no root is found, both lists are empty.
        QCOMPARE(result.rows.ids(), rows);
    }

    void fullDisk_data()
    {
        QTest::addColumn<TextReader>("reader");
        QTest::addColumn<QString>("expected");

        // The text readers fail when the chart's rows are written. The dump fails sooner, because
        // unpacking its oversized member already exceeds the limit.
        QTest::newRow("Krona") << TextReader::Krona
                               << QStringLiteral("Builder::StatementExecException");
        QTest::newRow("QIIME") << TextReader::Qiime
                               << QStringLiteral("Builder::StatementExecException");
        QTest::newRow("NCBI dump")
            << TextReader::Dump << QStringLiteral("TaxonomyDatabase::ExtractionException");
    }

    // A chart that outgrows the disk: the build fails, and the older chart must stay.
    void fullDisk()
    {
        QFETCH(TextReader, reader);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QString inputFile;
        // The input is larger than the limit itself, so it has to be written before the limit is
        // set.
        writeTextInput(reader, sampleAnd({ { "1", { QByteArray(hugeLineSize, 'x') } } }),
            folder.path(), inputFile);
        if (QTest::currentTestFailed())
            return;
        Result result;
        runChecked(
            [this, reader, &inputFile](const QString& target) {
                // Set inside the pipeline so that it ends with it: runChecked must be able to
                // write the older chart before and inspect the folder after. The value is 1048576
                // bytes.
                const wz::test::FileSizeLimit limit(1 << 20);
                buildText(reader, inputFile, target);
            },
            result);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(result.outcome, expected);
    }

private:
    static Qel::Ontology::SourceOntology* replayOf(const QString& fileName)
    {
        auto* source = new Qel::Ontology::SourceOntology;
        source->fileName = fileName;
        return source;
    }

    // The caller passes the new source on to addSource. The dump must not come here, as it would
    // fall into the default branch and be read as QIIME; buildText turns it away first.
    static Qel::Ontology::Source* textSource(TextReader reader, const QString& fileName)
    {
        switch (reader) {
        case TextReader::IdList:
        case TextReader::IdCounts: {
            auto* ids = new Qel::Ontology::SourceFrequencies;
            ids->fileName = fileName;
            // With two columns the second holds the count; with one, each line counts once.
            ids->columns = reader == TextReader::IdCounts ? 2 : 1;
            return ids;
        }
        case TextReader::Mgtaxa: {
            auto* table = new Qel::Ontology::SourceMgtaxaText;
            table->fileName = fileName;
            return table;
        }
        case TextReader::Krona: {
            auto* krona = new Qel::Ontology::SourceKronaText;
            krona->fileName = fileName;
            return krona;
        }
        default: {
            auto* qiime = new Qel::Ontology::SourceQiimeText;
            qiime->fileName = fileName;
            qiime->column = qiimeColumn(reader);
            return qiime;
        }
        }
    }

    // The two stages of the build task in one: the taxonomy from the archive, counted too,
    // so that the count walks whatever tree the dump makes.
    static void buildDump(const QString& archive, const QString& target)
    {
        // The database stays alive until the builder is done and is destroyed on return. That is
        // why runChecked can look for leftover unpacked files right after the pipeline.
        TaxonomyDatabase database(archive);
        database.open();
        BuilderSource builder(target);
        for (Qel::Ontology::Source* source : database.getSources())
            builder.addSource(source);
        builder.load();
        // Counting visits the whole tree, so a loop left in it by the dump would show up here.
        builder.count(false);
        builder.build();
    }

    // The id readers count into the taxonomy, trimmed, as the build task does; the others
    // make their own tree, which New keeps whole.
    void buildText(TextReader reader, const QString& inputFile, const QString& target) const
    {
        if (reader == TextReader::Dump) {
            buildDump(inputFile, target);
            return;
        }
        BuilderSource builder(target);
        // The taxonomy has to be loaded before the input, because the id readers count into nodes
        // that are already there.
        if (readsIds(reader))
            builder.addSource(replayOf(taxonomy_));
        builder.addSource(textSource(reader, inputFile));
        builder.load();
        builder.count(readsIds(reader));
        builder.build();
    }

    // Writes the input as the reader's file, or for the dump as the archive of its two.
    static void writeTextInput(
        TextReader reader, const InputMaker& input, const QString& folder, QString& inputFile)
    {
        // Passes the file name back through a parameter, because QVERIFY returns without a value
        // and works only in a void function.
        const QList<FileFormat> formats = formatsOf(reader);
        if (reader == TextReader::Dump) {
            inputFile = QDir(folder).filePath("taxdmp.zip");
            // The same maker produces both members, so damage such as odd line ends affects
            // nodes.dmp and names.dmp alike.
            QVERIFY(writeBytes(inputFile, archiveOf(input(formats.at(0)), input(formats.at(1)))));
        } else {
            inputFile = QDir(folder).filePath("input.txt");
            QVERIFY(writeBytes(inputFile, input(formats.first())));
        }
    }

    void runText(TextReader reader, const InputMaker& input, Result& result)
    {
        // The folder must live until runChecked returns, since the pipeline reads the input from
        // it.
        QTemporaryDir folder;
        QString inputFile;
        writeTextInput(reader, input, folder.path(), inputFile);
        if (QTest::currentTestFailed())
            return;
        runChecked([this, reader, &inputFile](
                       const QString& target) { buildText(reader, inputFile, target); },
            result);
    }

    // Runs the pipeline into a target that holds an older chart and checks what any input
    // must leave: after a failure the older chart byte for byte and nothing beside it; after
    // a build only the new chart, which the reader walks back whole with counts that add up;
    // and no unpacked taxonomy in the temporary folder.
    void runChecked(const Pipeline& pipeline, Result& result)
    {
        QTemporaryDir output;
        const QString target = output.filePath("target.ontology");
        // Each run gets a fresh folder and its own copy of the older chart, so a replaced target
        // cannot affect the next data row.
        QVERIFY(writeBytes(target, olderChart_));
        // Listed after the older chart is written, so the comparison below covers its size and
        // digest too.
        const QStringList before = filesIn(output.path());
        result.outcome = outcomeOf([&] { pipeline(target); });
        // The check comes before the outcome is looked at, so it covers failed and successful runs
        // alike.
        QVERIFY2(QDir(QDir::tempPath()).entryList({ "taxdmp-*" }, QDir::AllEntries).isEmpty(),
            "an unpacked taxonomy stayed behind");
        if (result.outcome != built) {
            QCOMPARE(filesIn(output.path()), before);
            return;
        }
        QCOMPARE(QDir(output.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { "target.ontology" });
        checkWalk(target);
        result.rows = wz::test::FileRows::read(target);
    }

    // Opening and reading the chart can throw, so this runs under outcomeOf too; an exception then
    // shows up by name. The number of nodes walked must match both the number the chart reports
    // and the rows in its table.
    void checkWalk(const QString& chart)
    {
        const QString outcome = outcomeOf([&chart] {
            const Ontology ontology(chart);
            CountWalk walk(ontology);
            walk.read();
            // A failure here leaves only the lambda, and the outcome below still reads "built".
            // The test is marked as failed all the same.
            QCOMPARE(walk.faults, QStringList());
            QCOMPARE(walk.nodes, ontology.getNodeNumber());
            QCOMPARE(walk.nodes, wz::test::FileRows::read(chart).nodes.size());
        });
        QCOMPARE(outcome, built);
    }

    QTemporaryDir work_;
    // Written once in initTestCase and then only read, by the replay that precedes an id reader's
    // input.
    QString taxonomy_;
    QByteArray olderChart_;
};

WZ_TEST_CORE_MAIN(HostileCorpusTest)
#include "tst_HostileCorpus.moc"
