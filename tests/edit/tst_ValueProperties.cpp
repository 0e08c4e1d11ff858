/*
 * Checks property leaves that hold a single value, each together with the Qt widget that edits it.
 * A leaf builds its widget with the value already shown and connects it to a slot; an edit calls
 * that slot, after which updateFromWidget() carries the value into the leaf, and updateWidget()
 * goes the other way. Tests over all kinds work from the names in kinds(), which makeLeaf() and
 * widgetClasses() turn into a leaf and its class names, so a new kind has to be added to all
 * three. Tests of a single kind mostly use Built, which holds leaf, receiver and widget together.
 */
#include "edit/ColorEditWidget.h"
#include "edit/FontEditWidget.h"
#include "resources/Resources.h"
#include "tests/edit/PlainProperties.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using wz::edit::PropertyBasic;
using namespace wz::test;

namespace {

// Counts the calls that a leaf's widget makes to it.
class Receiver : public QObject {
    Q_OBJECT

public slots:
    // The leaves connect by the string SLOT(changed()), which is matched at run time, so a rename
    // here would still compile but break the connection.
    void changed() { ++calls; }

public:
    int calls = 0;
};

QStringList optionTexts(int count)
{
    // Ids count up from 0, so in a box filled from this list the id, the row and the number in the
    // text agree.
    QStringList texts;
    for (int id = 0; id < count; ++id)
        texts << QStringLiteral("Option %1").arg(id);
    return texts;
}

// One leaf of the named kind, none at its default.
std::unique_ptr<PropertyBasic> makeLeaf(const QString& kind)
{
    // A name that matches none of the tests below falls through to the option leaf, so a misspelt
    // kind does not fail here.
    const auto info = infoOf(kind);
    if (kind == QLatin1String("bool"))
        return std::make_unique<PlainBool>(info, true);
    if (kind == QLatin1String("integer"))
        return std::make_unique<PlainInteger>(info, 12);
    if (kind == QLatin1String("double"))
        return std::make_unique<PlainDouble>(info, 1.5);
    if (kind == QLatin1String("positive"))
        return std::make_unique<PlainDoublePositive>(info, 2.5);
    if (kind == QLatin1String("angle"))
        return std::make_unique<PlainDoubleAngle>(info, -30.0);
    if (kind == QLatin1String("string"))
        return std::make_unique<PlainString>(info, QStringLiteral("text"));
    if (kind == QLatin1String("color"))
        return std::make_unique<PlainColor>(info, QColor(10, 20, 30, 128));
    if (kind == QLatin1String("font"))
        return std::make_unique<PlainFont>(info, QFont());
    return std::make_unique<PlainOption>(info, optionTexts(3), 1);
}

QStringList kinds()
{
    return { QStringLiteral("bool"), QStringLiteral("integer"), QStringLiteral("double"),
        QStringLiteral("positive"), QStringLiteral("angle"), QStringLiteral("string"),
        QStringLiteral("color"), QStringLiteral("font"), QStringLiteral("option") };
}

// The kind's widget class, and one that it ignores although it is close to it.
struct WidgetClasses {
    // Both point to string literals, which outlive any copy of this struct.
    const char* own;
    const char* other;
};

// The names must be spelt as the meta-object reports them, with the namespace for the project's
// own widgets.
WidgetClasses widgetClasses(const QString& kind)
{
    if (kind == QLatin1String("bool"))
        return { "QCheckBox", "QLabel" };
    if (kind == QLatin1String("integer"))
        return { "QSpinBox", "QDoubleSpinBox" };
    // These three kinds share a widget class and differ in the range they give it;
    // numbersInTheWidget() checks that.
    if (kind == QLatin1String("double") || kind == QLatin1String("positive")
        || kind == QLatin1String("angle"))
        return { "QDoubleSpinBox", "QSpinBox" };
    if (kind == QLatin1String("string"))
        return { "QLineEdit", "QLabel" };
    if (kind == QLatin1String("color"))
        return { "wz::edit::ColorEditWidget", "wz::edit::FontEditWidget" };
    if (kind == QLatin1String("font"))
        return { "wz::edit::FontEditWidget", "wz::edit::ColorEditWidget" };
    return { "QComboBox", "QLabel" };
}

std::unique_ptr<QWidget> makeOtherWidget(const QString& kind)
{
    // Held as a QByteArray so that == compares the text; two const char pointers would be compared
    // by address.
    const QByteArray other = widgetClasses(kind).other;
    if (other == "QLabel")
        return std::make_unique<QLabel>();
    if (other == "QSpinBox")
        return std::make_unique<QSpinBox>();
    if (other == "QDoubleSpinBox")
        return std::make_unique<QDoubleSpinBox>();
    if (other == "wz::edit::ColorEditWidget")
        return std::make_unique<wz::edit::ColorEditWidget>();
    return std::make_unique<wz::edit::FontEditWidget>();
}

int writesOf(const PropertyBasic& leaf)
{
    // The cast is to a reference, so a leaf that does not count its writes throws std::bad_cast
    // instead of passing for one with no writes.
    return dynamic_cast<const WriteCount&>(leaf).writes;
}

// A family of the font combo box other than the one it shows.
QString otherFamily(const QFontComboBox& box)
{
    // The database may list families that the box does not offer, so each is looked up in the box
    // first. The result is empty if there is no second family, and the caller has to handle that.
    for (const QString& family : QFontDatabase().families()) {
        if (box.findText(family) >= 0 && family != box.currentText())
            return family;
    }
    return QString();
}

// Types the text into a spin box or line edit and presses Return.
void typeAndReturn(QWidget* widget, const QString& text)
{
    // Selecting everything first makes the typed text replace the old value instead of being added
    // to it.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
}

// A widget built for the receiver, with its leaf.
template <class Leaf> struct Built {
    // The arguments follow the info into the leaf's constructor, so they are the leaf's starting
    // value and, for an option, its texts before that.
    template <class... Arguments>
    explicit Built(Arguments&&... arguments)
        : leaf(infoOf(QStringLiteral("leaf")), std::forward<Arguments>(arguments)...)
        , widget(leaf.createWidget(&receiver, SLOT(changed())))
    {
    }

    // The order of these members matters: the widget is made from the leaf and the receiver's
    // address, so both must exist before it, and it is destroyed before either of them.
    Leaf leaf;
    Receiver receiver;
    std::unique_ptr<QWidget> widget;
};

} // namespace

class ValuePropertiesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once ahead of the other test functions, so the resources are set up before
    // the first widget is built.
    void initTestCase() { wz::initResources(); }

    void widgetClassAndNoCallWhileBuilt_data() { addKindRows(); }

    // The widget shows the value before it is connected, so building it reaches no one.
    void widgetClassAndNoCallWhileBuilt()
    {
        QFETCH(QString, kind);
        const auto leaf = makeLeaf(kind);
        Receiver receiver;
        // The widget comes back without a parent, so the caller owns it and the unique_ptr must
        // delete it.
        const std::unique_ptr<QWidget> widget(leaf->createWidget(&receiver, SLOT(changed())));
        QCOMPARE(widget->metaObject()->className(), widgetClasses(kind).own);
        QVERIFY(!widget->parent());
        // Lets a queued or delayed call arrive, which would otherwise be missed by the count
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(receiver.calls, 0);
        QCOMPARE(writesOf(*leaf), 0);
        // Without a receiver the leaf must still build the same class of widget.
        const std::unique_ptr<QWidget> plain(leaf->createWidget());
        QCOMPARE(plain->metaObject()->className(), widgetClasses(kind).own);
    }

    void widgetOfAnotherClassIsIgnored_data() { addKindRows(); }

    void widgetOfAnotherClassIsIgnored()
    {
        QFETCH(QString, kind);
        const auto leaf = makeLeaf(kind);
        // The value alone would not reveal a write of the same value, so the write count is
        // checked as well. A null widget has to be ignored just like one of the wrong class.
        const QVariant before = leaf->getVariant();
        const auto other = makeOtherWidget(kind);
        leaf->updateWidget(other.get());
        leaf->updateFromWidget(other.get());
        leaf->updateWidget(nullptr);
        leaf->updateFromWidget(nullptr);
        QCOMPARE(writesOf(*leaf), 0);
        QCOMPARE(leaf->getVariant(), before);
    }

    void boolToggle()
    {
        Built<PlainBool> built(true);
        auto* box = qobject_cast<QCheckBox*>(built.widget.get());
        QVERIFY(box->isChecked());
        // The click turns true into false and reports once. Afterwards the value is set directly
        // in the leaf, so the box follows when updateWidget() is called.
        box->click();
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(box);
        QCOMPARE(built.leaf.value, false);
        built.leaf.value = true;
        built.leaf.updateWidget(box);
        QVERIFY(box->isChecked());
    }

    void integerReturn()
    {
        Built<PlainInteger> built(12);
        auto* box = qobject_cast<QSpinBox*>(built.widget.get());
        QCOMPARE(box->value(), 12);
        QCOMPARE(box->minimum(), 0);
        QCOMPARE(box->maximum(), 999999999);
        // The entry must report once as a whole; a report for each keystroke would already count 4
        // and then 42.
        typeAndReturn(box, QStringLiteral("42"));
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(box);
        // The leaf holds a 64-bit value, and QCOMPARE needs both sides to have the same type.
        QCOMPARE(built.leaf.value, Q_INT64_C(42));
    }

    void doubleReturn()
    {
        Built<PlainDouble> built(1.5);
        auto* box = qobject_cast<QDoubleSpinBox*>(built.widget.get());
        QCOMPARE(box->value(), 1.5);
        QCOMPARE(box->decimals(), 2);
        QCOMPARE(box->singleStep(), 1.0);
        // A whole number reads the same in every locale, whatever its decimal separator.
        typeAndReturn(box, QStringLiteral("7"));
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(box);
        QCOMPARE(built.leaf.value, 7.0);
    }

    void stringReturn()
    {
        Built<PlainString> built(QStringLiteral("text"));
        auto* edit = qobject_cast<QLineEdit*>(built.widget.get());
        QCOMPARE(edit->text(), QStringLiteral("text"));
        // Covers both directions: the typed text reaches the leaf, then a value set in the leaf
        // reaches the line edit.
        typeAndReturn(edit, QStringLiteral("Archaea"));
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(edit);
        QCOMPARE(built.leaf.value, QStringLiteral("Archaea"));
        built.leaf.value = QStringLiteral("Bacteria");
        built.leaf.updateWidget(edit);
        QCOMPARE(edit->text(), QStringLiteral("Bacteria"));
    }

    void colorDialog()
    {
        Built<PlainColor> built(QColor(10, 20, 30, 128));
        auto* edit = qobject_cast<wz::edit::ColorEditWidget*>(built.widget.get());
        QCOMPARE(edit->getColor(), QColor(10, 20, 30, 128));
        DialogScript script;
        // The answer is registered before the click, since the dialog opens during it and needs
        // the script to close it.
        script.answer("QColorDialog", [](QWidget* dialog) {
            static_cast<QColorDialog*>(dialog)->setCurrentColor(QColor(200, 100, 50));
            static_cast<QColorDialog*>(dialog)->accept();
        });
        formChild<QAbstractButton>(*edit, "editButton")->click();
        QVERIFY(script.isComplete());
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(edit);
        // The dialog was given an opaque color, yet the alpha of 128 from the old value must
        // survive the edit.
        QCOMPARE(built.leaf.value, QColor(200, 100, 50, 128));
    }

    // The edit widget's setter reports too, so a refresh reaches the receiver.
    void colorRefreshReachesTheReceiver()
    {
        Built<PlainColor> built(QColor(10, 20, 30));
        // The color set is the one already shown, so the report does not depend on a real change.
        built.leaf.updateWidget(built.widget.get());
        QCOMPARE(built.receiver.calls, 1);
    }

    void fontIndexChange()
    {
        // Braces are needed here: with parentheses the line would declare a function instead of a
        // variable.
        Built<PlainFont> built { QFont() };
        auto* edit = qobject_cast<wz::edit::FontEditWidget*>(built.widget.get());
        auto* box = formChild<QFontComboBox>(*edit, "fontComboBox");
        const QString family = otherFamily(*box);
        // Choosing the family already shown would emit no index change, so without a second one
        // there is nothing to test.
        if (family.isEmpty())
            QSKIP("the font combo box lists only one installed family");
        box->setCurrentIndex(box->findText(family));
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(edit);
        QCOMPARE(built.leaf.value.family(), family);
    }

    void optionIndexChange()
    {
        Built<PlainOption> built(optionTexts(3), 1);
        auto* box = qobject_cast<QComboBox*>(built.widget.get());
        QVERIFY(!box->isEditable());
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentIndex(), 1);
        // Selecting another row from code reports just as a user's choice would, and with these
        // texts row 2 reads back as id 2.
        box->setCurrentIndex(2);
        QCOMPARE(built.receiver.calls, 1);
        built.leaf.updateFromWidget(box);
        QCOMPARE(built.leaf.value, 2);
    }

    // The range and the two decimals bind the widget, and what it writes back; the variant
    // passes the value through.
    void numbersInTheWidget_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("shown");
        // "shown" is the value after the widget has clamped and rounded it: 123456.789 stops at
        // 99999.9, -5.5 rises to 0 for a positive, and 45.678 becomes 45.68.
        QTest::newRow("double above") << QStringLiteral("double") << 123456.789 << 99999.9;
        QTest::newRow("double below") << QStringLiteral("double") << -123456.0 << -99999.9;
        QTest::newRow("double three decimals") << QStringLiteral("double") << 1.23456 << 1.23;
        QTest::newRow("positive below") << QStringLiteral("positive") << -5.5 << 0.0;
        QTest::newRow("positive above") << QStringLiteral("positive") << 1e6 << 99999.9;
        QTest::newRow("angle above") << QStringLiteral("angle") << 200.0 << 180.0;
        QTest::newRow("angle below") << QStringLiteral("angle") << -200.0 << -180.0;
        QTest::newRow("angle decimals") << QStringLiteral("angle") << 45.678 << 45.68;
        // 3e9 does not fit a 32-bit int, so the leaf must limit it before it reaches the spin box;
        // a plain narrowing could turn it into some other number.
        QTest::newRow("integer above") << QStringLiteral("integer") << 3e9 << 999999999.0;
        QTest::newRow("integer below") << QStringLiteral("integer") << -7.0 << 0.0;
        QTest::newRow("integer within") << QStringLiteral("integer") << 42.0 << 42.0;
    }

    void numbersInTheWidget()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(double, shown);
        const auto leaf = makeLeaf(kind);
        // The variant gets the leaf's own type, so that the later check of the type shows whether
        // the trip through the widget kept it.
        const QVariant given
            = kind == QLatin1String("integer") ? QVariant(qlonglong(value)) : QVariant(value);
        leaf->setVariant(given);
        // Setting the variant must not clamp: 200 degrees stays 200 until a widget is involved.
        QCOMPARE(leaf->getVariant(), given);

        const std::unique_ptr<QWidget> widget(leaf->createWidget());
        leaf->updateFromWidget(widget.get());
        const QVariant written = leaf->getVariant();
        QCOMPARE(written.toDouble(), shown);
        QCOMPARE(written.userType(), given.userType());

        // The first round wrote the limited value into the leaf, so the original is set again.
        // This round covers the refresh of an existing widget, the one above its creation.
        leaf->setVariant(given);
        leaf->updateWidget(widget.get());
        leaf->updateFromWidget(widget.get());
        QCOMPARE(leaf->getVariant().toDouble(), shown);
    }

    void optionKnownValue()
    {
        PlainOption option(infoOf(QStringLiteral("style")), optionTexts(15), 3);
        const std::unique_ptr<QWidget> widget(option.createWidget());
        auto* box = qobject_cast<QComboBox*>(widget.get());
        QCOMPARE(box->count(), 15);
        QCOMPARE(box->currentIndex(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("Option 3"));
        // Goes to both ends of the list: row 0 is read back as id 0, then id 14 selects the last
        // row.
        box->setCurrentIndex(0);
        option.updateFromWidget(box);
        QCOMPARE(option.value, 0);
        option.value = 14;
        option.updateWidget(box);
        QCOMPARE(box->currentIndex(), 14);
    }

    // An unknown value adds no entry and leaves the box as it is.
    void optionUnknownValue()
    {
        PlainOption option(infoOf(QStringLiteral("style")), optionTexts(15), 99);
        const std::unique_ptr<QWidget> widget(option.createWidget());
        auto* box = qobject_cast<QComboBox*>(widget.get());
        QCOMPARE(box->count(), 15);
        // Id 99 matches no text, so a new box stays on its first row, while a refresh later keeps
        // row 5 as selected by hand.
        QCOMPARE(box->currentIndex(), 0);
        box->setCurrentIndex(5);
        option.updateWidget(box);
        QCOMPARE(box->currentIndex(), 5);
        QCOMPARE(box->count(), 15);
        // A second widget shows that the leaf's own table has not grown either.
        const std::unique_ptr<QWidget> again(option.createWidget());
        QCOMPARE(qobject_cast<QComboBox*>(again.get())->count(), 15);
    }

    // Texts are looked up, so two equal ones both read back as the lower id.
    void optionEqualTexts()
    {
        PlainOption option(infoOf(QStringLiteral("style")),
            { QStringLiteral("Other"), QStringLiteral("Same"), QStringLiteral("Same") }, 2);
        const std::unique_ptr<QWidget> widget(option.createWidget());
        auto* box = qobject_cast<QComboBox*>(widget.get());
        QCOMPARE(box->count(), 3);
        // Id 2 has the text "Same", and the lookup stops at the first match, row 1. Reading back
        // goes by text as well, so even row 2 returns id 1.
        QCOMPARE(box->currentIndex(), 1);
        option.updateFromWidget(box);
        QCOMPARE(option.value, 1);
        box->setCurrentIndex(2);
        option.updateFromWidget(box);
        QCOMPARE(option.value, 1);
    }

    void optionTable()
    {
        PlainOption option(infoOf(QStringLiteral("style")), optionTexts(3));
        QCOMPARE(option.getIdByName(QStringLiteral("Option 2")), 2);
        // A missing name gives 0, which is also a real id here, so the result alone cannot tell
        // the two apart.
        QCOMPARE(option.getIdByName(QStringLiteral("missing")), 0);
        // Id 2 exists, so its text is replaced and the old one is no longer found; id -1 is new
        // and adds an entry.
        option.addOption(2, QStringLiteral("Replaced"));
        option.addOption(-1, QStringLiteral("First"));
        QCOMPARE(option.getIdByName(QStringLiteral("Option 2")), 0);
        QCOMPARE(option.getIdByName(QStringLiteral("Replaced")), 2);
        const std::unique_ptr<QWidget> widget(option.createWidget());
        auto* box = qobject_cast<QComboBox*>(widget.get());
        // The box lists the options by id, here -1, 0, 1, 2. With a negative id the row and the id
        // no longer agree: id 2 is now in row 3.
        QCOMPARE(box->count(), 4);
        QCOMPARE(box->itemText(0), QStringLiteral("First"));
        QCOMPARE(box->itemText(3), QStringLiteral("Replaced"));
    }

    void accessibleAndSaveable()
    {
        // A failed QVERIFY leaves the function, so the kinds after the first failure are not
        // checked.
        for (const QString& kind : kinds()) {
            const auto leaf = makeLeaf(kind);
            QVERIFY(leaf->isWidgetAccessible());
            QVERIFY(leaf->isSaveable());
        }
    }

private:
    // Shared by the _data functions of the tests that run once for each kind; the kind's name is
    // also the row's name in the test output.
    static void addKindRows()
    {
        QTest::addColumn<QString>("kind");
        for (const QString& kind : kinds())
            QTest::newRow(qPrintable(kind)) << kind;
    }
};

// Receiver and the test class both have Q_OBJECT in this source file, so the .moc include below
// has to stay after them.
WZ_TEST_MAIN(ValuePropertiesTest)
#include "tst_ValueProperties.moc"
