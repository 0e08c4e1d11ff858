/*
 * Drives the wizard through its own buttons and fields, then checks what the user sees and what a
 * caller can read from it afterwards. Each test builds a fresh wizard, and the functions ending in
 * _data supply the rows for the test of the same name. Tests that move between pages call show()
 * first, because QWizard enters its start page only when shown. Small helpers find widgets by
 * object name and carry the wizard to the file page or the QIIME column page. All tests share one
 * temporary folder, so each writes the file it needs before using it.
 */
#include "viewer/NewPiechartWizard.h"

#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FileContent.h"
#include "tests/support/FormChild.h"
#include "tests/support/NonRegularFile.h"
#include "tests/support/WidgetTestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using Vorlan::Viewer::NewPiechartWizard;
using Field = NewPiechartWizard::Field;

namespace {

// The search is limited to one page because names such as fileNameLineEdit occur on several pages.
template <class Widget>
Widget* pageChild(NewPiechartWizard& wizard, int pageId, const char* objectName)
{
    return wz::test::formChild<Widget>(*wizard.page(pageId), objectName);
}

// Clicking the button, rather than calling next(), respects its state: a disabled button ignores
// the click, as it would for a user.
void clickNext(NewPiechartWizard& wizard)
{
    wizard.button(QWizard::NextButton)->click();
}

void clickFinish(NewPiechartWizard& wizard)
{
    wizard.button(QWizard::FinishButton)->click();
}

// Shows each text as its translation context, a slash and the text itself.
class ContextTranslator : public QTranslator {
public:
    // A QTranslator with no file loaded calls itself empty. This one makes up its texts in
    // translate(), so it has to claim that it has some.
    bool isEmpty() const override { return false; }

    // The disambiguation and the plural number are ignored, so the result depends on the context
    // and the source text alone.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('/') + QString::fromUtf8(sourceText);
    }
};

// QAbstractButton covers the radio buttons as well as the button that opens the file dialog. The
// texts of line edits and combo boxes are left out, as they are data and not captions.
QStringList pageTexts(const QWizardPage* page)
{
    QStringList texts = { page->title(), page->subTitle() };
    for (const auto* label : page->findChildren<QLabel*>())
        texts << label->text();
    for (const auto* button : page->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const auto* groupBox : page->findChildren<QGroupBox*>())
        texts << groupBox->title();
    // Several pages have no title, and the file button shows only an icon. These empty texts have
    // no translation context and would fail the caller's prefix check.
    texts.removeAll(QString());
    return texts;
}

} // namespace

class NewPiechartWizardTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // Returns the full path, ready to be put into a file name field. Some names are used more than
    // once, for example header.txt by each row of qiimeHeader(), so no test may count on content
    // left by another.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = folder_.filePath(name);
        wz::test::writeFile(path, content);
        return path;
    }

    // Page 0 set to the input kind, then on to the file page.
    static void chooseKind(NewPiechartWizard& wizard, const QString& radioButton)
    {
        // The wizard must be shown and on its first page. Which file page follows depends on the
        // button clicked, so callers ask currentId() instead of assuming a number.
        pageChild<QRadioButton>(wizard, NewPiechartWizard::InputTypePage, qPrintable(radioButton))
            ->click();
        clickNext(wizard);
    }

    // Tries to reach the column page, but a file without a usable header keeps the wizard on the
    // file page. Callers check currentId() where that matters.
    void goToQiimeColumns(NewPiechartWizard& wizard, const QString& fileName)
    {
        chooseKind(wizard, QStringLiteral("qiimeRadioButton"));
        pageChild<QLineEdit>(wizard, NewPiechartWizard::QiimeSourceFilePage, "fileNameLineEdit")
            ->setText(fileName);
        clickNext(wizard);
    }

    static QStringList comboItems(const QComboBox* comboBox)
    {
        QStringList items;
        for (int i = 0; i < comboBox->count(); ++i)
            items << comboBox->itemText(i);
        return items;
    }

private slots:
    void initTestCase()
    {
        wz::initResources();
        // The toolkit's own file dialog is a widget the test can find and answer.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // A failure in initTestCase() makes Qt Test skip all the test functions, so none of them
        // runs without a folder.
        QVERIFY(folder_.isValid());
    }

    void pagesInIdOrder()
    {
        NewPiechartWizard wizard(nullptr);
        // The other tests often write page ids as plain numbers, so this list also pins the
        // meaning of those numbers.
        QCOMPARE(wizard.pageIds(), (QList<int> { 0, 1, 2, 3, 4, 5 }));
        // The class names spell "PieChart" with a capital C, unlike the wizard's own class. They
        // are also the translation contexts of the page texts, so renaming a page class would
        // detach its existing translations.
        const QStringList classes = {
            "Vorlan::Viewer::NewPieChartWizard_InputTypeWizardPage",
            "Vorlan::Viewer::NewPieChartWizard_TaxidsSourceFileWizardPage",
            "Vorlan::Viewer::NewPieChartWizard_MgTaxaSourceFileWizardPage",
            "Vorlan::Viewer::NewPieChartWizard_KronaSourceFileWizardPage",
            "Vorlan::Viewer::NewPieChartWizard_QiimeSourceFileWizardPage",
            "Vorlan::Viewer::NewPieChartWizard_QiimeSourceColumnWizardPage",
        };
        for (int id = 0; id < classes.size(); ++id)
            QCOMPARE(QString::fromLatin1(wizard.page(id)->metaObject()->className()), classes[id]);
        QVERIFY(wizard.windowTitle().isEmpty());
    }

    void pageTitles_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        QTest::newRow("input type") << 0 << "Input data"
                                    << "Currently, the following formats are supported:";
        QTest::newRow("taxids") << 1 << "Plain text with NCBI-taxon ids"
                                << "Please select the text file containing NCBI-taxon ids";
        // The pages for the other formats show neither a title nor a subtitle.
        for (int id : { 2, 3, 4, 5 })
            QTest::addRow("page %d", id) << id << QString() << QString();
    }

    void pageTitles()
    {
        QFETCH(int, pageId);
        QFETCH(QString, title);
        QFETCH(QString, subTitle);
        NewPiechartWizard wizard(nullptr);
        QCOMPARE(wizard.page(pageId)->title(), title);
        QCOMPARE(wizard.page(pageId)->subTitle(), subTitle);
    }

    // The last column is the state before anything is clicked, so it records the default choice: a
    // list of taxon ids, with one id per line. acceptAtOnce() relies on the same defaults.
    void formTexts_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checked");
        QTest::newRow("taxids kind") << 0 << "taxIdListRadioButton"
                                     << "Plain text with NCBI-taxon-ids per lines" << true;
        QTest::newRow("krona kind") << 0 << "kronaRadioButton"
                                    << "Krona file" << false;
        QTest::newRow("qiime kind") << 0 << "qiimeRadioButton"
                                    << "QIIME file" << false;
        QTest::newRow("mgtaxa kind") << 0 << "mgtaxaRadioButton"
                                     << "MgTaxa file" << false;
        QTest::newRow("one id") << 1 << "taxIdFormatIdRadioButton"
                                << "One NCBI-taxon id line" << true;
        QTest::newRow("id and count") << 1 << "taxIdFormatIdCountRadioButton"
                                      << "TAB-separated file with NCBI-taxon id and count" << false;
        QTest::newRow("krona text") << 3 << "kronaFormatTextRadioButton"
                                    << "Text" << true;
    }

    void formTexts()
    {
        QFETCH(int, pageId);
        QFETCH(QString, objectName);
        QFETCH(QString, text);
        QFETCH(bool, checked);
        NewPiechartWizard wizard(nullptr);
        auto* button = pageChild<QRadioButton>(wizard, pageId, qPrintable(objectName));
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isChecked(), checked);
    }

    // Pages 0 and 5 are left out, because they ask for a kind and a column, not for a file.
    void fileRows_data()
    {
        QTest::addColumn<int>("pageId");
        for (int id : { 1, 2, 3, 4 })
            QTest::addRow("page %d", id) << id;
    }

    void fileRows()
    {
        QFETCH(int, pageId);
        NewPiechartWizard wizard(nullptr);
        auto* lineEdit = pageChild<QLineEdit>(wizard, pageId, "fileNameLineEdit");
        auto* button = pageChild<QAbstractButton>(wizard, pageId, "selectFileNameButton");
        QVERIFY(button->text().isEmpty());
        // The button has no text, so without a loadable icon it would be blank.
        QVERIFY(!button->icon().pixmap(16, 16).isNull());
        auto* label = wizard.page(pageId)->findChild<QLabel*>();
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QStringLiteral("File name"));
        QVERIFY(lineEdit->text().isEmpty());
        // The wizard isn't shown in this test, so this is the size the page was given when it was
        // built. Once shown, the wizard's layout would resize it.
        QCOMPARE(wizard.page(pageId)->size(), QSize(400, 300));
    }

    void columnRow()
    {
        NewPiechartWizard wizard(nullptr);
        auto* label = wizard.page(NewPiechartWizard::QiimeSourceColumnPage)->findChild<QLabel*>();
        QVERIFY(label != nullptr);
        QCOMPARE(label->text(), QStringLiteral("Column"));
        // The columns are known only after a file has been read, so the list starts empty.
        QCOMPARE(pageChild<QComboBox>(wizard, 5, "columnComboBox")->count(), 0);
    }

    void textsTranslatedInThePageContext()
    {
        ContextTranslator translator;
        // The translator is needed only during construction, when the pages look up their texts.
        // Installing it afterwards would leave the plain texts in place.
        QCoreApplication::installTranslator(&translator);
        NewPiechartWizard wizard(nullptr);
        QCoreApplication::removeTranslator(&translator);
        for (int id : wizard.pageIds()) {
            const QString context = QString::fromLatin1(wizard.page(id)->metaObject()->className());
            const QStringList texts = pageTexts(wizard.page(id));
            // Without this check, a page whose texts were not found would pass, as the loop below
            // would have nothing to look at.
            QVERIFY(!texts.isEmpty());
            for (const QString& text : texts)
                QVERIFY2(text.startsWith(context + QLatin1Char('/')), qPrintable(text));
        }
    }

    // Only QIIME takes a third page, because one of its tables can hold several samples and the
    // user has to pick a column.
    void pageOrder_data()
    {
        QTest::addColumn<QString>("radioButton");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("taxids") << "taxIdListRadioButton" << QList<int> { 0, 1 };
        QTest::newRow("krona") << "kronaRadioButton" << QList<int> { 0, 3 };
        QTest::newRow("qiime") << "qiimeRadioButton" << QList<int> { 0, 4, 5 };
        QTest::newRow("mgtaxa") << "mgtaxaRadioButton" << QList<int> { 0, 2 };
    }

    void pageOrder()
    {
        QFETCH(QString, radioButton);
        QFETCH(QList<int>, pages);
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        pageChild<QRadioButton>(wizard, 0, qPrintable(radioButton))->click();
        // The file is set for every kind but matters only for QIIME, whose file page lets Next
        // through only when the file has a header with a TAB.
        pageChild<QLineEdit>(wizard, NewPiechartWizard::QiimeSourceFilePage, "fileNameLineEdit")
            ->setText(writeFile("order.txt", "Taxon\tS1\n"));

        // Holds the pages entered so far, so its size is also the index of the page expected next.
        QList<int> visited { wizard.currentId() };
        while (wizard.currentPage()->nextId() != -1) {
            // For QIIME, `visited` has one entry at first, so pages[1], which is 4, is expected,
            // then pages[2], which is 5. Past the end of the list the default -2 matches no page.
            // A wizard that goes on too long, or stays where it is after Next, therefore fails
            // here instead of looping for ever.
            QCOMPARE(wizard.currentPage()->nextId(), pages.value(visited.size(), -2));
            clickNext(wizard);
            visited << wizard.currentId();
        }
        QCOMPARE(visited, pages);
        QVERIFY(wizard.currentPage()->isFinalPage());
        QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    }

    // Next and Finish with nothing touched. An empty file name does not stop the taxon id page
    // from finishing, so a caller has to be ready for an empty name.
    void acceptAtOnce()
    {
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        clickNext(wizard);
        clickFinish(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(wizard.field(Field::inputTypeTaxids), QVariant(true));
        QCOMPARE(wizard.field(Field::taxidsSourceFilename), QVariant(QString()));
        QCOMPARE(wizard.field(Field::taxidsSourceFormatId), QVariant(true));
        QCOMPARE(wizard.field(Field::taxidsSourceFormatIdcount), QVariant(false));
        QVERIFY(wizard.requiresNcbiTaxonomy());
    }

    // A row names only the fields it cares about, and the test looks at no others. An empty
    // optionButton leaves the page's default format selected. QIIME has no row here because its
    // file page needs a real file; qiimeColumnChosen() covers it.
    void fieldsAfterAccepting_data()
    {
        QTest::addColumn<QString>("radioButton");
        QTest::addColumn<QString>("optionButton");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("requiresNcbiTaxonomy");
        // A bare name that no test here creates: these pages take the name as typed, whether or
        // not there is such a file.
        const QString file = QStringLiteral("data.txt");
        QTest::newRow("taxids, one id")
            << "taxIdListRadioButton" << QString()
            << QVariantMap { { Field::inputTypeTaxids, true }, { Field::inputTypeKrona, false },
                   { Field::inputTypeQiime, false }, { Field::inputTypeMgtaxa, false },
                   { Field::taxidsSourceFilename, file }, { Field::taxidsSourceFormatId, true },
                   { Field::taxidsSourceFormatIdcount, false } }
            << true;
        QTest::newRow("taxids, id and count")
            << "taxIdListRadioButton"
            << "taxIdFormatIdCountRadioButton"
            << QVariantMap { { Field::taxidsSourceFilename, file },
                   { Field::taxidsSourceFormatId, false },
                   { Field::taxidsSourceFormatIdcount, true } }
            << true;
        QTest::newRow("mgtaxa") << "mgtaxaRadioButton" << QString()
                                << QVariantMap { { Field::inputTypeTaxids, false },
                                       { Field::inputTypeMgtaxa, true },
                                       { Field::mgtaxaSourceFilename, file } }
                                << true;
        QTest::newRow("krona") << "kronaRadioButton" << QString()
                               << QVariantMap { { Field::inputTypeTaxids, false },
                                      { Field::inputTypeKrona, true },
                                      { Field::kronaSourceFilename, file },
                                      { Field::kronaSourceFormatText, true } }
                               << false;
    }

    // The file name typed on the kind's file page, then Finish.
    void fieldsAfterAccepting()
    {
        QFETCH(QString, radioButton);
        QFETCH(QString, optionButton);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, requiresNcbiTaxonomy);
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        chooseKind(wizard, radioButton);
        // Typing goes to whichever page chooseKind() led to, so a wrong turn shows up as a missing
        // widget or a wrong field.
        QTest::keyClicks(pageChild<QLineEdit>(wizard, wizard.currentId(), "fileNameLineEdit"),
            QStringLiteral("data.txt"));
        if (!optionButton.isEmpty())
            pageChild<QRadioButton>(wizard, wizard.currentId(), qPrintable(optionButton))->click();
        clickFinish(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        for (auto it = fields.cbegin(); it != fields.cend(); ++it)
            QCOMPARE(wizard.field(it.key()), it.value());
        QCOMPARE(wizard.requiresNcbiTaxonomy(), requiresNcbiTaxonomy);
    }

    // The header is the first line that isn't a comment, and it must contain a TAB. Its first cell
    // names the taxon column and is dropped; the rest become the choices. The rows vary the line
    // ends and the place of comments around the same two samples.
    void qiimeHeader_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("columns");
        const QByteArray body = "k__Bacteria;p__Firmicutes\t0.25\t0.57\n";
        const QStringList s1s2 = { "S1", "S2" };
        QTest::newRow("LF") << "Taxon\tS1\tS2\n" + body << true << s1s2;
        QTest::newRow("CRLF") << QByteArray("Taxon\tS1\tS2\r\nk__A\t0.1\t0.2\r\n") << true << s1s2;
        // A lone CR has to end the line. Otherwise the header would run on into the data, and the
        // second column would be read as "S2", a CR and "k__A".
        QTest::newRow("CR") << QByteArray("Taxon\tS1\tS2\rk__A\t0.1\t0.2\r") << true << s1s2;
        QTest::newRow("CR after a comment line")
            << QByteArray("# Constructed from biom file\rTaxon\tS1\tS2\r") << true << s1s2;
        QTest::newRow("header only, no line end") << QByteArray("Taxon\tS1\tS2") << true << s1s2;
        // The final TAB opens one more cell, so splitting gives Taxon, S1, S2 and an empty text.
        // The empty column stays in the list, which keeps the positions in step with the file.
        QTest::newRow("ending in TAB")
            << "Taxon\tS1\tS2\t\n" + body << true << QStringList { "S1", "S2", "" };
        // Only the line end may be removed. Trimming all white space would also take the TAB and
        // lose the empty column, while leaving the CR would give that column a text.
        QTest::newRow("CRLF ending in TAB")
            << QByteArray("Taxon\tS1\t\r\n") << true << QStringList { "S1", "" };
        QTest::newRow("CR ending in TAB")
            << QByteArray("Taxon\tS1\t\r") << true << QStringList { "S1", "" };
        // Spaces don't separate columns, so this header has a single cell and offers nothing to
        // choose.
        QTest::newRow("no TAB") << "Taxon S1 S2\n" + body << false << QStringList();
        QTest::newRow("comment line first")
            << "# Constructed from biom file\nTaxon\tS1\tS2\n" + body << true << s1s2;
        QTest::newRow("only a comment")
            << QByteArray("# Constructed from biom file\n") << false << QStringList();
        QTest::newRow("empty file") << QByteArray() << false << QStringList();
    }

    void qiimeHeader()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, accepted);
        QFETCH(QStringList, columns);
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        goToQiimeColumns(wizard, writeFile("header.txt", content));
        QCOMPARE(wizard.currentId(),
            int(accepted ? NewPiechartWizard::QiimeSourceColumnPage
                         : NewPiechartWizard::QiimeSourceFilePage));
        // A refused file keeps the user on the page without a message box. The wizard itself
        // doesn't count here, because show() opens it without making it modal.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        auto* comboBox = pageChild<QComboBox>(wizard, 5, "columnComboBox");
        QCOMPARE(comboItems(comboBox), columns);
        // A combo box without items has the index -1; a filled one starts on its first sample.
        QCOMPARE(comboBox->currentIndex(), accepted ? 0 : -1);
    }

    // None of these names leads to a header, each for a different reason: nothing there, not a
    // file, no name at all, or a pipe that nobody writes to.
    void qiimeFileThatDoesNotOpen_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing") << folder_.filePath("missing.txt");
        QTest::newRow("folder") << folder_.path();
        QTest::newRow("empty name") << QString();
        // Made by the row itself: reading its header blocked the wizard for ever.
        QTest::newRow("fifo") << folder_.filePath("fifo.txt");
    }

    void qiimeFileThatDoesNotOpen()
    {
        QFETCH(QString, fileName);
        // The pipe is created here, so it exists only while its own row needs it. A file system
        // without pipes skips the row instead of failing it.
        if (QByteArray(QTest::currentDataTag()) == "fifo" && !wz::test::makeFifo(fileName))
            QSKIP("the temporary folder takes no FIFO");
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        goToQiimeColumns(wizard, fileName);
        // For the pipe, getting as far as this line is already part of the result.
        QCOMPARE(wizard.currentId(), int(NewPiechartWizard::QiimeSourceFilePage));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void qiimeColumnChosen()
    {
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        const QString fileName = writeFile("chosen.txt", "Taxon\tS1\tS2\n");
        goToQiimeColumns(wizard, fileName);
        pageChild<QComboBox>(wizard, 5, "columnComboBox")->setCurrentIndex(1);
        clickFinish(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(wizard.field(Field::inputTypeQiime), QVariant(true));
        QCOMPARE(wizard.field(Field::qiimeSourceFilename), QVariant(fileName));
        // The field holds the position in the combo box, not the sample's name. Index 1 is S2,
        // which is the third column of the file, because the taxon column isn't in the list.
        QCOMPARE(wizard.field(Field::qiimeSourceColumn), QVariant(1));
        QVERIFY(!wizard.requiresNcbiTaxonomy());
    }

    void qiimeColumnsRefilledFromTheFileNamedNow()
    {
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        goToQiimeColumns(wizard, writeFile("first.txt", "Taxon\tA1\tA2\tA3\n"));
        auto* comboBox = pageChild<QComboBox>(wizard, 5, "columnComboBox");
        // Index 2 is valid for the first file's three samples but not for the second file's two,
        // so a selection carried over would point past the end.
        comboBox->setCurrentIndex(2);
        wizard.back();
        pageChild<QLineEdit>(wizard, 4, "fileNameLineEdit")
            ->setText(writeFile("second.txt", "Taxon\tB1\tB2\n"));
        clickNext(wizard);
        QCOMPARE(comboItems(comboBox), (QStringList { "B1", "B2" }));
        // Refilling the list puts the selection back on the first sample.
        QCOMPARE(wizard.field(Field::qiimeSourceColumn), QVariant(0));
    }

    void qiimeRealTable()
    {
        const QString fileName = QStringLiteral(WZ_SHARED_DATA_DIR "/qiime/qiime_otu_table_L2.txt");
        // The sample table isn't part of every checkout, so its absence skips the test.
        if (!QFile::exists(fileName))
            QSKIP("the public sample files are not on this machine");
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        goToQiimeColumns(wizard, fileName);
        // The names must come through with their dots and in file order, not sorted.
        QCOMPARE(comboItems(pageChild<QComboBox>(wizard, 5, "columnComboBox")),
            (QStringList { "PC.636", "PC.635", "PC.356", "PC.481", "PC.354", "PC.593", "PC.355",
                "PC.607", "PC.634" }));
    }

    void fileDialog_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("choose");
        // Each page with a file row is tried both ways, since a cancelled dialog must leave the
        // field alone.
        for (int id : { 1, 2, 3, 4 }) {
            QTest::addRow("page %d, cancelled", id) << id << false;
            QTest::addRow("page %d, file chosen", id) << id << true;
        }
    }

    void fileDialog()
    {
        QFETCH(int, pageId);
        QFETCH(bool, choose);
        const QString chosen = writeFile("chosen.txt", "1\n");
        NewPiechartWizard wizard(nullptr);
        wizard.show();
        auto* lineEdit = pageChild<QLineEdit>(wizard, pageId, "fileNameLineEdit");
        // Text is put in first, so that a cancelled dialog that cleared the field would be
        // noticed.
        QTest::keyClicks(lineEdit, QStringLiteral("typed/before.txt"));

        QPointer<QWidget> dialogParent;
        wz::test::DialogScript script;
        // The answer is registered before the click because the dialog opens and closes within it.
        // The parent is noted at that time, as the dialog may be gone once click() returns.
        script.answer("QFileDialog", [&](QWidget* dialog) {
            dialogParent = dialog->parentWidget();
            if (choose)
                wz::test::DialogScript::typeFileAndAccept(dialog, chosen);
            else
                static_cast<QDialog*>(dialog)->reject();
        });
        // The wizard is still on its first page, so this button sits on a page that isn't showing.
        // click() works on it all the same, which saves walking to each page.
        pageChild<QAbstractButton>(wizard, pageId, "selectFileNameButton")->click();

        // Without this check, a button that opened no dialog would still pass the cancelled rows'
        // text comparison.
        QVERIFY(script.isComplete());
        QCOMPARE(dialogParent.data(), wizard.page(pageId));
        QCOMPARE(lineEdit->text(), choose ? chosen : QStringLiteral("typed/before.txt"));
    }
};

WZ_TEST_MAIN(NewPiechartWizardTest)
#include "tst_NewPiechartWizard.moc"
