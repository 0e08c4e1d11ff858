/*
 * Checks trees of typed properties: how they are built, walked, searched, saved and loaded. Small
 * trees are written as words by buildShape(), and fullWalk() and leafWalk() turn the walks back
 * into words, so structure can be compared as text. For values, KindsTree holds one leaf of each
 * kind away from its default; its values go as JSON or variants into a tree from
 * buildFreshKinds(), and typedValue() compares the leaves on both sides. Paths are matched exactly
 * and do not depend on how the sets are nested.
 */
#include "edit/PropertySet.h"
#include "tests/edit/PlainProperties.h"
#include "tests/support/WidgetTestMain.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>

using wz::edit::Property;
using wz::edit::PropertyBasic;
using wz::edit::PropertyColor;
using wz::edit::PropertyFont;
using wz::edit::PropertySet;
using namespace wz::test;

namespace {

// Builds a tree from words: "T(" opens a set T, ")" closes it, any other word is a text leaf.
void buildShape(PropertySet& root, const QString& shape)
{
    // The builder remembers which set is open, so one builder has to serve the whole loop. A new
    // one per word would start at the root again.
    auto builder = root.beginProperties();
    // Words are split at spaces only, so "b)" would become a leaf of that name instead of closing
    // a set. An empty shape gives no words and leaves the root empty.
    const QStringList words = shape.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (word == QLatin1String(")"))
            builder.closeSet();
        else if (word.endsWith(QLatin1Char('(')))
            builder.openSet(infoOf(word.chopped(1)));
        else
            builder.prop<PlainString>(infoOf(word));
    }
    builder.endProperties();
}

// Each position of the full walk: "T{" at a set start, "}" and the current path at a set end.
QString fullWalk(const PropertySet& root)
{
    QStringList positions;
    PropertySet::Iterator walk = root.getProperties();
    for (; !walk.atEnd(); ++walk) {
        // At a set end the walk still shows the element it reached last. For "T( b c )" that gives
        // "}c"; for an empty set it is the set itself, giving "}E".
        if (walk.atSetEnd())
            positions << QLatin1Char('}') + walk.current->info.path;
        else if (walk.atSetStart())
            positions << walk.current->info.path + QLatin1Char('{');
        else
            positions << walk.current->info.path;
    }
    // The end of the whole walk must count as a set end too, even for an empty root. The extra
    // words make the comparison fail if it does not.
    if (!walk.atSetEnd())
        positions << QStringLiteral("end without set end");
    return positions.join(QLatin1Char(' '));
}

QString leafWalk(const PropertySet& root)
{
    QStringList leaves;
    // This walk goes through nested sets without stopping at them, so it needs no check for set
    // starts or ends.
    for (auto leaf = root.getBasicProperties(); !leaf.atEnd(); ++leaf)
        leaves << leaf.current->info.path;
    return leaves.join(QLatin1Char(' '));
}

QFont installedFont()
{
    // Without any installed family the default one is used; size 13 and bold are set in either
    // case. Repeated calls must give equal fonts, because the tests call this again to get the
    // expected value.
    const QStringList families = QFontDatabase().families();
    QFont font(families.isEmpty() ? QFont().family() : families.last(), 13);
    font.setBold(true);
    return font;
}

// One leaf of each kind, spread over nested sets, none at its default.
struct KindsTree {
    // The leaves in "numbers" and "angles" have paths without the set's name, while those in
    // "look" carry it as a prefix. A lookup that built paths from the nesting would miss the first
    // group. The count exceeds the int range and the colour is half transparent, so a narrowed
    // number or a dropped alpha shows.
    KindsTree()
    {
        root.beginProperties()
            .prop<PlainBool>(infoOf(QStringLiteral("flag")), true)
            .openSet(infoOf(QStringLiteral("numbers")))
            .prop<PlainInteger>(infoOf(QStringLiteral("count")), Q_INT64_C(3000000000))
            .prop<PlainDouble>(infoOf(QStringLiteral("ratio")), 0.25)
            .openSet(infoOf(QStringLiteral("angles")))
            .prop<PlainDoubleAngle>(infoOf(QStringLiteral("turn")), -45.5)
            .prop<PlainDoublePositive>(infoOf(QStringLiteral("length")), 12.0)
            .closeSet()
            .closeSet()
            .prop<PlainString>(infoOf(QStringLiteral("text")), QStringLiteral("Bacteria"))
            .openSet(infoOf(QStringLiteral("look")))
            .prop<PlainColor>(infoOf(QStringLiteral("look.color")), QColor(16, 32, 48, 128))
            .prop<PlainFont>(infoOf(QStringLiteral("look.font")), installedFont())
            .prop<PlainOption>(infoOf(QStringLiteral("look.style")),
                QStringList {
                    QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Dashed") },
                2)
            .closeSet()
            .endProperties();
    }

    PropertySet root;
};

// These are the leaf paths of KindsTree in walk order. A new kind has to be added here as well as
// in KindsTree, buildFreshKinds() and typedValue(), or the round trips will not cover it.
QStringList kindPaths()
{
    return { QStringLiteral("flag"), QStringLiteral("count"), QStringLiteral("ratio"),
        QStringLiteral("turn"), QStringLiteral("length"), QStringLiteral("text"),
        QStringLiteral("look.color"), QStringLiteral("look.font"), QStringLiteral("look.style") };
}

// The leaf's own typed value, so that an invalid colour is told from opaque black.
QVariant typedValue(const PropertySet& root, const QString& path)
{
    // An unknown path gives a null leaf. Each cast of null is null again, so such a path falls
    // through to the invalid variant at the end.
    const auto leaf = root.findBasicProperty(path);
    if (auto* plain = dynamic_cast<const PlainBool*>(leaf.get()))
        return plain->value;
    // The cast fixes the variant's type to qlonglong, the type used for the expected counts.
    if (auto* plain = dynamic_cast<const PlainInteger*>(leaf.get()))
        return QVariant(qlonglong(plain->value));
    if (auto* plain = dynamic_cast<const PlainDouble*>(leaf.get()))
        return plain->value;
    if (auto* plain = dynamic_cast<const PlainDoubleAngle*>(leaf.get()))
        return plain->value;
    if (auto* plain = dynamic_cast<const PlainDoublePositive*>(leaf.get()))
        return plain->value;
    if (auto* plain = dynamic_cast<const PlainString*>(leaf.get()))
        return plain->value;
    if (auto* plain = dynamic_cast<const PlainColor*>(leaf.get()))
        return plain->value;
    if (auto* plain = dynamic_cast<const PlainFont*>(leaf.get()))
        return plain->value;
    if (auto* plain = dynamic_cast<const PlainOption*>(leaf.get()))
        return plain->value;
    return QVariant();
}

// In the data tables this stands for a key that is absent. That is not the same as JSON null,
// which is a value stored under its key.
QJsonValue missing()
{
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

// The class has no members: each test builds its own trees, so tests and data rows can run in any
// order.
class PropertySetTest : public QObject {
    Q_OBJECT

private slots:
    void info()
    {
        const wz::edit::PropertyInfo empty;
        QVERIFY(empty.path.isEmpty() && empty.name.isEmpty() && empty.label.isEmpty());
        const wz::edit::PropertyInfo info(
            QStringLiteral("position.x"), QStringLiteral("x"), QStringLiteral("x coordinate"));
        const wz::edit::PropertyInfo copy(info);
        QCOMPARE(copy.path, QStringLiteral("position.x"));
        QCOMPARE(copy.name, QStringLiteral("x"));
        QCOMPARE(copy.label, QStringLiteral("x coordinate"));
        // A set takes its info the way a leaf does and starts without children. The root used
        // elsewhere is made without info, so its path is empty.
        const PropertySet set(info);
        QCOMPARE(set.info.path, QStringLiteral("position.x"));
        QVERIFY(set.empty());
        QVERIFY(PropertySet().info.path.isEmpty());
    }

    void walks_data()
    {
        // The columns are the shape to build, the positions of the full walk, and the leaves
        // alone.
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("leaves");
        QTest::newRow("a set between leaves")
            << QStringLiteral("a T( b c ) d") << QStringLiteral("a T{ b c }c d")
            << QStringLiteral("a b c d");
        // An empty set still takes two positions, a start and an end, and both show the set
        // itself. The leaf walk passes over it.
        QTest::newRow("an empty nested set")
            << QStringLiteral("a E( ) d") << QStringLiteral("a E{ }E d") << QStringLiteral("a d");
        // Two sets end after c, and each end is a position of its own. Both show c, because the
        // walk has not reached anything newer.
        QTest::newRow("ends in a set ending in a set")
            << QStringLiteral("a S( b U( c ) )") << QStringLiteral("a S{ b U{ c }c }c")
            << QStringLiteral("a b c");
        // The inner set is the last element reached, so the end of S shows U and not S. Without
        // leaves the leaf walk is empty.
        QTest::newRow("nested empty sets")
            << QStringLiteral("S( U( ) )") << QStringLiteral("S{ U{ }U }U") << QString();
        QTest::newRow("only an empty set")
            << QStringLiteral("E( )") << QStringLiteral("E{ }E") << QString();
        // The root has no start or end position of its own, so nothing is listed.
        QTest::newRow("empty root") << QString() << QString() << QString();
        QTest::newRow("leaves only")
            << QStringLiteral("a b") << QStringLiteral("a b") << QStringLiteral("a b");
    }

    void walks()
    {
        QFETCH(QString, shape);
        QFETCH(QString, full);
        QFETCH(QString, leaves);
        PropertySet root;
        buildShape(root, shape);
        QCOMPARE(fullWalk(root), full);
        QCOMPARE(leafWalk(root), leaves);
    }

    void walkAtItsEndStays()
    {
        PropertySet root;
        buildShape(root, QStringLiteral("a T( b )"));
        auto walk = root.getProperties();
        // The positions are a, the start of T, b and the end of T. One more step reaches the end
        // of the walk, with b still current.
        while (!walk.atEnd())
            ++walk;
        const auto last = walk.current;
        // A step at the end must change nothing: neither the current element nor the set-end
        // state.
        ++walk;
        QVERIFY(walk.atEnd());
        QVERIFY(walk.atSetEnd());
        QVERIFY(!walk.atSetStart());
        QCOMPARE(walk.current, last);
    }

    // The current element is null only if the walk never reached one. That is different from a
    // walk that ran to its end, which keeps its last element.
    void emptyRootWalksHaveNoCurrent()
    {
        PropertySet root;
        QVERIFY(root.getProperties().atEnd());
        QVERIFY(!root.getProperties().current);
        QVERIFY(root.getBasicProperties().atEnd());
        QVERIFY(!root.getBasicProperties().current);
        // With only an empty set in the tree, the full walk would have a current element but the
        // leaf walk has none.
        buildShape(root, QStringLiteral("E( )"));
        QVERIFY(root.getBasicProperties().atEnd());
        QVERIFY(!root.getBasicProperties().current);
    }

    void setStartShowsTheSet()
    {
        PropertySet root;
        buildShape(root, QStringLiteral("a T( b )"));
        auto walk = root.getProperties();
        // One step leads from a to the start of T. There the walk shows the set object held by the
        // root, so a caller can cast it to PropertySet.
        ++walk;
        QVERIFY(walk.atSetStart());
        QCOMPARE(walk.current, root.at(1));
        QVERIFY(dynamic_cast<PropertySet*>(walk.current.get()));
    }

    void builderAppendsAcrossBlocks()
    {
        PropertySet root;
        root.beginProperties().prop<PlainString>(infoOf(QStringLiteral("a"))).endProperties();
        // T is left open when this block ends. The next block must start at the root again, so c
        // becomes a sibling of T and not its child.
        root.beginProperties()
            .openSet(infoOf(QStringLiteral("T")))
            .prop<PlainString>(infoOf(QStringLiteral("b")))
            .endProperties();
        root.beginProperties().prop<PlainString>(infoOf(QStringLiteral("c"))).endProperties();
        QCOMPARE(fullWalk(root), QStringLiteral("a T{ b }b c"));
    }

    void closeSetWithoutOpenSetDoesNothing()
    {
        PropertySet root;
        // The first closeSet() comes with only the root open, and the last one after T is already
        // closed. Both are ignored, so a and b land in the root.
        root.beginProperties()
            .closeSet()
            .prop<PlainString>(infoOf(QStringLiteral("a")))
            .openSet(infoOf(QStringLiteral("T")))
            .closeSet()
            .closeSet()
            .prop<PlainString>(infoOf(QStringLiteral("b")))
            .endProperties();
        QCOMPARE(fullWalk(root), QStringLiteral("a T{ }T b"));
    }

    void builderPassesFurtherArguments()
    {
        PropertySet root;
        // What follows the info is handed on to the leaf's constructor, here the option names and
        // the chosen index.
        root.beginProperties()
            .prop<PlainOption>(infoOf(QStringLiteral("style")),
                QStringList { QStringLiteral("None"), QStringLiteral("Solid") }, 1)
            .endProperties();
        QCOMPARE(root.getPropertyValue(QStringLiteral("style")), QVariant(1));
        auto* style = dynamic_cast<PlainOption*>(root.at(0).get());
        QVERIFY(style);
        // An option's id is its position in the list of names, so "Solid" is 1.
        QCOMPARE(style->getIdByName(QStringLiteral("Solid")), 1);
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("path");
        // Rows that find nothing carry -1, which the test does not use.
        QTest::addColumn<int>("leafIndex");
        QTest::addColumn<bool>("found");
        // Leaves are numbered in walk order: a 0, p.x 1, p.y 2, a 3 (a repeated path), b 4.
        QTest::newRow("a leaf") << QStringLiteral("p.y") << 2 << true;
        QTest::newRow("the first of two") << QStringLiteral("a") << 0 << true;
        QTest::newRow("inside a nested set") << QStringLiteral("b") << 4 << true;
        // Matching is exact: other case, the beginning of a path and the path of a set all fail.
        // An empty path finds nothing either, even though the root's own path is empty.
        QTest::newRow("other case") << QStringLiteral("P.x") << -1 << false;
        QTest::newRow("a part of a path") << QStringLiteral("p.") << -1 << false;
        QTest::newRow("a set") << QStringLiteral("p") << -1 << false;
        QTest::newRow("unknown") << QStringLiteral("q") << -1 << false;
        QTest::newRow("empty") << QString() << -1 << false;
    }

    void lookups()
    {
        QFETCH(QString, path);
        QFETCH(int, leafIndex);
        QFETCH(bool, found);
        PropertySet root;
        // Each leaf's value is its own number in walk order, so the value read back tells which
        // leaf was found. The two leaves named "a" hold 0 and 3.
        root.beginProperties()
            .prop<PlainInteger>(infoOf(QStringLiteral("a")), 0)
            .openSet(infoOf(QStringLiteral("p")))
            .prop<PlainInteger>(infoOf(QStringLiteral("p.x")), 1)
            .prop<PlainInteger>(infoOf(QStringLiteral("p.y")), 2)
            .closeSet()
            .openSet(infoOf(QStringLiteral("s")))
            .prop<PlainInteger>(infoOf(QStringLiteral("a")), 3)
            .prop<PlainInteger>(infoOf(QStringLiteral("b")), 4)
            .closeSet()
            .endProperties();

        const auto leaf = root.findBasicProperty(path);
        QCOMPARE(bool(leaf), found);
        // An unknown path gives an invalid variant, which can be told from a leaf that holds 0.
        QCOMPARE(root.getPropertyValue(path), found ? QVariant(qlonglong(leafIndex)) : QVariant());
        // This is checked only for found leaves: findProperty() also accepts sets, so for "p" it
        // would return one where the leaf lookup returns null.
        if (found)
            QCOMPARE(root.findProperty(path), std::static_pointer_cast<Property>(leaf));
    }

    void setsOnlyThroughFindProperty()
    {
        PropertySet root;
        // The root holds the leaf a, the set T and a leaf that is also called T. The empty set U
        // is the second child of the set T.
        buildShape(root, QStringLiteral("a T( b U( ) ) T"));
        const auto set = std::static_pointer_cast<PropertySet>(root.at(1));
        QVERIFY(!root.findBasicProperty(QStringLiteral("U")));
        QCOMPARE(root.findProperty(QStringLiteral("U")), set->at(1));
        // The set comes first in walk order, the leaf of the same path after it.
        QCOMPARE(root.findProperty(QStringLiteral("T")), root.at(1));
        // The leaf lookup passes over the set of the same path and goes on to the leaf behind it.
        // The cast gives both sides of the comparison the same pointer type.
        QCOMPARE(std::static_pointer_cast<Property>(root.findBasicProperty(QStringLiteral("T"))),
            root.at(2));
    }

    void setPropertyValueOnUnknownPathDoesNothing()
    {
        KindsTree tree;
        const QJsonValue before = tree.root.getJsonValue();
        // "numbers" is the path of a set, "Flag" differs from the leaf only in case, and "nothing"
        // does not exist. None of the three may touch a leaf.
        tree.root.setPropertyValue(QStringLiteral("numbers"), 5);
        tree.root.setPropertyValue(QStringLiteral("Flag"), false);
        tree.root.setPropertyValue(QStringLiteral("nothing"), 5);
        QCOMPARE(tree.root.getJsonValue(), before);
    }

    void jsonForm()
    {
        KindsTree tree;
        // The object is flat: leaves are keyed by path and the nested sets leave no trace. The
        // colour text is alpha, red, green, blue in hex, so (16, 32, 48, 128) becomes #80102030.
        // An option is saved as its index, not its name.
        const QJsonObject expected {
            { QStringLiteral("flag"), true },
            { QStringLiteral("count"), 3000000000.0 },
            { QStringLiteral("ratio"), 0.25 },
            { QStringLiteral("turn"), -45.5 },
            { QStringLiteral("length"), 12.0 },
            { QStringLiteral("text"), QStringLiteral("Bacteria") },
            { QStringLiteral("look.color"), QStringLiteral("#80102030") },
            { QStringLiteral("look.font"), installedFont().toString() },
            { QStringLiteral("look.style"), 2 },
        };
        QCOMPARE(tree.root.getJsonValue(), QJsonValue(expected));
    }

    // Through the text of a document, as a chart file carries it.
    void jsonRoundTrip()
    {
        KindsTree saved;
        // Going through bytes makes the numbers pass through text and back, which comparing the
        // JSON values in memory would not cover.
        const QByteArray text
            = QJsonDocument(saved.root.getJsonValue().toObject()).toJson(QJsonDocument::Compact);
        PropertySet fresh;
        buildFreshKinds(fresh);
        fresh.setJsonValue(QJsonDocument::fromJson(text).object());
        for (const QString& path : kindPaths())
            QCOMPARE(typedValue(fresh, path), typedValue(saved.root, path));
        // The loop only compares the two trees with each other. These two checks name the values
        // that are easiest to lose, so a loss in both trees would show.
        QCOMPARE(typedValue(fresh, QStringLiteral("look.color")).value<QColor>().alpha(), 128);
        QCOMPARE(typedValue(fresh, QStringLiteral("count")), QVariant(Q_INT64_C(3000000000)));
    }

    void variantRoundTrip_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& path : kindPaths())
            QTest::newRow(qPrintable(path)) << path;
    }

    void variantRoundTrip()
    {
        QFETCH(QString, path);
        KindsTree saved;
        PropertySet fresh;
        buildFreshKinds(fresh);
        // Only one leaf is set per row. The value passed may be in another form than the leaf's
        // own: a colour or font travels as text and has to be parsed again.
        fresh.setPropertyValue(path, saved.root.getPropertyValue(path));
        QCOMPARE(typedValue(fresh, path), typedValue(saved.root, path));
    }

    void variantForms()
    {
        KindsTree tree;
        QCOMPARE(
            tree.root.getPropertyValue(QStringLiteral("count")), QVariant(qlonglong(3000000000)));
        QCOMPARE(tree.root.getPropertyValue(QStringLiteral("look.color")),
            QVariant(QStringLiteral("#80102030")));
        QCOMPARE(tree.root.getPropertyValue(QStringLiteral("look.font")),
            QVariant(installedFont().toString()));
        QCOMPARE(tree.root.getPropertyValue(QStringLiteral("look.style")), QVariant(2));
        // These helpers turn the text form back into a value. Text that is no colour gives an
        // invalid colour, while unusable font text and an invalid variant both give the default
        // font.
        QCOMPARE(PropertyColor::toQColor(QStringLiteral("#80102030")), QColor(16, 32, 48, 128));
        QVERIFY(!PropertyColor::toQColor(QStringLiteral("no colour")).isValid());
        QCOMPARE(PropertyFont::toQFont(installedFont().toString()), installedFont());
        QCOMPARE(PropertyFont::toQFont(QStringLiteral("x,y,z")), QFont());
        QCOMPARE(PropertyFont::toQFont(QVariant()), QFont());
    }

    void duplicatePaths()
    {
        PropertySet root;
        root.beginProperties()
            .prop<PlainInteger>(infoOf(QStringLiteral("same")), 1)
            .openSet(infoOf(QStringLiteral("T")))
            .prop<PlainInteger>(infoOf(QStringLiteral("same")), 2)
            .closeSet()
            .endProperties();
        // Both leaves write to the same key in walk order, so the later value, 2, is the one
        // saved. Reading by path stops at the first match and gives 1.
        QCOMPARE(root.getJsonValue(), QJsonValue(QJsonObject { { QStringLiteral("same"), 2 } }));
        QCOMPARE(root.getPropertyValue(QStringLiteral("same")), QVariant(qlonglong(1)));

        // Loading goes through all the leaves and looks up each one's key, so both get the 7.
        // Saving and loading such a tree therefore makes the two values equal.
        root.setJsonValue(QJsonObject { { QStringLiteral("same"), 7 } });
        auto* first = static_cast<PlainInteger*>(root.at(0).get());
        auto* second = static_cast<PlainInteger*>(
            std::static_pointer_cast<PropertySet>(root.at(1))->at(0).get());
        QCOMPARE(first->value, Q_INT64_C(7));
        QCOMPARE(second->value, Q_INT64_C(7));
    }

    // None of these values has a key that matches a leaf. In the last row "numbers" names a set
    // and "Flag" has the wrong case, so both count as unknown.
    void missingKeysGiveDefaults_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("empty object") << QJsonValue(QJsonObject());
        QTest::newRow("no object") << QJsonValue(5);
        QTest::newRow("an array") << QJsonValue(QJsonArray { 1, 2 });
        QTest::newRow("undefined") << missing();
        QTest::newRow("only unknown keys") << QJsonValue(
            QJsonObject { { QStringLiteral("numbers"), 5 }, { QStringLiteral("Flag"), true } });
    }

    void missingKeysGiveDefaults()
    {
        QFETCH(QJsonValue, value);
        // No leaf starts at its default, so one that kept its old value when its key is missing
        // would be noticed.
        KindsTree tree;
        tree.root.setJsonValue(value);
        QCOMPARE(typedValue(tree.root, QStringLiteral("flag")), QVariant(false));
        QCOMPARE(typedValue(tree.root, QStringLiteral("count")), QVariant(qlonglong(0)));
        QCOMPARE(typedValue(tree.root, QStringLiteral("ratio")), QVariant(0.0));
        QCOMPARE(typedValue(tree.root, QStringLiteral("turn")), QVariant(0.0));
        QCOMPARE(typedValue(tree.root, QStringLiteral("length")), QVariant(0.0));
        QCOMPARE(typedValue(tree.root, QStringLiteral("text")), QVariant(QString()));
        // The default colour is an invalid one, not black.
        QCOMPARE(typedValue(tree.root, QStringLiteral("look.color")), QVariant(QColor()));
        QCOMPARE(typedValue(tree.root, QStringLiteral("look.font")), QVariant(QFont()));
        QCOMPARE(typedValue(tree.root, QStringLiteral("look.style")), QVariant(0));
    }

    void badValues_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QVariant>("expected");
        const QJsonValue null(QJsonValue::Null);
        const QJsonValue threeBillion(3e9);
        const QJsonValue twoAndAHalf(2.5);
        // Each call adds five rows for one leaf. Wrong type, missing and null share one fallback,
        // while 2.5 and 3e9 have their own expected values because some kinds accept them.
        const auto rows
            = [&](const char* path, const QJsonValue& wrongType, const QVariant& fallback,
                  const QVariant& atTwoAndAHalf, const QVariant& atThreeBillion) {
                  const QString leaf = QString::fromLatin1(path);
                  QTest::addRow("%s: wrong type", path) << leaf << wrongType << fallback;
                  QTest::addRow("%s: missing", path) << leaf << missing() << fallback;
                  QTest::addRow("%s: null", path) << leaf << null << fallback;
                  QTest::addRow("%s: 2.5", path) << leaf << twoAndAHalf << atTwoAndAHalf;
                  QTest::addRow("%s: 3e9", path) << leaf << threeBillion << atThreeBillion;
              };
        // Nothing is converted between JSON types: the text "true" does not switch the flag on,
        // and neither does a number.
        rows("flag", QJsonValue(QStringLiteral("true")), false, false, false);
        // A count takes whole numbers only, so 2.5 gives 0 instead of being rounded, while 3e9
        // fits into 64 bits and is kept.
        rows("count", QJsonValue(QStringLiteral("7")), qlonglong(0), qlonglong(0),
            qlonglong(3000000000));
        rows("ratio", QJsonValue(QStringLiteral("0.5")), 0.0, 2.5, 3e9);
        rows("text", QJsonValue(7), QString(), QString(), QString());
        rows("look.color", QJsonValue(7), QColor(), QColor(), QColor());
        rows("look.font", QJsonValue(7), QFont(), QFont(), QFont());
        // An option index has to be a whole number in the int range. Neither 2.5 nor 3e9 is one,
        // and the text "2" is not parsed.
        rows("look.style", QJsonValue(QStringLiteral("2")), 0, 0, 0);

        QTest::newRow("count: -3e9")
            << QStringLiteral("count") << QJsonValue(-3e9) << QVariant(qlonglong(-3000000000));
        // Up to 2^53 a double can hold every whole number, so this is still accepted. 2^54 is
        // refused and gives 0, although a double can hold that very number.
        QTest::newRow("count: 2^53") << QStringLiteral("count") << QJsonValue(std::ldexp(1.0, 53))
                                     << QVariant(qlonglong(9007199254740992));
        QTest::newRow("count: 2^54")
            << QStringLiteral("count") << QJsonValue(std::ldexp(1.0, 54)) << QVariant(qlonglong(0));
        QTest::newRow("count: a bool")
            << QStringLiteral("count") << QJsonValue(true) << QVariant(qlonglong(0));
        QTest::newRow("look.color: no colour")
            << QStringLiteral("look.color") << QJsonValue(QStringLiteral("x"))
            << QVariant(QColor());
        QTest::newRow("look.color: empty")
            << QStringLiteral("look.color") << QJsonValue(QString()) << QVariant(QColor());
        QTest::newRow("look.font: x,y,z")
            << QStringLiteral("look.font") << QJsonValue(QStringLiteral("x,y,z"))
            << QVariant(QFont());
        QTest::newRow("look.font: empty")
            << QStringLiteral("look.font") << QJsonValue(QString()) << QVariant(QFont());
        QTest::newRow("look.font: blank fields")
            << QStringLiteral("look.font") << QJsonValue(QStringLiteral(" , "))
            << QVariant(QFont());
        // The negative side of the int range is checked as well, so a value far below it must also
        // give 0.
        QTest::newRow("look.style: 3e9 negative")
            << QStringLiteral("look.style") << QJsonValue(-3e9) << QVariant(0);
    }

    // Only the leaf given a bad value changes, to its default; no warning comes up.
    void badValues()
    {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        // Some rows hold values the leaf accepts, such as 2.5 for the ratio or 3e9 for the count.
        // There the expected result is the value itself and not the default.
        QFETCH(QVariant, expected);
        KindsTree tree;
        // The record starts complete and only one key is changed, so each other leaf finds its own
        // value again.
        QJsonObject record = tree.root.getJsonValue().toObject();
        // An undefined value marks the rows for a missing key, so the key is taken out instead of
        // being given a value.
        if (value.isUndefined())
            record.remove(path);
        else
            record.insert(path, value);
        // A second tree built the same way serves as the reference for the leaves that must not
        // change.
        KindsTree before;
        tree.root.setJsonValue(record);
        QCOMPARE(typedValue(tree.root, path), expected);
        for (const QString& other : kindPaths()) {
            if (other != path)
                QCOMPARE(typedValue(tree.root, other), typedValue(before.root, other));
        }
    }

private:
    // The leaves of KindsTree, every one at its default.
    static void buildFreshKinds(PropertySet& root)
    {
        // The paths are those of KindsTree, but all the leaves sit directly in the root. The round
        // trips thus also show that values find their leaf by path, whatever sets surround it. The
        // option gets its names but no index and so starts at 0.
        auto builder = root.beginProperties();
        builder.prop<PlainBool>(infoOf(QStringLiteral("flag")))
            .prop<PlainInteger>(infoOf(QStringLiteral("count")))
            .prop<PlainDouble>(infoOf(QStringLiteral("ratio")))
            .prop<PlainDoubleAngle>(infoOf(QStringLiteral("turn")))
            .prop<PlainDoublePositive>(infoOf(QStringLiteral("length")))
            .prop<PlainString>(infoOf(QStringLiteral("text")))
            .prop<PlainColor>(infoOf(QStringLiteral("look.color")))
            .prop<PlainFont>(infoOf(QStringLiteral("look.font")))
            .prop<PlainOption>(infoOf(QStringLiteral("look.style")),
                QStringList {
                    QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Dashed") })
            .endProperties();
    }
};

WZ_TEST_MAIN(PropertySetTest)
#include "tst_PropertySet.moc"
