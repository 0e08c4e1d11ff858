/*
 * Checks a timer driven by values passed in rather than by a clock: a value is let through once it
 * lies at least delta past the last one let through, counting from 0 at the start.
 */
#include "ontology/ManualTimer.h"

#include "tests/support/TestMain.h"

#include <QtTest>

class TestManualTimer : public QObject {
    Q_OBJECT

private slots:
    void letsThroughEveryDelta_data();
    void letsThroughEveryDelta();
    void restartForgetsProgress();
};

void TestManualTimer::letsThroughEveryDelta_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("letThrough");

    QTest::newRow("steps of one") << 5 << QList<int> { 0, 1, 4, 5, 6, 9, 10, 12 }
                                  << QList<int> { 5, 10 };
    // With a delta of 5, 7 passes, 11 is only 4 further on and is held back, and 12 passes.
    QTest::newRow("jumps count from the last let through")
        << 5 << QList<int> { 7, 11, 12, 30 } << QList<int> { 7, 12, 30 };
    QTest::newRow("zero delta becomes one")
        << 0 << QList<int> { 0, 1, 1, 2 } << QList<int> { 1, 2 };
    QTest::newRow("negative delta becomes one") << -3 << QList<int> { 1, 2 } << QList<int> { 1, 2 };
    // The two values lie further apart than an int can hold, so a plain int subtraction between
    // them would overflow.
    QTest::newRow("largest values")
        << 1000 << QList<int> { -2147483647, 2147483647 } << QList<int> { 2147483647 };
}

void TestManualTimer::letsThroughEveryDelta()
{
    QFETCH(int, delta);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, letThrough);

    wz::ManualTimer timer(7);
    // The restart must replace the 7 given above, or the row with steps of one would not let 5
    // through.
    timer.restart(delta);
    QList<int> passed;
    for (int value : values) {
        if (timer.isTime(value))
            passed << value;
    }
    QCOMPARE(passed, letThrough);
}

void TestManualTimer::restartForgetsProgress()
{
    wz::ManualTimer timer(10);
    QVERIFY(!timer.isTime(4));
    QCOMPARE(timer.elapsed(), 4);
    QVERIFY(timer.isTime(10));
    QCOMPARE(timer.elapsed(), 0);
    timer.restart(3);
    QCOMPARE(timer.elapsed(), 0);
    // Had the 10 let through earlier still counted, 3 would lie behind it and be held back.
    QVERIFY(timer.isTime(3));
}

WZ_TEST_CORE_MAIN(TestManualTimer)
#include "tst_ManualTimer.moc"
