/*
 * Drives ColorEditWidget through its public calls and its real child widgets, and checks the
 * colour it holds, the swatch it paints and how often it emits editingFinished(). The dialog tests
 * register an answer with a DialogScript before clicking the edit button, because the dialog opens
 * and closes inside that click. The answer records in a DialogSeen how the dialog was set up, then
 * accepts or rejects it, and the test compares both the record and the editor afterwards. Data
 * tables list starting colour, picked colour, expected colour and expected number of reports.
 */
#include "edit/ColorEditWidget.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using wz::edit::ColorEditWidget;
using wz::test::DialogScript;
using wz::test::formChild;

namespace {

// Returns the style sheet text itself, so the comparisons below depend on its exact spelling, with
// no spaces after the commas.
QString swatch(ColorEditWidget& editor)
{
    return formChild<QFrame>(editor, "colorViewFrame")->styleSheet();
}

// What the colour dialog looked like when it was answered.
struct DialogSeen {
    // Stays invalid until the answer has run.
    QColor initial;
    // Both flags start at the value the test rejects, so a dialog that was never answered cannot
    // pass by accident.
    bool nonNative = false;
    bool alphaOffered = true;
};

// Picks the colour and accepts, or rejects when the colour is invalid.
DialogScript::Answer answerWith(const QColor& pick, DialogSeen& seen)
{
    // The colour is copied because the answer runs after this function has returned. The record is
    // held by reference, so the caller's DialogSeen must live until the dialog has been answered.
    return [pick, &seen](QWidget* widget) {
        auto* dialog = static_cast<QColorDialog*>(widget);
        // Read the state before setCurrentColor() below, which would overwrite the colour the
        // dialog was opened with.
        seen.initial = dialog->currentColor();
        seen.nonNative = dialog->testOption(QColorDialog::DontUseNativeDialog);
        seen.alphaOffered = dialog->testOption(QColorDialog::ShowAlphaChannel);
        if (!pick.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(pick);
        dialog->accept();
    };
}

void clickEdit(ColorEditWidget& editor)
{
    // click() emits the button's signals synchronously, so the dialog has come and gone when this
    // returns.
    formChild<QToolButton>(editor, "editButton")->click();
}

} // namespace

class ColorEditWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { wz::initResources(); }

    void form()
    {
        ColorEditWidget editor;
        QCOMPARE(editor.size(), QSize(404, 25));
        QCOMPARE(editor.windowTitle(), QStringLiteral("Form"));
        auto* layout = qobject_cast<QHBoxLayout*>(editor.layout());
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins());
        auto* frame = formChild<QFrame>(editor, "colorViewFrame");
        QCOMPARE(frame->frameShape(), QFrame::StyledPanel);
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        auto* button = formChild<QToolButton>(editor, "editButton");
        QVERIFY(button->text().isEmpty());
        QVERIFY(!button->icon().isNull());
        QCOMPARE(layout->itemAt(0)->widget(), frame);
        QCOMPARE(layout->itemAt(1)->widget(), button);
    }

    void newEditorIsBlackAndInvalid()
    {
        ColorEditWidget editor;
        QVERIFY(!editor.getColor().isValid());
        QCOMPARE(swatch(editor), QStringLiteral("background-color: rgb(0,0,0)"));
    }

    void swatchIsOpaque()
    {
        ColorEditWidget editor;
        editor.setColor(QColor(10, 200, 30, 128));
        // The swatch drops the alpha, while getColor() below must still return 128.
        QCOMPARE(swatch(editor), QStringLiteral("background-color: rgb(10,200,30)"));
        QCOMPARE(editor.getColor(), QColor(10, 200, 30, 128));
        QCOMPARE(editor.getColor().alpha(), 128);
    }

    void setColorAlwaysReports_data()
    {
        QTest::addColumn<QColor>("color");
        // The rows are relative to the starting colour (10, 20, 30) set in the test. This one
        // repeats it, so a setter that skips equal colours would report 0 times instead of once.
        QTest::newRow("the same") << QColor(10, 20, 30);
        QTest::newRow("another") << QColor(40, 50, 60);
        QTest::newRow("another alpha") << QColor(10, 20, 30, 128);
        QTest::newRow("invalid") << QColor();
    }

    void setColorAlwaysReports()
    {
        QFETCH(QColor, color);
        ColorEditWidget editor;
        editor.setColor(QColor(10, 20, 30));
        // The spy is attached after the first setColor(), so the report of that call is not
        // counted.
        QSignalSpy reports(&editor, SIGNAL(editingFinished()));
        editor.setColor(color);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(editor.getColor(), color);
    }

    // The dialog offers no alpha: whatever it gives keeps the alpha the editor had.
    void dialog_data()
    {
        QTest::addColumn<QColor>("start");
        QTest::addColumn<QColor>("pick");
        QTest::addColumn<QColor>("result");
        QTest::addColumn<int>("reports");
        QTest::newRow("accepted, changed")
            << QColor(10, 20, 30, 128) << QColor(200, 100, 50) << QColor(200, 100, 50, 128) << 1;
        // The pick is opaque, yet the result has alpha 128 again. It equals the start, and
        // accepting still counts as one report.
        QTest::newRow("accepted, unchanged")
            << QColor(10, 20, 30, 128) << QColor(10, 20, 30) << QColor(10, 20, 30, 128) << 1;
        QTest::newRow("accepted, opaque")
            << QColor(10, 20, 30) << QColor(1, 2, 3) << QColor(1, 2, 3) << 1;
        // A new editor holds an invalid colour, and the accepted pick comes out fully opaque.
        QTest::newRow("accepted, from a new editor")
            << QColor() << QColor(1, 2, 3) << QColor(1, 2, 3) << 1;
        // An invalid pick makes answerWith() reject the dialog, so the start colour stays and
        // nothing is reported.
        QTest::newRow("rejected") << QColor(10, 20, 30, 128) << QColor() << QColor(10, 20, 30, 128)
                                  << 0;
        QTest::newRow("rejected, new editor") << QColor() << QColor() << QColor() << 0;
    }

    void dialog()
    {
        QFETCH(QColor, start);
        QFETCH(QColor, pick);
        QFETCH(QColor, result);
        QFETCH(int, reports);
        ColorEditWidget editor;
        // An invalid start stands for an untouched editor, so the setter is not called at all.
        if (start.isValid())
            editor.setColor(start);
        QSignalSpy spy(&editor, SIGNAL(editingFinished()));
        DialogSeen seen;
        DialogScript script;
        script.answer("QColorDialog", QStringLiteral("Select color"), answerWith(pick, seen));
        clickEdit(editor);
        // On failure the message lists the unexpected items the script collected, one per line.
        QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
        QVERIFY(seen.nonNative);
        QVERIFY(!seen.alphaOffered);
        // rgb() leaves the alpha out: a start of (10, 20, 30, 128) only has to open the dialog at
        // (10, 20, 30).
        if (start.isValid())
            QCOMPARE(seen.initial.rgb(), start.rgb());
        QCOMPARE(editor.getColor(), result);
        QCOMPARE(spy.count(), reports);
    }

    // The dialog belongs to the editor; when the editor goes while it is open, nothing
    // is applied.
    void editorGoneWhileTheDialogRuns()
    {
        auto editor = std::make_unique<ColorEditWidget>();
        // Turns null when the editor is destroyed, which makes the check after the click possible
        // without touching the dead object.
        QPointer<ColorEditWidget> watched(editor.get());
        DialogScript script;
        // Destroys the editor from within its own click handler, while the dialog is still
        // running.
        script.answer("QColorDialog", [&editor](QWidget*) { editor.reset(); });
        clickEdit(*watched);
        QVERIFY(script.isComplete());
        QVERIFY(!watched);
    }
};

WZ_TEST_MAIN(ColorEditWidgetTest)
#include "tst_ColorEditWidget.moc"
