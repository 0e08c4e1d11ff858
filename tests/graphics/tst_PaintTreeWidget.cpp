/*
 * Checks the form in which a user picks the begin and end colours and the number of levels for
 * painting a tree. A test builds the widget, finds its parts by object name, acts on them and
 * compares the getters, the style sheet of the preview frame or its rendered pixels. Renaming a
 * child widget therefore breaks these tests. For the colour dialog, an answering timer has to be
 * started before the button is clicked, because the click doesn't return until the dialog has
 * closed.
 */
#include "graphics/PaintTreeWidget.h"
#include "resources/Resources.h"
#include "tests/support/WidgetTestMain.h"

#include <QApplication>
#include <QColorDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

using wz::graphics::operation::PaintTreeWidget;

namespace {

// The exact text the preview frame should carry for two colours. A chained arg() fills the lowest
// placeholder left, so the six calls must stay in the order of %1 to %6.
QString gradient(const QColor& begin, const QColor& end)
{
    return QStringLiteral("background-color: qlineargradient(spread:pad, x1:0 y1:0, x2:1 y2:0, "
                          "stop:0 rgb(%1, %2, %3), stop:1 rgb(%4, %5, %6))")
        .arg(begin.red())
        .arg(begin.green())
        .arg(begin.blue())
        .arg(end.red())
        .arg(end.green())
        .arg(end.blue());
}

// Compares channel by channel and ignores alpha. The tolerance is inclusive: with 12, a red of 243
// passes for 255 and 242 does not.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QByteArray describe(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()).toUtf8();
}

// What the colour dialog looked like when it was answered.
struct DialogSeen {
    // Stays false when no colour dialog turned up, and then the other fields mean nothing.
    bool found = false;
    QString title;
    bool nonNative = false;
    QColor initial;
};

// Answers the next modal colour dialog from the event loop it runs: picks the colour and
// accepts, or rejects. Any other modal window is rejected so the test cannot hang.
void answerColorDialog(DialogSeen* seen, const QColor& pick, bool accept)
{
    auto* timer = new QTimer;
    // Asks every 10 ms, as no dialog is open yet when the timer starts. The dialog's own event
    // loop keeps the timer running while the click is blocked. The lambda writes through seen,
    // which must live until the dialog has been answered.
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped first so that one call answers one window. The timer is inside its own signal
        // here, so it is freed later and not deleted on the spot.
        timer->stop();
        timer->deleteLater();
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        if (!dialog) {
            // A plain QWidget has no reject(), so the slot is called by name. The found flag stays
            // false, and the caller's check on it fails.
            QMetaObject::invokeMethod(modal, "reject");
            return;
        }
        seen->found = true;
        seen->title = dialog->windowTitle();
        seen->nonNative = dialog->testOption(QColorDialog::DontUseNativeDialog);
        // Read before a new colour is set, so this is the colour the dialog opened with.
        seen->initial = dialog->currentColor();
        if (!accept) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(pick);
        dialog->accept();
    });
    timer->start();
}

// The preview at a fraction of its width, half-way down, inside its frame.
QColor previewAt(PaintTreeWidget& widget, double fraction)
{
    auto* frame = widget.findChild<QFrame*>(QStringLiteral("colorFrame"));
    const QImage image = frame->grab().toImage();
    const int margin = 4;
    // Keeps 4 pixels away from both edges, where the frame is drawn. In an image 209 wide, the
    // fractions 0, 0.5 and 1 give x = 4, 104 and 204.
    const int x = margin + int(fraction * (image.width() - 1 - 2 * margin));
    return image.pixelColor(x, image.height() / 2);
}

} // namespace

class PaintTreeWidgetTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test, so it precedes the building of any widget here.
    void initTestCase() { wz::initResources(); }

    void defaults()
    {
        PaintTreeWidget widget(nullptr);
        QCOMPARE(widget.colorBegin(), QColor(Qt::red));
        QCOMPARE(widget.colorEnd(), QColor(Qt::white));
        QCOMPARE(widget.levels(), 0);
        auto* spinBox = widget.findChild<QSpinBox*>(QStringLiteral("levelNumberSpinBox"));
        QVERIFY(spinBox);
        // The spin box shows a word in place of its minimum, so the level count 0 reads Auto.
        QCOMPARE(spinBox->text(), QStringLiteral("Auto"));
        QCOMPARE(spinBox->minimum(), 0);
        QCOMPARE(spinBox->maximum(), 1000);
        QCOMPARE(widget.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(widget.size(), QSize(301, 346));
        QCOMPARE(widget.findChild<QGroupBox*>(QStringLiteral("groupBox_2"))->title(),
            QStringLiteral("Color"));
        QCOMPARE(
            widget.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Levels"));
        QCOMPARE(widget.findChild<QPushButton*>(QStringLiteral("colorBeginButton"))->text(),
            QStringLiteral("Begin"));
        QCOMPARE(widget.findChild<QPushButton*>(QStringLiteral("colorEndButton"))->text(),
            QStringLiteral("End"));
        auto* frame = widget.findChild<QFrame*>(QStringLiteral("colorFrame"));
        QCOMPARE(frame->frameShape(), QFrame::StyledPanel);
        QCOMPARE(frame->frameShadow(), QFrame::Sunken);
        QCOMPARE(frame->minimumHeight(), 30);
        QCOMPARE(frame->maximumHeight(), 30);
        QCOMPARE(frame->sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    }

    void levelsClamped_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("shown");
        // Values outside 0..1000 are moved to the nearer end: 1001 becomes 1000, and -1 becomes 0,
        // which is shown as Auto.
        QTest::newRow("one level") << 1 << 1 << QStringLiteral("1");
        QTest::newRow("largest") << 1000 << 1000 << QStringLiteral("1000");
        QTest::newRow("above the largest") << 1001 << 1000 << QStringLiteral("1000");
        QTest::newRow("far above") << 100000 << 1000 << QStringLiteral("1000");
        QTest::newRow("below 0") << -1 << 0 << QStringLiteral("Auto");
    }

    void levelsClamped()
    {
        QFETCH(int, value);
        QFETCH(int, levels);
        QFETCH(QString, shown);
        PaintTreeWidget widget(nullptr);
        auto* spinBox = widget.findChild<QSpinBox*>(QStringLiteral("levelNumberSpinBox"));
        spinBox->setValue(value);
        QCOMPARE(widget.levels(), levels);
        QCOMPARE(spinBox->text(), shown);
    }

    // Typed digits beyond the range are refused by the spin box itself.
    void typedLevelsClamped()
    {
        PaintTreeWidget widget(nullptr);
        auto* spinBox = widget.findChild<QSpinBox*>(QStringLiteral("levelNumberSpinBox"));
        // Selecting first makes the digits replace the text already there; Enter then makes the
        // box take over what was typed.
        spinBox->selectAll();
        QTest::keyClicks(spinBox, QStringLiteral("5000"));
        QTest::keyClick(spinBox, Qt::Key_Enter);
        QVERIFY(widget.levels() <= 1000);
        QVERIFY(widget.levels() >= 0);
        spinBox->selectAll();
        QTest::keyClicks(spinBox, QStringLiteral("-3"));
        QTest::keyClick(spinBox, Qt::Key_Enter);
        QVERIFY(widget.levels() >= 0);
    }

    void styleSheetText()
    {
        PaintTreeWidget widget(nullptr);
        auto* frame = widget.findChild<QFrame*>(QStringLiteral("colorFrame"));
        // Written out in full, not built with gradient(), so that a mistake in the helper can't
        // hide one in the widget.
        QCOMPARE(frame->styleSheet(),
            QStringLiteral("background-color: qlineargradient(spread:pad, x1:0 y1:0, x2:1 y2:0, "
                           "stop:0 rgb(255, 0, 0), stop:1 rgb(255, 255, 255))"));
    }

    void buttonsCarryTheIcon_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("begin") << QStringLiteral("colorBeginButton");
        QTest::newRow("end") << QStringLiteral("colorEndButton");
    }

    void buttonsCarryTheIcon()
    {
        QFETCH(QString, button);
        QVERIFY(QFile::exists(QStringLiteral(":/icons/icon-color.svg")));
        PaintTreeWidget widget(nullptr);
        const QIcon icon = widget.findChild<QPushButton*>(button)->icon();
        QVERIFY(!icon.isNull());
        const QImage picture = icon.pixmap(32, 32).toImage();
        QVERIFY(!picture.isNull());
        // A fully transparent picture isn't null either, so at least one visible pixel has to be
        // found. The loops stop at the first.
        bool drawn = false;
        for (int y = 0; y < picture.height() && !drawn; ++y) {
            for (int x = 0; x < picture.width() && !drawn; ++x)
                drawn = picture.pixelColor(x, y).alpha() > 0;
        }
        QVERIFY2(drawn, "the icon renders no pixel");
    }

    // The preview runs from the begin colour on the left to the end colour on the right.
    void previewGradient()
    {
        PaintTreeWidget widget(nullptr);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QColor left = previewAt(widget, 0);
        const QColor middle = previewAt(widget, 0.5);
        const QColor right = previewAt(widget, 1);
        QVERIFY2(near(left, Qt::red, 12), describe(left));
        // Half-way between red and white is (255, 127.5, 127.5). The end samples lie 4 pixels
        // inside, which shifts a channel by about 5 in a frame 209 pixels wide, so an exact match
        // can't be asked for.
        QVERIFY2(near(middle, QColor(255, 128, 128), 12), describe(middle));
        QVERIFY2(near(right, Qt::white, 12), describe(right));
    }

    void colorDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QColor>("begin");
        QTest::addColumn<QColor>("end");
        // Has to match the colour given to answerColorDialog() in the test. Accepting changes one
        // of the two colours, rejecting neither.
        const QColor picked(0, 128, 255);
        QTest::newRow("begin rejected")
            << QStringLiteral("colorBeginButton") << false << QColor(Qt::red) << QColor(Qt::white);
        QTest::newRow("end rejected")
            << QStringLiteral("colorEndButton") << false << QColor(Qt::red) << QColor(Qt::white);
        QTest::newRow("begin accepted")
            << QStringLiteral("colorBeginButton") << true << picked << QColor(Qt::white);
        QTest::newRow("end accepted")
            << QStringLiteral("colorEndButton") << true << QColor(Qt::red) << picked;
    }

    void colorDialog()
    {
        QFETCH(QString, button);
        QFETCH(bool, accept);
        QFETCH(QColor, begin);
        QFETCH(QColor, end);
        PaintTreeWidget widget(nullptr);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const bool isBegin = button == QStringLiteral("colorBeginButton");
        const QColor initial = isBegin ? widget.colorBegin() : widget.colorEnd();
        DialogSeen seen;
        answerColorDialog(&seen, QColor(0, 128, 255), accept);
        QTest::mouseClick(widget.findChild<QPushButton*>(button), Qt::LeftButton);
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Select color"));
        QVERIFY(seen.nonNative);
        QCOMPARE(seen.initial, initial);
        QCOMPARE(widget.colorBegin(), begin);
        QCOMPARE(widget.colorEnd(), end);
        QCOMPARE(widget.findChild<QFrame*>(QStringLiteral("colorFrame"))->styleSheet(),
            gradient(begin, end));
        // Looks at the end of the preview that belongs to the clicked button; after a rejection it
        // must still show the old colour.
        const QColor shown = previewAt(widget, isBegin ? 0 : 1);
        QVERIFY2(near(shown, isBegin ? begin : end, 12), describe(shown));
    }
};

WZ_TEST_MAIN(PaintTreeWidgetTest)
#include "tst_PaintTreeWidget.moc"
