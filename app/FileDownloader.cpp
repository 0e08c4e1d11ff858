#include "app/FileDownloader.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

#include <algorithm>

namespace wz {

namespace {

// Progress is reported at most this many times over a download of known size.
constexpr qint64 progressReports = 200;
// Bytes between reports when the server announces no size.
constexpr qint64 unknownSizeReportStep = 1 << 20;

} // namespace

FileDownloader::FileDownloader(const QUrl& url, QObject* parent)
    : QObject(parent)
    , file_(QDir::tempPath() + QDir::separator())
{
    if (!file_.open()) {
        throw OpenTempFileException("cannot open a temporary file in "
            + QDir::tempPath().toStdString() + ": " + file_.errorString().toStdString());
    }
    reply_ = manager_.get(QNetworkRequest(url));
    connect(reply_, &QNetworkReply::downloadProgress, this, &FileDownloader::slotDownloadProgress);
    connect(reply_, &QNetworkReply::errorOccurred, this, &FileDownloader::slotDownloadError);
    connect(reply_, &QNetworkReply::finished, this, &FileDownloader::slotDownloadFinished);
}

FileDownloader::~FileDownloader()
{
    reply_->disconnect(this);
    if (reply_->isRunning())
        reply_->abort();
    delete reply_;
}

QString FileDownloader::getFilename() const
{
    return file_.fileName();
}

QNetworkReply::NetworkError FileDownloader::getError() const
{
    return error_;
}

QString FileDownloader::getErrorString() const
{
    return errorString_;
}

void FileDownloader::setAutoRemove(bool remove)
{
    file_.setAutoRemove(remove);
}

void FileDownloader::waitForFinished()
{
    Q_ASSERT(QThread::currentThread() == thread());
    if (finished_)
        return;
    QEventLoop loop;
    connect(this, &FileDownloader::signalFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

// Always queued: this runs the abort in the downloader's thread, and after the reply has
// started, since a reply aborted before its queued start reports its end twice.
void FileDownloader::slotAbort()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!finished_)
                reply_->abort();
        },
        Qt::QueuedConnection);
}

void FileDownloader::slotDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (!writeAvailableData())
        return;
    if (isProgressReportDue(bytesReceived, bytesTotal))
        emit signalDownloadProgress(bytesReceived, bytesTotal);
}

void FileDownloader::slotDownloadError(QNetworkReply::NetworkError code)
{
    // The abort after a failed write reports a cancel; the write failure is the cause.
    if (error_ == QNetworkReply::NoError)
        fail(code, reply_->errorString());
}

void FileDownloader::slotDownloadFinished()
{
    if (writeAvailableData())
        checkComplete();
    file_.close();
    finished_ = true;
    emit signalFinished();
}

// Appends what the reply holds to the file; false once the download has failed.
bool FileDownloader::writeAvailableData()
{
    if (error_ != QNetworkReply::NoError)
        return false;
    const QByteArray data = reply_->readAll();
    if (file_.write(data) == data.size()) {
        bytesWritten_ += data.size();
        return true;
    }
    fail(QNetworkReply::UnknownContentError,
        tr("Could not write the download to %1: %2").arg(file_.fileName(), file_.errorString()));
    reply_->abort();
    return false;
}

void FileDownloader::checkComplete()
{
    if (!file_.flush()) {
        fail(QNetworkReply::UnknownContentError,
            tr("Could not write the download to %1: %2")
                .arg(file_.fileName(), file_.errorString()));
        return;
    }
    const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != bytesWritten_) {
        fail(QNetworkReply::UnknownContentError,
            tr("Received %1 of %2 bytes").arg(bytesWritten_).arg(announced.toLongLong()));
    }
}

void FileDownloader::fail(QNetworkReply::NetworkError code, const QString& message)
{
    error_ = code;
    errorString_ = message;
    file_.close();
    emit signalError(code);
}

// Throttles the reports like the rest of the progress: about every 1/200 of the total, and
// always once the total is reached.
bool FileDownloader::isProgressReportDue(qint64 bytesReceived, qint64 bytesTotal)
{
    const bool complete = bytesTotal >= 0 && bytesReceived >= bytesTotal;
    if (bytesReceived == lastProgressReport_ || (bytesReceived < nextProgressReport_ && !complete))
        return false;
    lastProgressReport_ = bytesReceived;
    const qint64 step = bytesTotal > 0 ? std::max<qint64>(1, bytesTotal / progressReports)
                                       : unknownSizeReportStep;
    nextProgressReport_ = bytesReceived + step;
    return true;
}

} // namespace wz
