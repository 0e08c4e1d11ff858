/*
 * Checks FontEditWidget, a font combo box next to a button that opens a font dialog, by comparing
 * the font it holds and counting its editingFinished() signals. The families come from the
 * machine: initTestCase() collects them once into families_, and tests that need one or two
 * families skip themselves when too few are listed. Dialog tests register their answer with a
 * DialogScript before the click, since the dialog runs inside it. The report counts matter as much
 * as the fonts, because a family change reaches the editor's signal by way of the combo box as
 * well as by the setter.
 */
#include "edit/FontEditWidget.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using wz::edit::FontEditWidget;
using wz::test::DialogScript;
using wz::test::formChild;

namespace {

QFontComboBox* comboBox(FontEditWidget& editor)
{
    // Used both to read the listed families and to act as a user choosing one.
    return formChild<QFontComboBox>(editor, "fontComboBox");
}

// Installed families that the editor's combo box lists, so that the tests name no font.
QStringList listedFamilies(FontEditWidget& editor)
{
    QStringList families;
    for (const QString& family : QFontDatabase().families()) {
        // The database may know families that the combo box leaves out. findText() returns -1 for
        // those, and they are dropped because the tests could not select them.
        if (comboBox(editor)->findText(family) >= 0)
            families << family;
    }
    return families;
}

void clickEdit(FontEditWidget& editor)
{
    formChild<QToolButton>(editor, "editButton")->click();
}

// What the font dialog looked like when it was answered.
struct DialogSeen {
    // The font the dialog showed before the answer changed it.
    QFont initial;
    bool nonNative = false;
};

// Picks the family and accepts, or rejects when there is none.
DialogScript::Answer answerWith(const QString& family, DialogSeen& seen)
{
    // The family is copied because the answer runs after this function has returned; the record is
    // a reference and must outlive the dialog.
    return [family, &seen](QWidget* widget) {
        auto* dialog = static_cast<QFontDialog*>(widget);
        seen.initial = dialog->currentFont();
        seen.nonNative = dialog->testOption(QFontDialog::DontUseNativeDialog);
        if (family.isEmpty()) {
            dialog->reject();
            return;
        }
        // Starts from the font the dialog already has and replaces only the family, so the size
        // seen afterwards is the one the editor passed in.
        QFont font = dialog->currentFont();
        font.setFamily(family);
        dialog->setCurrentFont(font);
        dialog->accept();
    };
}

} // namespace

// The tests share only the list of families; each one builds its own editor.
class FontEditWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        wz::initResources();
        FontEditWidget editor;
        // The editor is needed only for its combo box and can go once the names are copied.
        families_ = listedFamilies(editor);
    }

    void form()
    {
        FontEditWidget editor;
        QCOMPARE(editor.size(), QSize(298, 27));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Form"));
        auto* layout = qobject_cast<QHBoxLayout*>(editor.layout());
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins());
        auto* button = formChild<QToolButton>(editor, "editButton");
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(layout->itemAt(0)->widget(), comboBox(editor));
        QCOMPARE(layout->itemAt(1)->widget(), button);
        // The form leaves the widget's own display font alone.
        QVERIFY(!editor.testAttribute(Qt::WA_SetFont));
    }

    void setFont_data()
    {
        QTest::addColumn<bool>("sameFont");
        QTest::addColumn<int>("reports");
        // Setting an equal font leaves the combo box as it is, so only the setter's own report is
        // counted.
        QTest::newRow("the same font") << true << 1;
        QTest::newRow("another font") << false << 2;
    }

    // The setter reports, and a change reports once more through the combo box.
    void setFont()
    {
        QFETCH(bool, sameFont);
        QFETCH(int, reports);
        if (families_.size() < 2)
            QSKIP("fewer than two installed font families are listed");
        FontEditWidget editor;
        // The combo box may well start on another family. This first call, made before the spy
        // exists, settles it on a known one.
        const QFont first(families_.at(0), 14);
        editor.setFont(first);
        QCOMPARE(editor.getFont(), first);
        QSignalSpy spy(&editor, SIGNAL(editingFinished()));
        // The other font differs in family and in size, 11 instead of 14, so the comparison at the
        // end covers both.
        const QFont next = sameFont ? first : QFont(families_.at(1), 11);
        editor.setFont(next);
        QCOMPARE(spy.count(), reports);
        QCOMPARE(editor.getFont(), next);
        // Qt sets this attribute when a widget is given a display font. It must stay clear,
        // because setFont() here changes the edited value and not how the editor is drawn.
        QVERIFY(!editor.testAttribute(Qt::WA_SetFont));
    }

    // Choosing a family keeps the other attributes of the font.
    void chooseFamily()
    {
        if (families_.size() < 2)
            QSKIP("fewer than two installed font families are listed");
        FontEditWidget editor;
        // The size 17 and the italic style are there to be lost if choosing a family built a new
        // font from the name alone.
        QFont font(families_.at(0), 17);
        font.setItalic(true);
        editor.setFont(font);
        QSignalSpy spy(&editor, SIGNAL(editingFinished()));
        // Changes the combo box directly, as a user would. The setter is not involved, so there is
        // one report instead of two.
        comboBox(editor)->setCurrentIndex(comboBox(editor)->findText(families_.at(1)));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(editor.getFont().family(), families_.at(1));
        QCOMPARE(editor.getFont().pointSize(), 17);
        QVERIFY(editor.getFont().italic());
    }

    void dialogAccepted()
    {
        if (families_.size() < 2)
            QSKIP("fewer than two installed font families are listed");
        FontEditWidget editor;
        const QFont start(families_.at(0), 14);
        editor.setFont(start);
        QSignalSpy spy(&editor, SIGNAL(editingFinished()));
        // Declared before the script, whose answer writes into it by reference.
        DialogSeen seen;
        DialogScript script;
        script.answer(
            "QFontDialog", QStringLiteral("Select font"), answerWith(families_.at(1), seen));
        clickEdit(editor);
        QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
        QVERIFY(seen.nonNative);
        QCOMPARE(seen.initial.family(), start.family());
        QCOMPARE(editor.getFont().family(), families_.at(1));
        // The size survives the round trip through the dialog: editor 14, dialog 14, editor 14.
        QCOMPARE(editor.getFont().pointSize(), 14);
        // The accepted font has another family, so this counts like the row "another font" in
        // setFont_data(): the setter and the combo box.
        QCOMPARE(spy.count(), 2);
    }

    // A cancelled dialog sets the font it was opened with again.
    void dialogRejected()
    {
        // One family is enough here, since no second font is picked.
        if (families_.isEmpty())
            QSKIP("no installed font family is listed");
        FontEditWidget editor;
        const QFont start(families_.at(0), 14);
        editor.setFont(start);
        QSignalSpy spy(&editor, SIGNAL(editingFinished()));
        DialogSeen seen;
        DialogScript script;
        // An empty family makes answerWith() reject the dialog.
        script.answer("QFontDialog", QStringLiteral("Select font"), answerWith(QString(), seen));
        clickEdit(editor);
        QVERIFY(script.isComplete());
        QCOMPARE(editor.getFont(), start);
        // Setting the same font again reports once, although nothing changed.
        QCOMPARE(spy.count(), 1);
    }

    // The dialog belongs to the editor; when the editor goes while it is open, nothing
    // is applied.
    void editorGoneWhileTheDialogRuns()
    {
        auto editor = std::make_unique<FontEditWidget>();
        // Becomes null with the editor, so the end of the test can ask whether it is gone.
        QPointer<FontEditWidget> watched(editor.get());
        DialogScript script;
        // Takes the owning pointer by reference and deletes the editor while its dialog is open.
        script.answer("QFontDialog", [&editor](QWidget*) { editor.reset(); });
        clickEdit(*watched);
        QVERIFY(script.isComplete());
        QVERIFY(!watched);
    }

private:
    // Listed families in database order; the tests use the first as the starting font and the
    // second as the new one.
    QStringList families_;
};

WZ_TEST_MAIN(FontEditWidgetTest)
#include "tst_FontEditWidget.moc"
