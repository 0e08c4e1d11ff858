/*
 * Drives the view preferences dialog through its real widgets and checks the difference between
 * what the form shows and what getValues returns. Tests either fill the form with setValues or
 * type into it, then end the dialog by button or key and compare the stored values. Where a test
 * must prove that values were kept, acceptWith first stores a known pair, so a later, different
 * pair in the form can be told apart from it.
 */
#include "resources/Resources.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"
#include "viewer/ViewPreferencesDialog.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QtTest>

using Vorlan::Viewer::ViewPreferencesDialog;
using wz::test::formChild;

namespace {

QSpinBox* levels(QDialog& dialog)
{
    return formChild<QSpinBox>(dialog, "maxLevelsSpinBox");
}

QDoubleSpinBox* cutoff(QDialog& dialog)
{
    return formChild<QDoubleSpinBox>(dialog, "percentageCutoffSpinBox");
}

QString plainText(const QLabel* label)
{
    // Passing the rich text through a document drops tags and styles, so the caller compares only
    // the words a user reads.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

ViewPreferencesDialog::Values values(double percentageCutoff, int maxLevels)
{
    ViewPreferencesDialog::Values result;
    result.percentageCutoff = percentageCutoff;
    result.maxLevels = maxLevels;
    return result;
}

// Accepts once with these values, so later steps can show they were kept.
void acceptWith(ViewPreferencesDialog& dialog, const ViewPreferencesDialog::Values& accepted)
{
    dialog.setValues(accepted);
    dialog.slotAccept();
}

} // namespace

class TestViewPreferencesDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function, so the resources are set up before a
    // dialog is made.
    void initTestCase() { wz::initResources(); }

    void form()
    {
        ViewPreferencesDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("View preferences"));
        QCOMPARE(dialog.size(), QSize(400, 300));
        QVERIFY(!dialog.windowIcon().isNull());
        QCOMPARE(formChild<QLabel>(dialog, "maxLevelsLabel")->text(), QStringLiteral("Max levels"));
        QCOMPARE(formChild<QLabel>(dialog, "percentageCutoffLabel")->text(),
            QStringLiteral("Percentage cutoff"));

        auto* ok = formChild<QPushButton>(dialog, "okButton");
        auto* cancel = formChild<QPushButton>(dialog, "cancelButton");
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(!ok->icon().isNull());
        QVERIFY(!cancel->icon().isNull());
        QVERIFY(ok->isDefault());
        // An auto-default button takes over Enter when it has focus; with that off here, Enter
        // still goes to Ok.
        QVERIFY(!cancel->autoDefault());
    }

    void helpTexts()
    {
        ViewPreferencesDialog dialog(nullptr);
        auto* levelsHelp = formChild<QLabel>(dialog, "maxLevelsHelpLabel");
        auto* cutoffHelp = formChild<QLabel>(dialog, "percentageCutoffHelpLabel");
        for (QLabel* help : { levelsHelp, cutoffHelp }) {
            QCOMPARE(help->textFormat(), Qt::RichText);
            QVERIFY(help->wordWrap());
        }
        // The wording is compared without markup, and the bold term is then checked separately as
        // an exact fragment of the HTML.
        QCOMPARE(plainText(levelsHelp),
            QStringLiteral("Max Levels refers to the maximum number of levels or ranks "
                           "(when taxonomic data is used) to be displayed."));
        QVERIFY(levelsHelp->text().contains(
            QStringLiteral("<span style=\" font-weight:600;\">Max Levels</span>")));
        QCOMPARE(cutoffHelp->text(),
            QStringLiteral("The <b>percentage cutoff</b> is the minimum percentage for an "
                           "element to be displayed. If the input data is too segregated "
                           "then too many tiny slices can be displayed. This parameter "
                           "will limit those to a proper size."));
    }

    void ranges()
    {
        ViewPreferencesDialog dialog(nullptr);
        QCOMPARE(levels(dialog)->minimum(), 0);
        QCOMPARE(levels(dialog)->maximum(), 99);
        // These are the form's own starting values, read before a setValues call; 6 and 5.0 differ
        // from the 5 and 0.5 used as "window defaults" below.
        QCOMPARE(levels(dialog)->value(), 6);
        QCOMPARE(cutoff(dialog)->minimum(), 0.0);
        QCOMPARE(cutoff(dialog)->maximum(), 99.99);
        QCOMPARE(cutoff(dialog)->decimals(), 2);
        QCOMPARE(cutoff(dialog)->singleStep(), 1.0);
        QCOMPARE(cutoff(dialog)->value(), 5.0);
    }

    void setValuesFillsTheFormOnly()
    {
        ViewPreferencesDialog dialog(nullptr);
        acceptWith(dialog, values(0.5, 5));

        // The form now holds 12.5 and 8 while the accepted pair is still 0.5 and 5, so reading the
        // wrong side fails.
        dialog.setValues(values(12.5, 8));

        QCOMPARE(cutoff(dialog)->value(), 12.5);
        QCOMPARE(levels(dialog)->value(), 8);
        QCOMPARE(dialog.getValues().percentageCutoff, 0.5);
        QCOMPARE(dialog.getValues().maxLevels, 5);
    }

    void acceptedValues_data()
    {
        QTest::addColumn<double>("cutoffGiven");
        QTest::addColumn<int>("levelsGiven");
        QTest::addColumn<double>("cutoffAccepted");
        QTest::addColumn<int>("levelsAccepted");

        QTest::newRow("window defaults") << 0.5 << 5 << 0.5 << 5;
        QTest::newRow("zero levels, no cutoff") << 0.0 << 0 << 0.0 << 0;
        QTest::newRow("largest") << 99.99 << 99 << 99.99 << 99;
        // The spin boxes clamp to their ranges: 150.0 becomes 99.99 and 120 becomes 99.
        QTest::newRow("above the ranges") << 150.0 << 120 << 99.99 << 99;
        QTest::newRow("negative") << -1.0 << -3 << 0.0 << 0;
        // With two decimals, the spin box rounds 0.123 to 0.12 when the value is set, so the
        // rounded number is what gets accepted.
        QTest::newRow("two decimals") << 0.123 << 7 << 0.12 << 7;
    }

    void acceptedValues()
    {
        QFETCH(double, cutoffGiven);
        QFETCH(int, levelsGiven);
        ViewPreferencesDialog dialog(nullptr);
        dialog.setValues(values(cutoffGiven, levelsGiven));
        dialog.show();

        QTest::mouseClick(formChild<QPushButton>(dialog, "okButton"), Qt::LeftButton);

        // A new QDialog already has the result Rejected, so Accepted can only come from the click.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QTEST(dialog.getValues().percentageCutoff, "cutoffAccepted");
        QTEST(dialog.getValues().maxLevels, "levelsAccepted");
    }

    void enterAcceptsEditedValues()
    {
        ViewPreferencesDialog dialog(nullptr);
        dialog.setValues(values(0.5, 5));
        dialog.show();
        // Keyboard focus takes effect only in an active window, so the test waits before giving
        // the spin box focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        levels(dialog)->setFocus();
        // With the old 5 selected, typing replaces it; otherwise the digits would join it, and a
        // number such as 125 exceeds the maximum of 99.
        levels(dialog)->selectAll();

        QTest::keyClicks(levels(dialog), QStringLiteral("12"));
        // The spin box takes in the typed text on Return and leaves the key unhandled, so it
        // travels up to the dialog, which clicks its default button.
        QTest::keyClick(levels(dialog), Qt::Key_Return);

        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getValues().maxLevels, 12);
        QCOMPARE(dialog.getValues().percentageCutoff, 0.5);
    }

    void rejectKeepsValues_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("cancel button") << false;
        QTest::newRow("escape") << true;
    }

    void rejectKeepsValues()
    {
        QFETCH(bool, byEscape);
        ViewPreferencesDialog dialog(nullptr);
        acceptWith(dialog, values(0.5, 5));
        // This pair is never accepted; seeing 20.0 or 2 at the end would mean that rejecting had
        // stored the form.
        dialog.setValues(values(20.0, 2));
        dialog.show();

        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(formChild<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);

        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.getValues().percentageCutoff, 0.5);
        QCOMPARE(dialog.getValues().maxLevels, 5);
    }
};

WZ_TEST_MAIN(TestViewPreferencesDialog)
#include "tst_ViewPreferencesDialog.moc"
