#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryFile>

#include <stdexcept>

class QUrl;

namespace wz {

// Fetches one URL into a temporary file in the system temporary folder, streaming the data
// to disk as it arrives. The download runs in the event loop of the thread that made the
// downloader, which must also destroy it (outside the handlers of its own signals).
// A failed or aborted download emits signalError, then signalFinished; a complete one only
// signalFinished. It counts as complete only when every write succeeded and the bytes
// written match the size the server announced.
class FileDownloader : public QObject {
    Q_OBJECT

public:
    class OpenTempFileException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws OpenTempFileException, requesting nothing, when the temporary file cannot be
    // opened.
    explicit FileDownloader(const QUrl& url, QObject* parent = nullptr);
    ~FileDownloader() override;

    QString getFilename() const;
    // NoError only after a complete download; UnknownContentError when the data could not
    // be written or fell short of the announced size; otherwise the reply's error.
    QNetworkReply::NetworkError getError() const;
    QString getErrorString() const;
    // Whether the temporary file is deleted with the downloader (it is by default).
    void setAutoRemove(bool remove);

    // Runs a local event loop of the calling thread, the downloader's own, until the
    // download has ended; returns at once when it already has. The end does not depend on
    // any other thread's event loop.
    void waitForFinished();

public slots:
    // Aborts the running request, which then ends with OperationCanceledError. Safe from
    // any thread: the abort is queued to the downloader's own event loop.
    void slotAbort();

signals:
    void signalDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void signalFinished();
    void signalError(QNetworkReply::NetworkError code);

private slots:
    void slotDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void slotDownloadError(QNetworkReply::NetworkError code);
    void slotDownloadFinished();

private:
    bool writeAvailableData();
    void checkComplete();
    void fail(QNetworkReply::NetworkError code, const QString& message);
    bool isProgressReportDue(qint64 bytesReceived, qint64 bytesTotal);

    QNetworkAccessManager manager_;
    QNetworkReply* reply_ = nullptr;
    QTemporaryFile file_;
    qint64 bytesWritten_ = 0;
    qint64 lastProgressReport_ = -1;
    qint64 nextProgressReport_ = 0;
    QNetworkReply::NetworkError error_ = QNetworkReply::NoError;
    QString errorString_;
    bool finished_ = false;
};

} // namespace wz
