/*
 * Checks a thread class that reports progress on nested levels and ends as cancelled or failed.
 * Most of the tests call the setters directly on a task that is never started and compare the
 * emitted signals and stored levels. The rules they pin down are that a change on one level resets
 * the deeper ones, and that after the first end no further progress is stored or reported. The
 * last test starts a real worker, so that reports cross threads while another thread reads and
 * cancels.
 */
#include "app/AsyncTask.h"
#include "tests/support/TestMain.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>

using wz::AsyncTask;

namespace {

// A concrete task to call setters on. The tests never start it, so nothing but the test itself
// changes its progress.
class IdleTask : public AsyncTask {
public:
    using AsyncTask::AsyncTask;

protected:
    void run() override { }
};

// Reports on three levels from its own thread until its interruption is requested.
class ReportingTask : public AsyncTask {
public:
    using AsyncTask::AsyncTask;
    std::atomic<int> rounds { 0 };

protected:
    void run() override
    {
        setProgressMax(0, 3);
        // Level 0 changes at the start of each round and thereby clears levels 1 and 2. Level 1
        // then has a message with max 0 until its max becomes 100, so a reader may meet either
        // value. In round 101, level 0 stands at 2 and level 2 gets 1.
        while (!isInterruptionRequested()) {
            const int round = rounds++;
            setProgressValue(0, round % 3);
            setProgressMessage(1, QStringLiteral("step %1").arg(round));
            setProgressMax(1, 100);
            setProgressValue(2, round % 100);
            msleep(1);
        }
    }
};

// The arguments of one progressChanged.
QVariantList report(int level, int value, int max, const QString& message)
{
    // The signal carries the value before the maximum, while Progress is initialised with the
    // maximum first: 2 of 4 is report(0, 2, 4, ...) but Progress { 4, 2, ... }.
    return { level, value, max, message };
}

// Compared with a default Progress, this tells whether a level holds nothing.
bool sameProgress(const AsyncTask::Progress& a, const AsyncTask::Progress& b)
{
    return a.max == b.max && a.value == b.value && a.message == b.message;
}

} // namespace

class TestAsyncTask : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    void settersChangeOneField_data();
    void settersChangeOneField();
    void deeperLevelStartsAfresh();
    void changeOnLevelDropsDeeperLevels();
    void negativeLevelIsIgnored();
    void cancelShowsCancelledAndStopsReports();
    void errorShowsMessageAndStopsReports();
    void laterEndReplacesState_data();
    void laterEndReplacesState();
    void workerReportsArriveQueuedAndCancelStopsIt();
};

void TestAsyncTask::startsEmpty()
{
    IdleTask task;
    // A task counts as running from its construction, even before start(), and getState() returns
    // a plain int, hence the cast.
    QCOMPARE(task.getState(), int(AsyncTask::Running));
    QVERIFY(!task.isFinished());
    QVERIFY(task.getErrorMessage().isEmpty());
    QVERIFY(sameProgress(task.getProgress(0), AsyncTask::Progress()));
}

void TestAsyncTask::settersChangeOneField_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");

    // The setter number selects the case in the switch of the test; the other columns hold the
    // complete state expected afterwards, including the fields that must not change.
    QTest::newRow("max") << 0 << 8 << 2 << "doing";
    // The value 5 lies above the maximum of 4 and is expected unchanged, so values are not
    // clamped.
    QTest::newRow("value") << 1 << 4 << 5 << "doing";
    QTest::newRow("message") << 2 << 4 << 2 << "next";
    // Finishing turns 2 of 4 into 1 of 1 and keeps the message.
    QTest::newRow("finished") << 3 << 1 << 1 << "doing";
}

// Each setter starts from level 0 at 2 of 4 "doing".
void TestAsyncTask::settersChangeOneField()
{
    QFETCH(int, setter);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(QString, message);

    IdleTask task;
    task.setProgressMax(0, 4);
    task.setProgressValue(0, 2);
    task.setProgressMessage(0, QStringLiteral("doing"));
    // Attached after the preparation, so that only the change under test is counted.
    QSignalSpy spy(&task, &AsyncTask::progressChanged);

    switch (setter) {
    case 0:
        task.setProgressMax(0, 8);
        break;
    case 1:
        task.setProgressValue(0, 5);
        break;
    case 2:
        task.setProgressMessage(0, QStringLiteral("next"));
        break;
    case 3:
        task.setProgressFinished(0);
        break;
    }

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), report(0, value, max, message));
    QVERIFY(sameProgress(task.getProgress(0), AsyncTask::Progress { max, value, message }));
}

void TestAsyncTask::deeperLevelStartsAfresh()
{
    IdleTask task;
    QSignalSpy spy(&task, &AsyncTask::progressChanged);

    // Level 1 is set without level 0 ever having been used: both of its neighbours must stay
    // empty, and its own maximum is reported as 0.
    task.setProgressValue(1, 5);

    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), report(1, 5, 0, QString()));
    QVERIFY(sameProgress(task.getProgress(0), AsyncTask::Progress()));
    QVERIFY(sameProgress(task.getProgress(1), AsyncTask::Progress { 0, 5, QString() }));
    QVERIFY(sameProgress(task.getProgress(2), AsyncTask::Progress()));
}

void TestAsyncTask::changeOnLevelDropsDeeperLevels()
{
    IdleTask task;
    task.setProgressMax(1, 10);
    task.setProgressValue(1, 3);
    task.setProgressValue(2, 7);

    // Even a new message alone on level 0 discards the 3 of 10 on level 1 and the 7 on level 2.
    task.setProgressMessage(0, QStringLiteral("next stage"));
    QVERIFY(sameProgress(task.getProgress(1), AsyncTask::Progress()));
    QVERIFY(sameProgress(task.getProgress(2), AsyncTask::Progress()));

    QSignalSpy spy(&task, &AsyncTask::progressChanged);
    task.setProgressValue(1, 2);
    // The maximum is 0 and not the earlier 10: the level was emptied, not merely hidden.
    QCOMPARE(spy.at(0), report(1, 2, 0, QString()));
}

void TestAsyncTask::negativeLevelIsIgnored()
{
    IdleTask task;
    QSignalSpy spy(&task, &AsyncTask::progressChanged);

    task.setProgressValue(-1, 3);
    task.setProgressFinished(-2);

    QCOMPARE(spy.count(), 0);
    // Reading a negative level gives an empty Progress instead of failing.
    QVERIFY(sameProgress(task.getProgress(-1), AsyncTask::Progress()));
    QVERIFY(sameProgress(task.getProgress(0), AsyncTask::Progress()));
}

void TestAsyncTask::cancelShowsCancelledAndStopsReports()
{
    IdleTask task;
    task.setProgressMax(0, 8);
    task.setProgressValue(0, 3);
    task.setProgressMessage(0, QStringLiteral("Building"));
    task.setProgressValue(1, 40);
    QSignalSpy spy(&task, &AsyncTask::progressChanged);

    task.slotSetCancelled();

    QCOMPARE(task.getState(), int(AsyncTask::Cancelled));
    QVERIFY(task.isFinished());
    QVERIFY(task.getErrorMessage().isEmpty());
    // Ending takes two reports: first the value falls to 0 under the old message, then the message
    // is replaced. The maximum of 8 survives both, and level 1 is dropped.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0), report(0, 0, 8, QStringLiteral("Building")));
    QCOMPARE(spy.at(1), report(0, 0, 8, QStringLiteral("Cancelled")));
    QVERIFY(sameProgress(task.getProgress(1), AsyncTask::Progress()));

    // A worker may go on calling setters until it notices the cancel; such late calls must neither
    // emit nor overwrite the final text.
    task.setProgressValue(0, 3);
    task.setProgressMessage(1, QStringLiteral("late"));
    task.setProgressFinished(0);
    QCOMPARE(spy.count(), 2);
    QVERIFY(sameProgress(task.getProgress(0), AsyncTask::Progress { 8, 0, "Cancelled" }));
    QCOMPARE(task.getState(), int(AsyncTask::Cancelled));
}

void TestAsyncTask::errorShowsMessageAndStopsReports()
{
    IdleTask task;
    task.setProgressMax(0, 4);
    task.setProgressValue(0, 2);
    task.setProgressValue(1, 9);
    QSignalSpy spy(&task, &AsyncTask::progressChanged);

    task.setErrorMessage(QStringLiteral("It broke"));

    QCOMPARE(task.getState(), int(AsyncTask::Failed));
    QVERIFY(task.isFinished());
    QCOMPARE(task.getErrorMessage(), QStringLiteral("It broke"));
    QCOMPARE(spy.count(), 2);
    // No message was set on level 0, so the first of the two reports carries an empty one.
    QCOMPARE(spy.at(0), report(0, 0, 4, QString()));
    QCOMPARE(spy.at(1), report(0, 0, 4, QStringLiteral("It broke")));
    QVERIFY(sameProgress(task.getProgress(1), AsyncTask::Progress()));

    task.setProgressValue(0, 1);
    QCOMPARE(spy.count(), 2);
}

void TestAsyncTask::laterEndReplacesState_data()
{
    QTest::addColumn<bool>("failFirst");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("levelZeroMessage");

    QTest::newRow("cancel after failure") << true << int(AsyncTask::Cancelled) << "It broke";
    QTest::newRow("failure after cancel") << false << int(AsyncTask::Failed) << "Cancelled";
}

// The second end changes the state but shows nothing: level 0 keeps the first end's text.
void TestAsyncTask::laterEndReplacesState()
{
    QFETCH(bool, failFirst);
    QFETCH(int, state);
    QFETCH(QString, levelZeroMessage);

    IdleTask task;
    const auto fail = [&task] { task.setErrorMessage(QStringLiteral("It broke")); };
    const auto cancel = [&task] { task.slotSetCancelled(); };
    // The first end happens before the spy exists, so its two reports are not counted.
    failFirst ? fail() : cancel();
    QSignalSpy spy(&task, &AsyncTask::progressChanged);

    failFirst ? cancel() : fail();

    QCOMPARE(spy.count(), 0);
    QCOMPARE(task.getState(), state);
    QCOMPARE(task.getProgress(0).message, levelZeroMessage);
    // Holds in both orders: a cancel after the failure doesn't erase the error text.
    QCOMPARE(task.getErrorMessage(), QStringLiteral("It broke"));
}

// The worker changes the levels while the user-interface thread reads them and then
// cancels: reports reach a receiver on the user-interface thread queued, and the job
// stops at its next check.
void TestAsyncTask::workerReportsArriveQueuedAndCancelStopsIt()
{
    ReportingTask task;
    QObject receiver;
    int reports = 0;
    bool allOnThisThread = true;
    // Passing the receiver as context makes the connection queued, because the signal is emitted
    // on the worker's thread and the receiver lives on this one. Without it the lambda would run
    // on the worker and race on the counter.
    connect(&task, &AsyncTask::progressChanged, &receiver, [&](int level, int, int, QString) {
        ++reports;
        allOnThisThread = allOnThisThread && QThread::currentThread() == receiver.thread();
        QVERIFY(level >= 0 && level <= 2);
    });

    task.start();
    // The macro keeps running the event loop, without which no queued report would be delivered.
    QTRY_VERIFY_WITH_TIMEOUT(reports > 1000, 10000);
    for (int i = 0; i < 1000; ++i) {
        const AsyncTask::Progress progress = task.getProgress(1);
        // No other maximum is ever set on level 1, so a different number would mean a half-written
        // level was read.
        QVERIFY(progress.max == 0 || progress.max == 100);
    }
    task.slotSetCancelled();
    // Returns only because cancelling also requests the interruption that the worker's loop
    // checks. The thread must have ended before the task is destroyed, and before the final state
    // is compared.
    QVERIFY(task.wait(10000));

    QVERIFY(allOnThisThread);
    QCOMPARE(task.getState(), int(AsyncTask::Cancelled));
    const AsyncTask::Progress levelZero = task.getProgress(0);
    QCOMPARE(levelZero.message, QStringLiteral("Cancelled"));
    QCOMPARE(levelZero.value, 0);
    QVERIFY(sameProgress(task.getProgress(1), AsyncTask::Progress()));
}

WZ_TEST_CORE_MAIN(TestAsyncTask)
#include "tst_AsyncTask.moc"
