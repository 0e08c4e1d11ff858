/*
 * Checks that wz::parser::BCP splits a text into the same records however few characters it takes
 * from the stream at a time. readAll runs the parser over a text with a given chunk size, while
 * oneChunkRecords splits the same text with plain string operations and serves as the model. One
 * test holds both against records written by hand, another holds them against each other over
 * thousands of generated short texts, and the remaining two look at field access and at the buffer
 * size.
 */
#include "ontology/BCP.h"

#include "tests/support/TestMain.h"

#include <QTest>
#include <QTextStream>

namespace {

// `last` is what may close the whole text in place of a full record separator. For ncbi it is the
// record separator without its line feed, for mgTaxa the two are equal.
struct Separators {
    QString field;
    QString record;
    QString last;
};

const Separators ncbi { QStringLiteral("\t|\t"), QStringLiteral("\t|\n"), QStringLiteral("\t|") };
const Separators mgTaxa { QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("\n") };

// Sizes 1 and 2 are shorter than ncbi's three-character separators, so a separator gets split
// between reads. 1000 is more than the longest input below, which has about 100 characters.
const QList<int> chunkSizes { 1, 2, 3, 7, 30, 1000 };

// Gives the parser's records, each split again from getLine() so that the line and the single
// fields are checked against each other on the way.
QList<QStringList> readAll(const QString& input, const Separators& separators, int chunkSize)
{
    // QTextStream reads through a pointer to a non-const QString, so it gets a local copy that
    // lives as long as the stream.
    QString text = input;
    QTextStream stream(&text, QIODevice::ReadOnly);
    wz::parser::BCP parser(stream);
    parser.fieldSeparator = separators.field;
    parser.recordSeparator = separators.record;
    parser.lastTerminator = separators.last;
    parser.setBufferSize(chunkSize);
    QList<QStringList> records;
    // Every record uses up at least one character, so n characters give at most n records. The
    // bound stops a parser that never ends at n + 1 records, and the comparison then fails instead
    // of hanging.
    while (parser.next() && records.size() <= input.size()) {
        const QStringList fields = parser.getLine().split(separators.field, Qt::KeepEmptyParts);
        // The index just past the last field must give an empty text.
        bool fieldsMatch = parser.get(fields.size()).isEmpty();
        for (int i = 0; i < fields.size(); ++i)
            fieldsMatch = fieldsMatch && parser.get(i) == fields.at(i);
        // A mismatch becomes a record of its own, which shows up in the caller's comparison.
        records << (fieldsMatch ? fields : QStringList { "fields differ from the line" });
    }
    return records;
}

// The records the whole input gives when it is read at once.
QList<QStringList> oneChunkRecords(const QString& input, const Separators& separators)
{
    QString buffer = input;
    QList<QStringList> records;
    while (!buffer.isEmpty()) {
        // This runs again for each record, on what is left. With mgTaxa, "a\n\n\n" is cut to
        // "a\n\n" and gives "a"; the rest "\n" is cut to "" and gives one empty record, so two
        // records come out of three line feeds.
        if (buffer.endsWith(separators.last))
            buffer.chop(separators.last.size());
        const int found = buffer.indexOf(separators.record);
        const QString record = found < 0 ? buffer : buffer.left(found);
        buffer = found < 0 ? QString() : buffer.mid(found + separators.record.size());
        records << record.split(separators.field, Qt::KeepEmptyParts);
    }
    return records;
}

// Adds the prefix and all its extensions by up to `length` letters, so the empty text is included
// when the prefix is empty.
void addWords(QStringList& words, const QStringList& alphabet, const QString& prefix, int length)
{
    words << prefix;
    if (length == 0)
        return;
    for (const QString& letter : alphabet)
        addWords(words, alphabet, prefix + letter, length - 1);
}

} // namespace

// Lets QVariant carry the type, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Separators)

class BCPTest : public QObject {
    Q_OBJECT

private slots:
    void records_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<Separators>("separators");
        QTest::addColumn<QList<QStringList>>("expected");

        struct Case {
            const char* name;
            QString input;
            Separators separators;
            QList<QStringList> expected;
        };
        const QString longName = QStringLiteral("Escherichia coli str. K-12 substr. MG1655");
        const QList<Case> cases {
            { "one record", "1\t|\t1\t|\tno rank\t|\n", ncbi, { { "1", "1", "no rank" } } },
            { "no final line feed", "1\t|\t1\t|\tno rank\t|", ncbi, { { "1", "1", "no rank" } } },
            { "empty field", "1\t|\t\t|\tx\t|\n", ncbi, { { "1", "", "x" } } },
            { "two records", "2\t|\t1\t|\n9\t|\t2\t|\n", ncbi, { { "2", "1" }, { "9", "2" } } },
            { "long records", "562\t|\t" + longName + "\t|\n1\t|\t" + longName + "\t|\n", ncbi,
                { { "562", longName }, { "1", longName } } },
            { "only the terminator", "\t|", ncbi, { { "" } } },
            { "empty input", "", ncbi, {} },
            { "header and record", "a\tb\tc\n1\t2\t1236\n", mgTaxa,
                { { "a", "b", "c" }, { "1", "2", "1236" } } },
            { "no trailing empty record", "h\nr\n", mgTaxa, { { "h" }, { "r" } } },
            { "empty line inside", "h\n\nr", mgTaxa, { { "h" }, { "" }, { "r" } } },
            // Each record cuts one more line feed from the end while the rest ends with one.
            { "trailing empty lines", "a\n\n\n", mgTaxa, { { "a" }, { "" } } },
            { "many trailing empty lines", "a\nb\n\n\n\n\n", mgTaxa, { { "a" }, { "b" }, { "" } } },
        };
        for (const Case& c : cases) {
            QTest::newRow(c.name) << c.input << c.separators << c.expected;
        }
    }

    void records()
    {
        QFETCH(QString, input);
        QFETCH(Separators, separators);
        QFETCH(QList<QStringList>, expected);
        // The model is held against the expected records first, because the next test has nothing
        // else to compare with.
        QCOMPARE(oneChunkRecords(input, separators), expected);
        for (int chunkSize : chunkSizes) {
            QCOMPARE(readAll(input, separators, chunkSize), expected);
        }
    }

    // Every short text over the separators' own characters splits as if read at once.
    void everyChunkSizeGivesTheOneChunkRecords_data()
    {
        QTest::addColumn<QStringList>("alphabet");
        QTest::addColumn<Separators>("separators");
        QTest::addColumn<int>("length");
        // Four letters and lengths 0 to 7 make 21845 texts, each read with all six chunk sizes;
        // three letters and lengths 0 to 8 make 9841.
        QTest::newRow("ncbi") << QStringList { "a", "\t", "|", "\n" } << ncbi << 7;
        QTest::newRow("mg-taxa") << QStringList { "a", "\t", "\n" } << mgTaxa << 8;
        // The terminator is both the start and the end of the record separator, and the separator
        // can overlap itself. "abab" loses its final "ab" before the search, so it is one record
        // "ab" and not an empty one.
        const Separators overlapping { "x", "abab", "ab" };
        QTest::newRow("overlapping") << QStringList { "a", "b", "x" } << overlapping << 8;
    }

    void everyChunkSizeGivesTheOneChunkRecords()
    {
        QFETCH(QStringList, alphabet);
        QFETCH(Separators, separators);
        QFETCH(int, length);
        QStringList inputs;
        addWords(inputs, alphabet, QString(), length);
        for (const QString& input : qAsConst(inputs)) {
            const auto expected = oneChunkRecords(input, separators);
            for (int chunkSize : chunkSizes) {
                if (readAll(input, separators, chunkSize) != expected)
                    QFAIL(qPrintable(
                        QStringLiteral("input \"%1\", chunk size %2")
                            .arg(QString(input).replace('\t', "\\t").replace('\n', "\\n"))
                            .arg(chunkSize)));
            }
        }
    }

    void fieldAccess()
    {
        QString text = QStringLiteral("1\t|\t2\t|\n");
        QTextStream stream(&text, QIODevice::ReadOnly);
        wz::parser::BCP parser(stream);
        parser.fieldSeparator = ncbi.field;
        parser.recordSeparator = ncbi.record;
        parser.lastTerminator = ncbi.last;
        QVERIFY(parser.next());
        QCOMPARE(parser.getLine(), QStringLiteral("1\t|\t2"));
        QCOMPARE(parser.get(1), QStringLiteral("2"));
        // Indexes on either side of the valid range give an empty text instead of failing.
        QCOMPARE(parser.get(2), QString());
        QCOMPARE(parser.get(-1), QString());
        QVERIFY(!parser.next());
        // Once the input is used up, further calls keep returning false.
        QVERIFY(!parser.next());
    }

    void bufferSizeBelowOneGivesTheDefault_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -5;
    }

    void bufferSizeBelowOneGivesTheDefault()
    {
        QFETCH(int, size);
        QString text = QStringLiteral("a\nb\n") + QString(100, 'c');
        QTextStream stream(&text, QIODevice::ReadOnly);
        wz::parser::BCP parser(stream);
        parser.recordSeparator = QStringLiteral("\n");
        // A valid size is set first, so the test also shows that a size below one does not just
        // leave the earlier size in force.
        parser.setBufferSize(7);
        parser.setBufferSize(size);
        QVERIFY(parser.next());
        // The first record ends after two characters, so one read is enough, and the position in
        // the 104-character text shows the size of that read: 30, not 7.
        QCOMPARE(stream.pos(), qint64(30));
    }
};

WZ_TEST_CORE_MAIN(BCPTest)
#include "tst_BCP.moc"
