#include "app/AsyncTask.h"
#include "app/MultiProgressWidget.h"
#include "tests/support/WidgetTestMain.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QTest>

using wz::MultiProgressWidget;

namespace {

// One progressChanged: level, value, max.
using Report = QVector<int>;

class IdleTask : public wz::AsyncTask {
public:
    using AsyncTask::AsyncTask;

protected:
    void run() override { }
};

QVector<int> barValues(const MultiProgressWidget& widget)
{
    QVector<int> values;
    for (int level = 0; level < widget.getLevelCount(); ++level)
        values << widget.getBlock(level)->getBar()->value();
    return values;
}

} // namespace

class TestMultiProgressWidget : public QObject {
    Q_OBJECT

private slots:
    void startsWithOneEmptyLevel();
    void barsCountOwnShareAndChildShare_data();
    void barsCountOwnShareAndChildShare();
    void messagesFollowTheirLevel();
    void showsTaskReportsAndEnd();
};

void TestMultiProgressWidget::startsWithOneEmptyLevel()
{
    MultiProgressWidget widget;
    QCOMPARE(widget.getLevelCount(), 1);
    const MultiProgressWidget::Block* block = widget.getBlock(0);
    QCOMPARE(block->getBar()->minimum(), 0);
    QCOMPARE(block->getBar()->maximum(), 10000);
    QVERIFY(block->getBar()->value() <= 0);
    QVERIFY(block->getLabel()->text().isEmpty());
    QCOMPARE(block->layout()->indexOf(const_cast<QLabel*>(block->getLabel())), 0);
    QCOMPARE(block->layout()->indexOf(const_cast<QProgressBar*>(block->getBar())), 1);
    QCOMPARE(widget.getBlock(1), nullptr);
}

void TestMultiProgressWidget::barsCountOwnShareAndChildShare_data()
{
    QTest::addColumn<QVector<Report>>("reports");
    QTest::addColumn<QVector<int>>("bars");

    QTest::newRow("own share") << QVector<Report> { { 0, 1, 4 } } << QVector<int> { 2500 };
    QTest::newRow("level 0 with a child")
        << QVector<Report> { { 0, 3, 8 }, { 1, 50, 200 } } << QVector<int> { 4062, 2500 };
    QTest::newRow("finished level") << QVector<Report> { { 0, 1, 1 } } << QVector<int> { 10000 };
    QTest::newRow("grandchild not added") << QVector<Report> { { 0, 0, 2 }, { 1, 1, 2 },
        { 2, 1, 2 } } << QVector<int> { 2500, 7500, 5000 };
    QTest::newRow("change on level 0 drops the child")
        << QVector<Report> { { 0, 3, 8 }, { 1, 50, 200 }, { 0, 4, 8 } } << QVector<int> { 5000 };
    QTest::newRow("deep level creates the ones above")
        << QVector<Report> { { 2, 1, 4 } } << QVector<int> { -1, -1, 2500 };
    QTest::newRow("max 0 leaves the bar unchanged")
        << QVector<Report> { { 0, 1, 4 }, { 0, 3, 0 } } << QVector<int> { 2500 };
    QTest::newRow("child with max 0 adds nothing")
        << QVector<Report> { { 0, 1, 4 }, { 1, 7, 0 } } << QVector<int> { 2500, -1 };
    QTest::newRow("value past max fills the bar")
        << QVector<Report> { { 0, 9, 4 } } << QVector<int> { 10000 };
    QTest::newRow("negative value shows empty")
        << QVector<Report> { { 0, -3, 4 } } << QVector<int> { 0 };
    QTest::newRow("child past its max counts one unit")
        << QVector<Report> { { 0, 1, 4 }, { 1, 30, 10 } } << QVector<int> { 5000, 10000 };
    QTest::newRow("full level with a child stays full")
        << QVector<Report> { { 0, 4, 4 }, { 1, 5, 10 } } << QVector<int> { 10000, 5000 };
    QTest::newRow("negative level ignored")
        << QVector<Report> { { 0, 1, 4 }, { -1, 1, 1 } } << QVector<int> { 2500 };
}

void TestMultiProgressWidget::barsCountOwnShareAndChildShare()
{
    QFETCH(QVector<Report>, reports);
    QFETCH(QVector<int>, bars);

    MultiProgressWidget widget;
    for (const Report& report : reports)
        widget.slotProgressChanged(report[0], report[1], report[2], QString());

    QCOMPARE(barValues(widget), bars);
}

void TestMultiProgressWidget::messagesFollowTheirLevel()
{
    MultiProgressWidget widget;
    widget.slotProgressChanged(0, 0, 4, QStringLiteral("Building"));
    widget.slotProgressChanged(1, 3, 10, QStringLiteral("Reading"));
    QCOMPARE(widget.getBlock(0)->getLabel()->text(), QStringLiteral("Building"));
    QCOMPARE(widget.getBlock(1)->getLabel()->text(), QStringLiteral("Reading"));

    widget.slotProgressChanged(0, 1, 4, QStringLiteral("Counting"));
    QCOMPARE(widget.getLevelCount(), 1);
    QCOMPARE(widget.findChildren<QProgressBar*>().size(), 1);
    QCOMPARE(widget.getBlock(0)->getLabel()->text(), QStringLiteral("Counting"));

    widget.slotProgressChanged(1, 0, 0, QString());
    QVERIFY(widget.getBlock(1)->getLabel()->text().isEmpty());
}

// Connected as the New flow does: a failure shows its text on level 0 and ends the steps.
void TestMultiProgressWidget::showsTaskReportsAndEnd()
{
    IdleTask task;
    MultiProgressWidget widget;
    connect(
        &task, &wz::AsyncTask::progressChanged, &widget, &MultiProgressWidget::slotProgressChanged);

    task.setProgressMax(0, 8);
    task.setProgressValue(0, 2);
    task.setProgressMax(1, 100);
    task.setProgressValue(1, 50);
    QCOMPARE(barValues(widget), (QVector<int> { 3125, 5000 }));

    task.setErrorMessage(QStringLiteral("It broke"));
    QCOMPARE(widget.getLevelCount(), 1);
    QCOMPARE(widget.getBlock(0)->getLabel()->text(), QStringLiteral("It broke"));
    QCOMPARE(barValues(widget), QVector<int> { 0 });
}

WZ_TEST_MAIN(TestMultiProgressWidget)
#include "tst_MultiProgressWidget.moc"
