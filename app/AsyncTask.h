#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>

namespace wz {

// Base of a long job that runs in a thread of its own and reports progress on nested levels
// (0 the whole job, 1 its current step, and so on), an error message and whether it was
// cancelled. The worker and the user-interface thread both change the progress: every
// access goes through one lock, the state is atomic, and signals leave after the lock is
// released so that a directly connected receiver may call back.
class AsyncTask : public QThread {
    Q_OBJECT

public:
    struct Progress {
        int max = 0;
        int value = 0;
        QString message;
    };

    enum State { Running = 0, Cancelled = 1, Failed = 2 };

    explicit AsyncTask(QObject* parent = nullptr);
    // The owner destroys a task only after its thread has ended.
    ~AsyncTask() override;

    // Each setter ends the report of every deeper level; all are ignored once the task was
    // cancelled or failed.
    void setProgressMax(int level, int max);
    void setProgressValue(int level, int value);
    void setProgressMessage(int level, const QString& message);
    void setProgressFinished(int level);
    Progress getProgress(int level) const;

    // Records a failure: level 0 shows the message and the state becomes Failed.
    void setErrorMessage(const QString& message);
    QString getErrorMessage() const;
    int getState() const;
    // Whether the job should stop (cancelled or failed), not whether the thread has ended.
    bool isFinished() const;

public slots:
    // Asks the job to stop: requests the thread's interruption, shows "Cancelled" on
    // level 0 and sets the state to Cancelled. Subclasses extend it and call this version first.
    virtual void slotSetCancelled();

signals:
    // After every change of a level, with its values after the change.
    void progressChanged(int level, int value, int max, const QString& message);

protected:
    void run() override = 0;

private:
    using Change = std::function<void(Progress&)>;

    void changeLevel(int level, const Change& change);
    Progress changeLocked(int level, const Change& change);
    void endWith(State state, const QString& levelZeroMessage);
    void emitProgress(int level, const Progress& progress);

    mutable QMutex mutex_;
    QVector<Progress> progress_;
    QString errorMessage_;
    std::atomic<int> state_ { Running };
};

} // namespace wz
