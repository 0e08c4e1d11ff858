/*
 * Checks an object that tracks whether a document is open, what it is called and whether it has
 * unsaved changes. transition_data() pairs start states with steps; transition() reaches the state
 * through handlerIn(), performs one step with apply() and compares five getters with the row. An
 * empty file name is shared by closed and untitled documents, so it has meaning only together with
 * isOpened(). The tests create no files: the paths are just names to compare.
 */
#include "app/AppFileHandler.h"
#include "tests/support/TestMain.h"

#include <QtTest>

namespace {

// ClosedModified is the odd state: a change was reported although no document was ever opened.
enum class Start { Closed, ClosedModified, Named, Untitled, ModifiedNamed, ModifiedUntitled };
enum class Step { Close, OpenOther, OpenUntitled, Save, SaveAsOther, Modify };

const QString chartName = QStringLiteral("/data/chart.piechart");
const QString otherName = QStringLiteral("/data/other.piechart");

// Reaches each state through the public setters alone, starting from a new handler, so a row also
// depends on the setters that lead up to it. The result is returned by value, which needs a
// handler that can be copied or moved.
wz::AppFileHandler handlerIn(Start start)
{
    wz::AppFileHandler handler;
    switch (start) {
    case Start::Closed:
        break;
    case Start::ClosedModified:
        handler.setModified();
        break;
    case Start::Named:
        handler.setOpened(chartName);
        break;
    // Opening with an empty name means a document that exists but has no file yet.
    case Start::Untitled:
        handler.setOpened(QString());
        break;
    case Start::ModifiedNamed:
        handler.setOpened(chartName);
        handler.setModified();
        break;
    case Start::ModifiedUntitled:
        handler.setOpened(QString());
        handler.setModified();
        break;
    }
    return handler;
}

// Performs exactly one call, so a difference seen afterwards belongs to that call and the start
// state.
void apply(wz::AppFileHandler& handler, Step step)
{
    switch (step) {
    case Step::Close:
        handler.setClosed();
        break;
    case Step::OpenOther:
        handler.setOpened(otherName);
        break;
    case Step::OpenUntitled:
        handler.setOpened(QString());
        break;
    case Step::Save:
        handler.setSaved();
        break;
    case Step::SaveAsOther:
        handler.setSaved(otherName);
        break;
    case Step::Modify:
        handler.setModified();
        break;
    }
}

} // namespace

// Lets QVariant hold the enums, which the data table needs for its columns. It has to stand at
// global scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Step)

class TestAppFileHandler : public QObject {
    Q_OBJECT

private slots:
    void freshObjectIsClosed()
    {
        const wz::AppFileHandler handler;
        QVERIFY(!handler.isOpened());
        QVERIFY(handler.isSaved());
        QVERIFY(handler.getFileName().isEmpty());
        QVERIFY(!handler.shouldSave());
        QVERIFY(!handler.shouldSaveAs());
    }

    void transition_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("shouldSave");
        QTest::addColumn<bool>("shouldSaveAs");

        // The values must be streamed in the order the columns were added. Four of them are bool,
        // so swapping two of those would still compile and run, but test the wrong getter.
        auto row = [](const char* name, Start start, Step step, bool opened, bool saved,
                       const QString& fileName, bool shouldSave, bool shouldSaveAs) {
            QTest::newRow(name) << start << step << opened << saved << fileName << shouldSave
                                << shouldSaveAs;
        };
        // Expected for closed and for untitled documents alike; the "opened" column tells them
        // apart.
        const QString none;
        using S = Start;
        using T = Step;

        row("closed, close", S::Closed, T::Close, false, true, none, false, false);
        row("closed, open", S::Closed, T::OpenOther, true, true, otherName, false, false);
        row("closed, open untitled", S::Closed, T::OpenUntitled, true, true, none, false, false);
        // Saving without a name doesn't open anything, whereas saving under a name, in the next
        // row, leaves that document open.
        row("closed, save", S::Closed, T::Save, false, true, none, false, false);
        row("closed, save as", S::Closed, T::SaveAsOther, true, true, otherName, false, false);
        // Nothing is open, so there is nothing to save.
        row("closed, modify", S::Closed, T::Modify, false, false, none, false, false);
        // Closing also clears a change reported while nothing was open: saved goes from false back
        // to true.
        row("closed modified, close", S::ClosedModified, T::Close, false, true, none, false, false);
        row("closed modified, open", S::ClosedModified, T::OpenOther, true, true, otherName, false,
            false);

        row("named, close", S::Named, T::Close, false, true, none, false, false);
        row("named, open", S::Named, T::OpenOther, true, true, otherName, false, false);
        row("named, open untitled", S::Named, T::OpenUntitled, true, true, none, false, false);
        row("named, save", S::Named, T::Save, true, true, chartName, false, false);
        row("named, save as", S::Named, T::SaveAsOther, true, true, otherName, false, false);
        // With a name known, a change asks for a plain save only. The untitled counterpart below
        // sets both flags, because there a name has to be chosen as well.
        row("named, modify", S::Named, T::Modify, true, false, chartName, true, false);

        row("untitled, close", S::Untitled, T::Close, false, true, none, false, false);
        row("untitled, open", S::Untitled, T::OpenOther, true, true, otherName, false, false);
        row("untitled, open untitled", S::Untitled, T::OpenUntitled, true, true, none, false,
            false);
        // Saving without a name counts as saved but gives no name: the document stays open and
        // untitled.
        row("untitled, save", S::Untitled, T::Save, true, true, none, false, false);
        row("untitled, save as", S::Untitled, T::SaveAsOther, true, true, otherName, false, false);
        row("untitled, modify", S::Untitled, T::Modify, true, false, none, true, true);

        // The handler drops the unsaved change without objection, so asking the user has to happen
        // before setClosed(). The same goes for opening another document over a modified one.
        row("modified named, close", S::ModifiedNamed, T::Close, false, true, none, false, false);
        row("modified named, open", S::ModifiedNamed, T::OpenOther, true, true, otherName, false,
            false);
        row("modified named, open untitled", S::ModifiedNamed, T::OpenUntitled, true, true, none,
            false, false);
        row("modified named, save", S::ModifiedNamed, T::Save, true, true, chartName, false, false);
        row("modified named, save as", S::ModifiedNamed, T::SaveAsOther, true, true, otherName,
            false, false);
        // A second change adds nothing: the answers equal those after the first.
        row("modified named, modify", S::ModifiedNamed, T::Modify, true, false, chartName, true,
            false);

        row("modified untitled, close", S::ModifiedUntitled, T::Close, false, true, none, false,
            false);
        row("modified untitled, open", S::ModifiedUntitled, T::OpenOther, true, true, otherName,
            false, false);
        row("modified untitled, open untitled", S::ModifiedUntitled, T::OpenUntitled, true, true,
            none, false, false);
        row("modified untitled, save", S::ModifiedUntitled, T::Save, true, true, none, false,
            false);
        row("modified untitled, save as", S::ModifiedUntitled, T::SaveAsOther, true, true,
            otherName, false, false);
        row("modified untitled, modify", S::ModifiedUntitled, T::Modify, true, false, none, true,
            true);
    }

    void transition()
    {
        QFETCH(Start, start);
        QFETCH(Step, step);

        wz::AppFileHandler handler = handlerIn(start);
        apply(handler, step);

        // QTEST compares with the column of the given name in the current row, so these strings
        // must match those in transition_data().
        QTEST(handler.isOpened(), "opened");
        QTEST(handler.isSaved(), "saved");
        QTEST(handler.getFileName(), "fileName");
        QTEST(handler.shouldSave(), "shouldSave");
        QTEST(handler.shouldSaveAs(), "shouldSaveAs");
    }

    void copiesAreIndependent()
    {
        wz::AppFileHandler original;
        original.setOpened(chartName);
        wz::AppFileHandler copy = original;
        copy.setModified();
        copy.setSaved(otherName);
        // setSaved() has just cleared the modified flag, so it takes another change to make
        // shouldSave() true under the new name, while the original stays saved under its old one.
        copy.setModified();

        QVERIFY(original.isSaved());
        QCOMPARE(original.getFileName(), chartName);
        QVERIFY(copy.shouldSave());
        QCOMPARE(copy.getFileName(), otherName);
    }
};

WZ_TEST_CORE_MAIN(TestAppFileHandler)
#include "tst_AppFileHandler.moc"
