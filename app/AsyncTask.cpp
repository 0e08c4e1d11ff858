/*
 * Progress setters go through changeLevel, which changes one level under the lock, copies it and
 * emits the copy after unlocking. Failure and cancellation go through endWith, which sets the end
 * state under the same lock, so no setter can store progress after it. A report stored just before
 * the end may still be emitted after it.
 */
#include "app/AsyncTask.h"

#include <QMutexLocker>

namespace wz {

AsyncTask::AsyncTask(QObject* parent)
    : QThread(parent)
{
}

AsyncTask::~AsyncTask() = default;

void AsyncTask::setProgressMax(int level, int max)
{
    changeLevel(level, [max](Progress& progress) { progress.max = max; });
}

void AsyncTask::setProgressValue(int level, int value)
{
    changeLevel(level, [value](Progress& progress) { progress.value = value; });
}

void AsyncTask::setProgressMessage(int level, const QString& message)
{
    changeLevel(level, [&message](Progress& progress) { progress.message = message; });
}

void AsyncTask::setProgressFinished(int level)
{
    changeLevel(level, [](Progress& progress) {
        // One of one reads as complete even when no maximum was ever set for the level.
        progress.value = 1;
        progress.max = 1;
    });
}

AsyncTask::Progress AsyncTask::getProgress(int level) const
{
    QMutexLocker locker(&mutex_);
    return level >= 0 && level < progress_.size() ? progress_[level] : Progress();
}

void AsyncTask::setErrorMessage(const QString& message)
{
    {
        // The message is stored before the state turns to Failed, so a thread that sees Failed can
        // already read it. The inner block releases the mutex, which is not recursive: endWith
        // locks it again and would deadlock.
        QMutexLocker locker(&mutex_);
        errorMessage_ = message;
    }
    endWith(Failed, message);
}

QString AsyncTask::getErrorMessage() const
{
    QMutexLocker locker(&mutex_);
    return errorMessage_;
}

int AsyncTask::getState() const
{
    return state_;
}

bool AsyncTask::isFinished() const
{
    return state_ != Running;
}

void AsyncTask::slotSetCancelled()
{
    // This only sets a flag; the job must check it, or isFinished(), and return by itself.
    requestInterruption();
    endWith(Cancelled, tr("Cancelled"));
}

void AsyncTask::changeLevel(int level, const Change& change)
{
    Progress changed;
    {
        QMutexLocker locker(&mutex_);
        if (level < 0 || state_ != Running)
            return;
        changed = changeLocked(level, change);
    }
    emitProgress(level, changed);
}

AsyncTask::Progress AsyncTask::changeLocked(int level, const Change& change)
{
    // Drops deeper levels and fills skipped ones with 0 of 0: with levels 0 to 3 present, a change
    // of level 1 leaves two entries.
    progress_.resize(level + 1);
    change(progress_[level]);
    return progress_[level];
}

// Only the first end shows itself on level 0; a later one still replaces the state.
void AsyncTask::endWith(State state, const QString& levelZeroMessage)
{
    QVector<Progress> shown;
    {
        QMutexLocker locker(&mutex_);
        if (state_ == Running) {
            // Two changes give two signals: value 0 with the old message, then the new message.
            // The maximum stays.
            shown << changeLocked(0, [](Progress& progress) { progress.value = 0; });
            shown << changeLocked(
                0, [&](Progress& progress) { progress.message = levelZeroMessage; });
        }
        state_ = state;
    }
    for (const Progress& progress : shown)
        emitProgress(0, progress);
}

void AsyncTask::emitProgress(int level, const Progress& progress)
{
    emit progressChanged(level, progress.value, progress.max, progress.message);
}

} // namespace wz
