/*
 * Checks that a JSON file holding a data array beside a descriptor and a version survives a save
 * and a load, and that unsuitable files are refused with the right exception. Each test works on
 * one path inside a temporary folder that init() renews, so no test sees the files of another.
 * Saving goes through the static save(), loading through the constructor, and both take the same
 * Info of path, expected descriptor and expected version. Several tests bypass one side by writing
 * or reading raw bytes, which pins down the format on disk and not just the agreement of the two
 * sides.
 */
#include "editor/JsonDataFile.h"

#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using wz::JsonDataFile;

namespace {

// Read during static start-up: the keys need no start-up call of their own.
const QString earlyKeys = JsonDataFile::DATA + QLatin1Char(' ') + JsonDataFile::DESCRIPTOR
    + QLatin1Char(' ') + JsonDataFile::VERSION;

const QString descriptor = QStringLiteral("vorlan-piechart");
constexpr int version = 1;
constexpr qint64 MiB = 1024 * 1024;

// An object and a plain string sit side by side, so the round trip also shows that entries of
// mixed kinds are kept as they are.
QJsonArray sampleData()
{
    return QJsonArray { QJsonObject { { QStringLiteral("id"), 1 },
                            { QStringLiteral("parent-id"), 0 }, { QStringLiteral("type"), 3 },
                            { QStringLiteral("data"), QJsonObject() } },
        QStringLiteral("second") };
}

// An exception type can't be a column value, so the data rows name the expected exception through
// this enum and refused() maps each catch branch back to it.
enum class Refusal { FileOpen, WrongDescriptor, DifferentVersion };

} // namespace

Q_DECLARE_METATYPE(Refusal)

class TestJsonDataFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void keysUsableAtStartUp();
    void roundTrip_data();
    void roundTrip();
    void indentedForm();
    void otherMembersIgnored();
    void refused_data();
    void refused();
    void nonRegularFileRefused_data();
    void nonRegularFileRefused();
    void saveIntoMissingFolder();
    void saveOverLongerFile();
    void saveOverNonRegularFile();
    void failedSaveKeepsOldFile();

private:
    QString path() const { return dir_->filePath(QStringLiteral("chart.pie")); }
    // Built anew on each call because path() depends on the current temporary folder.
    JsonDataFile::Info info() const { return JsonDataFile::Info(path(), descriptor, version); }

    // Replaced before every test function and data row. Destroying the old QTemporaryDir removes
    // its folder with whatever the test left there.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestJsonDataFile::init()
{
    // QtTest calls init() before each data row too, so every row starts with an empty folder and
    // no file at path().
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestJsonDataFile::keysUsableAtStartUp()
{
    // The order in which static objects of different source files are constructed is not fixed. A
    // key that needed construction at run time could still be empty when earlyKeys was joined, and
    // its word would be missing here.
    QCOMPARE(earlyKeys, QStringLiteral("data descriptor version"));
}

void TestJsonDataFile::roundTrip_data()
{
    QTest::addColumn<QJsonArray>("data");
    // An empty array must come back as an empty array, not as a refusal for lack of data.
    QTest::newRow("empty") << QJsonArray();
    QTest::newRow("records") << sampleData();
}

void TestJsonDataFile::roundTrip()
{
    // The file object is built after the save and reads from disk, so equal values prove that all
    // three parts were really written.
    QFETCH(QJsonArray, data);
    JsonDataFile::save(info(), data);
    const JsonDataFile file(info());
    QCOMPARE(file.descriptor(), descriptor);
    QCOMPARE(file.version(), version);
    QCOMPARE(file.data(), data);
}

// Four spaces a level, one member a line, the keys in ascending order.
void TestJsonDataFile::indentedForm()
{
    // Comparing the exact bytes also fixes the newline after the closing brace and the plain \n
    // line ends.
    JsonDataFile::save(info(), QJsonArray { 7 });
    QCOMPARE(wz::test::readFile(path()),
        QByteArray("{\n"
                   "    \"data\": [\n"
                   "        7\n"
                   "    ],\n"
                   "    \"descriptor\": \"vorlan-piechart\",\n"
                   "    \"version\": 1\n"
                   "}\n"));
}

void TestJsonDataFile::otherMembersIgnored()
{
    // The members stand in another order than save() writes, an unknown one is added, and "data"
    // is an object. The load still succeeds, and data that is not an array reads as an empty
    // array.
    wz::test::writeFile(path(),
        R"({"extra": true, "version": 1, "descriptor": "vorlan-piechart", "data": {"a": 1}})");
    const JsonDataFile file(info());
    QCOMPARE(file.data(), QJsonArray());
}

void TestJsonDataFile::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Refusal>("refusal");
    QTest::newRow("another descriptor")
        << QByteArray(R"({"descriptor": "other", "version": 1, "data": []})")
        << Refusal::WrongDescriptor;
    // The comparison is case-sensitive: one capital letter is enough for a refusal.
    QTest::newRow("descriptor in another case")
        << QByteArray(R"({"descriptor": "Vorlan-piechart", "version": 1, "data": []})")
        << Refusal::WrongDescriptor;
    QTest::newRow("descriptor no string")
        << QByteArray(R"({"descriptor": 1, "version": 1, "data": []})") << Refusal::WrongDescriptor;
    // Content that can't be parsed yields no descriptor, so it is reported as a wrong descriptor
    // and not as a failure to open the file.
    QTest::newRow("no JSON") << QByteArray("vorlan-piechart") << Refusal::WrongDescriptor;
    // The text breaks off inside the "data" key, after a complete and correct descriptor and
    // version. A broken document counts as a whole, so its readable start doesn't help.
    QTest::newRow("cut short") << QByteArray(
        R"({"descriptor": "vorlan-piechart", "version": 1, "da)")
                               << Refusal::WrongDescriptor;
    QTest::newRow("empty") << QByteArray() << Refusal::WrongDescriptor;
    QTest::newRow("an array") << QByteArray("[]") << Refusal::WrongDescriptor;
    // The descriptor is checked first.
    QTest::newRow("both wrong") << QByteArray(R"({"descriptor": "other", "version": 2})")
                                << Refusal::WrongDescriptor;
    QTest::newRow("newer version")
        << QByteArray(R"({"descriptor": "vorlan-piechart", "version": 2, "data": []})")
        << Refusal::DifferentVersion;
    QTest::newRow("older version")
        << QByteArray(R"({"descriptor": "vorlan-piechart", "version": 0, "data": []})")
        << Refusal::DifferentVersion;
    // A missing version is not taken as the expected one, even though the descriptor matches.
    QTest::newRow("version missing")
        << QByteArray(R"({"descriptor": "vorlan-piechart", "data": []})")
        << Refusal::DifferentVersion;
    // Cutting off the fraction would turn 1.5 into the expected 1, so the value must be whole to
    // match.
    QTest::newRow("version not whole")
        << QByteArray(R"({"descriptor": "vorlan-piechart", "version": 1.5, "data": []})")
        << Refusal::DifferentVersion;
    // A number written as text is not converted, although its digits would match.
    QTest::newRow("version a string")
        << QByteArray(R"({"descriptor": "vorlan-piechart", "version": "1", "data": []})")
        << Refusal::DifferentVersion;
    // Past int range: not wrapped round onto the expected version.
    QTest::newRow("version out of range")
        << QByteArray(R"({"descriptor": "vorlan-piechart", "version": 4294967297, "data": []})")
        << Refusal::DifferentVersion;
}

void TestJsonDataFile::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(Refusal, refusal);
    wz::test::writeFile(path(), content);
    // QFAIL returns from the test if the constructor doesn't throw. An exception of neither caught
    // type is not handled here, so a failure to open the file can't pass for one of the two
    // refusals.
    try {
        const JsonDataFile file(info());
        QFAIL("the file was accepted");
    } catch (const JsonDataFile::WrongDescriptorException&) {
        QCOMPARE(refusal, Refusal::WrongDescriptor);
    } catch (const JsonDataFile::DifferentVersionException&) {
        QCOMPARE(refusal, Refusal::DifferentVersion);
    }
}

void TestJsonDataFile::nonRegularFileRefused_data()
{
    QTest::addColumn<QString>("kind");
    // The empty kind tells the test to create nothing, so the path simply doesn't exist.
    QTest::newRow("missing") << QString();
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
}

// Refused before any open, so a FIFO with no writer cannot block the read.
void TestJsonDataFile::nonRegularFileRefused()
{
    QFETCH(QString, kind);
    // Some file systems can't hold a FIFO, for example. The row is then skipped, since the refusal
    // can't be tried without the file.
    if (!kind.isEmpty() && !wz::test::makeNonRegularFile(path(), kind))
        QSKIP("the file system refuses such a file");
    QVERIFY_EXCEPTION_THROWN(JsonDataFile file(info()), JsonDataFile::FileOpenException);
}

void TestJsonDataFile::saveIntoMissingFolder()
{
    const QString target = dir_->filePath(QStringLiteral("missing/chart.pie"));
    QVERIFY_EXCEPTION_THROWN(
        JsonDataFile::save(JsonDataFile::Info(target, descriptor, version), sampleData()),
        JsonDataFile::FileOpenException);
    // The failed save must not create the missing parent folder on the way.
    QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("missing"))));
}

void TestJsonDataFile::saveOverLongerFile()
{
    JsonDataFile::save(info(), QJsonArray());
    // The bytes of a fresh save serve as the yardstick for the save over existing content.
    const QByteArray expected = wz::test::readFile(path());
    // These 10,000 bytes are far more than the saved document needs. If the save overwrote the
    // start without dropping the rest, a tail of x would remain.
    wz::test::writeFile(path(), QByteArray(10000, 'x'));
    JsonDataFile::save(info(), QJsonArray());
    QCOMPARE(wz::test::readFile(path()), expected);
}

void TestJsonDataFile::saveOverNonRegularFile()
{
    // A folder takes the place of the target file, and it must still be a folder after the refused
    // save.
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("chart.pie")));
    QVERIFY_EXCEPTION_THROWN(
        JsonDataFile::save(info(), sampleData()), JsonDataFile::FileOpenException);
    QVERIFY(QFileInfo(path()).isDir());
}

// A save cut short by a full disk throws and leaves the old file and no stray file.
void TestJsonDataFile::failedSaveKeepsOldFile()
{
    const QByteArray old(R"({"descriptor": "vorlan-piechart", "version": 1, "data": []})");
    wz::test::writeFile(path(), old);
    // Each record has 23 characters, so the text alone comes to 2,300,000 bytes, well over the
    // limit of 1,048,576. The save therefore fails partway through the output.
    QJsonArray big;
    for (int i = 0; i < 100000; ++i)
        big.append(QStringLiteral("a record of some length"));
    {
        // The block confines the limit to the save, so it has ended before the results are read
        // back.
        const wz::test::FileSizeLimit limit(MiB);
        QVERIFY_EXCEPTION_THROWN(JsonDataFile::save(info(), big), JsonDataFile::FileOpenException);
    }
    QCOMPARE(wz::test::readFile(path()), old);
    // Hidden entries are listed too, so a leftover temporary file whose name starts with a dot
    // would also fail the comparison.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList(QStringLiteral("chart.pie")));
}

WZ_TEST_CORE_MAIN(TestJsonDataFile)
#include "tst_JsonDataFile.moc"
