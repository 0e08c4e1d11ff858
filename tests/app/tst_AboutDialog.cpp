/*
 * Builds a new About dialog in each test and checks its title, size, label texts, pictures and the
 * two ways of closing it. The labels and the button are found by object name, so renaming one in
 * the dialog fails its test before any content is compared. The compiled-in resources are
 * registered once before the first test, because the expected pictures are loaded from them.
 */
#include "app/AboutDialog.h"
#include "resources/Resources.h"
#include "tests/support/WidgetTestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

namespace {

// Parses the label's HTML and reads back only the visible characters, so checks on wording don't
// depend on the markup around it.
QString plainText(const QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

} // namespace

class TestAboutDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { wz::initResources(); }

    void window()
    {
        Vorlan::App::AboutDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Vorlan Piechart"));
        QVERIFY(!dialog.windowIcon().isNull());
        QCOMPARE(dialog.minimumSize(), QSize(500, 400));
        QCOMPARE(dialog.maximumSize(), QSize(500, 400));
        QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        // Equal minimum and maximum sizes pin the dialog whatever its policies say, so even with
        // an ignored vertical policy the height is still 400 after show().
        QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Ignored);
        dialog.show();
        QCOMPARE(dialog.size(), QSize(500, 400));
    }

    void parentIsKept()
    {
        // The window is declared first so that the dialog dies first and leaves its parent's child
        // list. In the other order the window would delete an object on the stack.
        QWidget window;
        Vorlan::App::AboutDialog dialog(&window);
        QCOMPARE(dialog.parentWidget(), &window);
    }

    void titleCarriesProductLine()
    {
        Vorlan::App::AboutDialog dialog(nullptr);
        const auto* title = dialog.findChild<QLabel*>(QStringLiteral("title"));
        QVERIFY(title);
        QVERIFY(title->text().contains(QStringLiteral("Vorlan Piechart  0.1.1 beta")));
        // HTML normally folds two spaces into one, so this passes only if the markup preserves the
        // white space before the version.
        QVERIFY(plainText(title).startsWith(QStringLiteral("Vorlan Piechart  0.1.1 beta")));
        QVERIFY(title->openExternalLinks());
    }

    void creditsText()
    {
        Vorlan::App::AboutDialog dialog(nullptr);
        const auto* text = dialog.findChild<QLabel*>(QStringLiteral("text"));
        QVERIFY(text);
        QCOMPARE(text->textFormat(), Qt::RichText);
        QVERIFY(text->wordWrap());
        QVERIFY(text->openExternalLinks());
        QVERIFY(!plainText(text).isEmpty());
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("resource");
        QTest::newRow("logo") << "logo"
                              << ":/icons/vorlan-piechart.svg";
        QTest::newRow("qel") << "label"
                             << ":/images/qel.png";
    }

    void pictures()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, resource);
        Vorlan::App::AboutDialog dialog(nullptr);
        const auto* label = dialog.findChild<QLabel*>(objectName);
        QVERIFY(label);
        QVERIFY(label->text().isEmpty());
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        // Two null images compare equal, so a missing resource would pass the next comparison
        // without this check.
        QVERIFY(!shown.isNull());
        QCOMPARE(shown.toImage(), QPixmap(resource).toImage());
    }

    void closeButtonAccepts()
    {
        Vorlan::App::AboutDialog dialog(nullptr);
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("pushButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Close"));
        QVERIFY(!button->icon().isNull());

        dialog.show();
        QTest::mouseClick(button, Qt::LeftButton);

        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void escapeRejects()
    {
        Vorlan::App::AboutDialog dialog(nullptr);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isHidden());
        // Rejected is also the result of a dialog that was never closed, so it is the hidden state
        // that shows the key had an effect.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

WZ_TEST_MAIN(TestAboutDialog)
#include "tst_AboutDialog.moc"
