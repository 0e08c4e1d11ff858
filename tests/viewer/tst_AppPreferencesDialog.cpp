/*
 * Drives the preferences dialog through its widgets, found by object name, and compares what the
 * form shows with what getValues() returns. The two are separate: setValues() fills the form,
 * while accepting the dialog is what copies the line edit into the stored values. The directory
 * chooser opened by the select button is answered by a script that is set up before the click and
 * records what the chooser displayed.
 */
#include "app/Settings.h"
#include "resources/Resources.h"
#include "tests/support/DialogScript.h"
#include "tests/support/FormChild.h"
#include "tests/support/WidgetTestMain.h"
#include "viewer/AppPreferencesDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using Vorlan::Viewer::AppPreferencesDialog;
using wz::test::DialogScript;
using wz::test::formChild;

namespace {

QLineEdit* pathEdit(QDialog& dialog)
{
    return formChild<QLineEdit>(dialog, "pathLineEdit");
}

AppPreferencesDialog::Values withPath(const QString& path)
{
    AppPreferencesDialog::Values values;
    values.path = path;
    return values;
}

// What the directory chooser showed when it came up.
struct ChooserSeen {
    QString title;
    QString startDirectory;
    bool directoriesOnly = false;
};

// Answers the directory chooser: picks `chosen`, or cancels when it is empty.
DialogScript::Answer answerChooser(const QString& chosen, ChooserSeen& seen)
{
    // The chosen path is copied into the answer, but `seen` is held by reference and must outlive
    // the script. The cast is unchecked and relies on the answer being registered for QFileDialog.
    return [chosen, &seen](QWidget* widget) {
        auto* chooser = static_cast<QFileDialog*>(widget);
        seen.title = chooser->windowTitle();
        seen.startDirectory = chooser->directory().absolutePath();
        seen.directoriesOnly = chooser->testOption(QFileDialog::ShowDirsOnly);
        if (chosen.isEmpty()) {
            chooser->reject();
            return;
        }
        chooser->setDirectory(chosen);
        // QFileDialog makes accept() protected, while it is public in QDialog; the call through
        // the base still reaches the override.
        static_cast<QDialog*>(chooser)->accept();
    };
}

} // namespace

class TestAppPreferencesDialog : public QObject {
    Q_OBJECT

private slots:
    // The icon checks in form() need the program's resources, so they are registered before the
    // first dialog is made.
    void initTestCase() { wz::initResources(); }

    void form()
    {
        AppPreferencesDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Application preferences"));
        QCOMPARE(dialog.size(), QSize(400, 300));
        QVERIFY(!dialog.windowIcon().isNull());

        // The tab widget's object name is "General", the same text as the title of its single tab.
        auto* tabs = formChild<QTabWidget>(dialog, "General");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("General"));
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(tabs->widget(0)->isAncestorOf(pathEdit(dialog)));
        QCOMPARE(formChild<QLabel>(dialog, "pathLabel")->text(), QStringLiteral("Path"));

        auto* select = formChild<QPushButton>(dialog, "selectPathButton");
        QVERIFY(select->text().isEmpty());
        QVERIFY(!select->icon().isNull());
        QVERIFY(!select->isDefault());
        QVERIFY(!select->isFlat());

        auto* ok = formChild<QPushButton>(dialog, "okButton");
        auto* cancel = formChild<QPushButton>(dialog, "cancelButton");
        QCOMPARE(ok->text(), QStringLiteral("Apply"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(!ok->icon().isNull());
        QVERIFY(!cancel->icon().isNull());
    }

    void setValuesFillsTheFormOnly()
    {
        AppPreferencesDialog dialog(nullptr);
        dialog.setValues(withPath(QStringLiteral("/srv/vorlan")));

        QCOMPARE(pathEdit(dialog)->text(), QStringLiteral("/srv/vorlan"));
        // The stored values stay empty until the dialog is accepted, though the field already
        // shows the path.
        QVERIFY(dialog.getValues().path.isEmpty());
    }

    // An empty path stands for the program's own data folder: the field names it.
    void emptyPathShowsOwnDataFolder()
    {
        AppPreferencesDialog dialog(nullptr);
        dialog.setValues(withPath(QString()));

        QVERIFY(pathEdit(dialog)->text().isEmpty());
        QCOMPARE(pathEdit(dialog)->placeholderText(),
            QDir::toNativeSeparators(Vorlan::App::Settings::getDefaultPath()));
    }

    // The path is stored as typed, unchecked; an empty one means the program's own data
    // folder.
    void applyStoresTheLineEdit_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("typed");

        QTest::newRow("unchanged") << "/srv/vorlan"
                                   << "/srv/vorlan";
        QTest::newRow("edited") << "/srv/vorlan"
                                << "/home/ana/taxa";
        QTest::newRow("missing folder") << ""
                                        << "/no/such/folder";
        // A null QString compares equal to an empty one, so it matches the text of a cleared
        // field.
        QTest::newRow("emptied") << "/srv/vorlan" << QString();
    }

    void applyStoresTheLineEdit()
    {
        QFETCH(QString, given);
        QFETCH(QString, typed);
        AppPreferencesDialog dialog(nullptr);
        dialog.setValues(withPath(given));
        // Typed after setValues(), which would otherwise overwrite it; the unchanged row types the
        // same path again.
        pathEdit(dialog)->setText(typed);
        dialog.show();

        QTest::mouseClick(formChild<QPushButton>(dialog, "okButton"), Qt::LeftButton);

        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.getValues().path, typed);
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
        AppPreferencesDialog dialog(nullptr);
        dialog.setValues(withPath(QStringLiteral("/srv/vorlan")));
        // Accepting once stores /srv/vorlan, so there is a value to keep. Without it getValues()
        // would return an empty path and the last comparison would fail.
        dialog.slotAccept();
        pathEdit(dialog)->setText(QStringLiteral("/changed"));
        dialog.show();

        // Escape goes to the dialog itself and the click to its button; both must end in a
        // rejection.
        if (byEscape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(formChild<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);

        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.getValues().path, QStringLiteral("/srv/vorlan"));
    }

    void chooserReplacesPath_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }

    void chooserReplacesPath()
    {
        QFETCH(bool, choose);
        QTemporaryDir start;
        QTemporaryDir chosen;
        QVERIFY(start.isValid() && chosen.isValid());
        AppPreferencesDialog dialog(nullptr);
        dialog.setValues(withPath(start.path()));
        dialog.show();

        // Declared before the script, whose answer writes into it.
        ChooserSeen seen;
        DialogScript script;
        // The click returns after the chooser has closed, so the answer must be registered
        // beforehand.
        script.answer("QFileDialog", answerChooser(choose ? chosen.path() : QString(), seen));
        QTest::mouseClick(formChild<QPushButton>(dialog, "selectPathButton"), Qt::LeftButton);

        QCOMPARE(seen.title, QStringLiteral("Select Path"));
        QCOMPARE(seen.startDirectory, start.path());
        QVERIFY(seen.directoriesOnly);
        QVERIFY2(script.isComplete(), qPrintable(script.unexpected().join(QLatin1Char('\n'))));
        // Cancelling keeps the start folder in the field. Even a chosen folder changes the field
        // alone: the dialog stays open and its stored path stays empty until Apply.
        QCOMPARE(pathEdit(dialog)->text(), choose ? chosen.path() : start.path());
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.getValues().path.isEmpty());
    }
};

WZ_TEST_MAIN(TestAppPreferencesDialog)
#include "tst_AppPreferencesDialog.moc"
