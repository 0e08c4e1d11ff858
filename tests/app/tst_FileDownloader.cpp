/*
 * Downloads files from local FTP servers and checks the temporary file, the error code and the
 * order of the end signals. Three servers share one folder: one behaves normally, one is slow
 * enough to be interrupted, and one announces a wrong size. Ends records errors and the finish in
 * one list, so a comparison covers their order and number at once. It must be attached before the
 * event loop runs, or an early signal would be missed. Further tests cover destroying a running
 * downloader and using one on a worker thread.
 */
#include "app/FileDownloader.h"
#include "tests/support/FileContent.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FtpServer.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using wz::FileDownloader;
using wz::test::FileSizeLimit;
using wz::test::FtpServer;

namespace {

constexpr int timeoutMs = 20000;
constexpr qint64 largeSize = 2'000'000;
// Slow enough that a 2 MB transfer takes about 20 s, so an abort lands inside it.
constexpr qint64 throttledBytesPerSecond = 100'000;

// Random content makes a lost, repeated or misplaced block show up in a comparison, which a
// repeated pattern could hide.
QByteArray randomBytes(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Records the order of the end signals of one downloader.
class Ends : public QObject {
public:
    // Both connections use this object as context, so they end with it and either side may be
    // destroyed first.
    explicit Ends(FileDownloader* downloader)
    {
        connect(downloader, &FileDownloader::signalError, this,
            [this](QNetworkReply::NetworkError code) { events << int(code); });
        connect(downloader, &FileDownloader::signalFinished, this, [this] { events << finished; });
    }
    // Runs the event loop until the finish is recorded, and returns at once if it already was.
    // False means that the timeout passed.
    bool waitForFinished() const
    {
        return QTest::qWaitFor([this] { return events.contains(finished); }, timeoutMs);
    }

    // Network error codes are not negative, so -1 can't be mistaken for one in the shared list.
    static constexpr int finished = -1;
    QVector<int> events;
};

} // namespace

class TestFileDownloader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadsFileIntoTemporaryFolder_data();
    void downloadsFileIntoTemporaryFolder();
    void failureEmitsErrorThenFinished_data();
    void failureEmitsErrorThenFinished();
    void abortBeforeAnyData();
    void abortDuringTransferKeepsWhatArrived();
    void writeFailureIsNoSuccess();
    void unavailableTemporaryFileThrows();
    void temporaryFileGoesWithDownloader_data();
    void temporaryFileGoesWithDownloader();
    void destroyedWhileRunning_data();
    void destroyedWhileRunning();
    void worksOnWorkerThreadWhileMainThreadBlocks();

private:
    QUrl plainUrl(const QString& name) const { return plain_->url(name); }

    // Declared before the servers and so destroyed after them: the folder they serve outlives
    // them.
    QTemporaryDir root_;
    QByteArray large_;
    std::unique_ptr<FtpServer> plain_;
    std::unique_ptr<FtpServer> throttled_;
    std::unique_ptr<FtpServer> lying_;
};

void TestFileDownloader::initTestCase()
{
    QVERIFY(root_.isValid());
    large_ = randomBytes(largeSize);
    // The braces form a list whose elements must all have one type, here pairs of a C string and a
    // QByteArray, which is why the empty file needs an explicit QByteArray().
    for (const auto& [name, bytes] : { std::pair { "empty.bin", QByteArray() },
             std::pair { "small.bin", QByteArray("a few bytes\n") },
             std::pair { "large.bin", large_ } }) {
        QFile file(root_.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    plain_ = std::make_unique<FtpServer>(root_.path());
    throttled_ = std::make_unique<FtpServer>(root_.path());
    throttled_->setBytesPerSecond(throttledBytesPerSecond);
    lying_ = std::make_unique<FtpServer>(root_.path());
    // small.bin holds 12 bytes, so this server announces 22 for it.
    lying_->setSizeOffset(10);
    for (FtpServer* server : { plain_.get(), throttled_.get(), lying_.get() })
        QVERIFY2(server->start(), qPrintable(server->errorString()));
}

void TestFileDownloader::downloadsFileIntoTemporaryFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("zero bytes") << "empty.bin";
    QTest::newRow("a few bytes") << "small.bin";
    QTest::newRow("2 MB") << "large.bin";
}

void TestFileDownloader::downloadsFileIntoTemporaryFolder()
{
    QFETCH(QString, name);
    const QByteArray expected = wz::test::readFile(root_.filePath(name));

    FileDownloader downloader(plainUrl(name));
    Ends ends(&downloader);
    QSignalSpy progress(&downloader, &FileDownloader::signalDownloadProgress);
    QVERIFY(ends.waitForFinished());

    QCOMPARE(ends.events, QVector<int> { Ends::finished });
    QCOMPARE(downloader.getError(), QNetworkReply::NoError);
    QCOMPARE(QFileInfo(downloader.getFilename()).absolutePath(),
        QFileInfo(QDir::tempPath()).absoluteFilePath());
    QCOMPARE(wz::test::readFile(downloader.getFilename()), expected);
    // Even an empty file has to report once, with 0 of 0. The check also protects last() below,
    // which needs a list that isn't empty.
    QVERIFY(!progress.isEmpty());
    // For 2,000,000 bytes this allows one report per 10,000 bytes or so, which rules out a signal
    // for every small block received.
    QVERIFY(progress.size() <= 201);
    QCOMPARE(progress.last(), (QVariantList { qint64(expected.size()), qint64(expected.size()) }));
}

void TestFileDownloader::failureEmitsErrorThenFinished_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QNetworkReply::NetworkError>("error");

    // The rows ask the servers for their addresses, which works because initTestCase() runs before
    // any data function.
    QTest::newRow("missing file") << plain_->url(QStringLiteral("missing.bin"))
                                  << QNetworkReply::ContentNotFoundError;
    QUrl refused = plain_->url(QStringLiteral("small.bin"));
    // Nothing should be listening on this port, so the connection is refused instead of timing
    // out.
    refused.setPort(FtpServer::closedPort());
    QTest::newRow("refused port") << refused << QNetworkReply::ConnectionRefusedError;
    // The transfer ends cleanly but 10 bytes short of the size the server announced.
    QTest::newRow("short transfer")
        << lying_->url(QStringLiteral("small.bin")) << QNetworkReply::UnknownContentError;
}

void TestFileDownloader::failureEmitsErrorThenFinished()
{
    QFETCH(QUrl, url);
    QFETCH(QNetworkReply::NetworkError, error);

    FileDownloader downloader(url);
    Ends ends(&downloader);
    QVERIFY(ends.waitForFinished());

    // Comparing the whole list demands exactly one error followed by exactly one finish.
    QCOMPARE(ends.events, (QVector<int> { int(error), Ends::finished }));
    QCOMPARE(downloader.getError(), error);
    QVERIFY(!downloader.getErrorString().isEmpty());
}

void TestFileDownloader::abortBeforeAnyData()
{
    FileDownloader downloader(plainUrl(QStringLiteral("large.bin")));
    Ends ends(&downloader);
    QSignalSpy progress(&downloader, &FileDownloader::signalDownloadProgress);

    // The event loop hasn't run since construction, so no data can have been handled yet.
    downloader.slotAbort();
    QVERIFY(ends.waitForFinished());
    // Aborting a download that has already ended must add nothing to the recorded events.
    downloader.slotAbort();
    // The abort is queued: run it now, so a second end it made would be recorded.
    QCoreApplication::sendPostedEvents(&downloader, QEvent::MetaCall);

    QCOMPARE(
        ends.events, (QVector<int> { int(QNetworkReply::OperationCanceledError), Ends::finished }));
    QCOMPARE(downloader.getError(), QNetworkReply::OperationCanceledError);
    QCOMPARE(progress.count(), 0);
    QCOMPARE(QFileInfo(downloader.getFilename()).size(), 0);
}

void TestFileDownloader::abortDuringTransferKeepsWhatArrived()
{
    FileDownloader downloader(throttled_->url(QStringLiteral("large.bin")));
    Ends ends(&downloader);
    QSignalSpy progress(&downloader, &FileDownloader::signalDownloadProgress);
    // The first report proves that data has arrived. At the throttled rate most of the file is
    // still to come, so the abort falls inside the transfer.
    QVERIFY(progress.wait(timeoutMs));
    QVERIFY(ends.events.isEmpty());

    downloader.slotAbort();
    QVERIFY(ends.waitForFinished());

    QCOMPARE(
        ends.events, (QVector<int> { int(QNetworkReply::OperationCanceledError), Ends::finished }));
    const QByteArray arrived = wz::test::readFile(downloader.getFilename());
    QVERIFY(!arrived.isEmpty());
    QVERIFY(arrived.size() < large_.size());
    // What was kept must be an exact beginning of the file, without gaps or foreign bytes. It is
    // read while the downloader still exists, as its destructor removes the file.
    QVERIFY(large_.startsWith(arrived));
}

// A full disk must not pass for a complete download, nor for a cancel.
void TestFileDownloader::writeFailureIsNoSuccess()
{
    // Both pointers outlive the inner block, so the results can be examined after the size limit
    // has gone. The limit is in force from before the temporary file is created until the download
    // has ended.
    std::unique_ptr<FileDownloader> downloader;
    std::unique_ptr<Ends> ends;
    {
        const FileSizeLimit limit(1000);
        downloader = std::make_unique<FileDownloader>(plainUrl(QStringLiteral("large.bin")));
        ends = std::make_unique<Ends>(downloader.get());
        QVERIFY(ends->waitForFinished());
    }

    QCOMPARE(
        ends->events, (QVector<int> { int(QNetworkReply::UnknownContentError), Ends::finished }));
    QCOMPARE(downloader->getError(), QNetworkReply::UnknownContentError);
    // The message has to name the temporary file, since the error code alone doesn't tell a local
    // write failure from a server fault.
    QVERIFY(downloader->getErrorString().contains(downloader->getFilename()));
}

void TestFileDownloader::unavailableTemporaryFileThrows()
{
    // A regular file where the temporary folder should be fails for root too.
    const QString notAFolder = root_.filePath(QStringLiteral("small.bin"));
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // Qt takes the temporary folder from this variable on Unix, so the constructor tries to create
    // its file below a regular file and has to throw.
    qputenv("TMPDIR", QFile::encodeName(notAFolder));
    bool thrown = false;
    try {
        FileDownloader downloader(plainUrl(QStringLiteral("small.bin")));
    } catch (const FileDownloader::OpenTempFileException& exception) {
        thrown = QString::fromStdString(exception.what()).contains(notAFolder);
    }
    // Restored before the check, because a failing QVERIFY leaves the function at once and the
    // following tests would inherit the broken folder.
    qputenv("TMPDIR", savedTemp);
    QVERIFY(thrown);
}

void TestFileDownloader::temporaryFileGoesWithDownloader_data()
{
    QTest::addColumn<bool>("autoRemove");
    QTest::newRow("removed by default") << true;
    QTest::newRow("kept on request") << false;
}

void TestFileDownloader::temporaryFileGoesWithDownloader()
{
    QFETCH(bool, autoRemove);

    auto downloader = std::make_unique<FileDownloader>(plainUrl(QStringLiteral("small.bin")));
    if (!autoRemove)
        downloader->setAutoRemove(false);
    Ends ends(downloader.get());
    QVERIFY(ends.waitForFinished());
    // Read before the reset, after which there is no downloader left to ask.
    const QString fileName = downloader->getFilename();
    QVERIFY(QFile::exists(fileName));

    downloader.reset();
    QCOMPARE(QFile::exists(fileName), !autoRemove);
    // Removes the file in the row that keeps it; in the other row there is nothing left and the
    // call just returns false.
    QFile::remove(fileName);
}

void TestFileDownloader::destroyedWhileRunning_data()
{
    QTest::addColumn<bool>("waitForData");
    QTest::newRow("before the request started") << false;
    QTest::newRow("during the transfer") << true;
}

// A cancelled run destroys its downloader at once: no message, no file left behind, and the
// server serves the next request.
void TestFileDownloader::destroyedWhileRunning()
{
    QFETCH(bool, waitForData);

    auto downloader
        = std::make_unique<FileDownloader>(throttled_->url(QStringLiteral("large.bin")));
    // Outlives the downloader on purpose, so that a finish emitted by the destructor would be
    // counted as well.
    QSignalSpy finished(downloader.get(), &FileDownloader::signalFinished);
    // Without waiting, the event loop never runs and the downloader dies before its request could
    // start.
    if (waitForData) {
        QSignalSpy progress(downloader.get(), &FileDownloader::signalDownloadProgress);
        QVERIFY(progress.wait(timeoutMs));
    }
    const QString fileName = downloader->getFilename();
    downloader.reset();

    QCOMPARE(finished.count(), 0);
    QVERIFY(!QFile::exists(fileName));
    // The next download runs the event loop, so a late message of the first one fails here.
    FileDownloader next(plainUrl(QStringLiteral("small.bin")));
    // The temporary recorder lives until the end of the full expression, which covers the whole
    // wait.
    QVERIFY(Ends(&next).waitForFinished());
    QCOMPARE(next.getError(), QNetworkReply::NoError);
}

// The worker makes, waits for and destroys the downloader while the user-interface thread
// runs no event loop at all (it blocks in wait() as a closing window does): the wait must
// end through the worker's own loop. The cancel's abort arrives from the other thread.
void TestFileDownloader::worksOnWorkerThreadWhileMainThreadBlocks()
{
    // Guards the pointer and the lifetime of what it points to. The worker clears the pointer and
    // destroys the downloader under this lock, so this thread sees either null or an object that
    // stays alive for the whole call to slotAbort().
    QMutex mutex;
    FileDownloader* running = nullptr;
    QSemaphore dataArrived;
    std::atomic<bool> createdOnWorker { false };
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QVector<QNetworkReply::NetworkError> errorsHere;
    QObject receiver;
    const QUrl url = throttled_->url(QStringLiteral("large.bin"));

    std::unique_ptr<QThread> worker(QThread::create([&] {
        auto downloader = std::make_unique<FileDownloader>(url);
        // The object has to belong to the worker's thread, since its queued abort is run by the
        // event loop of the thread it lives in.
        createdOnWorker = downloader->thread() == QThread::currentThread();
        // With the downloader itself as context, the lambda runs on the worker. A receiver on the
        // main thread would never get the signal here, because that thread is blocked on the
        // semaphore.
        connect(downloader.get(), &FileDownloader::signalDownloadProgress, downloader.get(),
            [&dataArrived] { dataArrived.release(); });
        // This connection goes to an object on the main thread, so the error is queued and waits
        // there until an event loop runs.
        connect(downloader.get(), &FileDownloader::signalError, &receiver,
            [&](QNetworkReply::NetworkError code) { errorsHere << code; });
        {
            QMutexLocker locker(&mutex);
            running = downloader.get();
        }
        downloader->waitForFinished();
        // Written without a lock: the main thread reads it only after wait() has seen the worker
        // end.
        error = downloader->getError();
        QMutexLocker locker(&mutex);
        running = nullptr;
        downloader.reset();
    }));
    worker->start();

    QVERIFY(dataArrived.tryAcquire(1, timeoutMs));
    {
        QMutexLocker locker(&mutex);
        // At the throttled rate the transfer takes about 20 s, so the worker is still busy with it
        // shortly after the first report.
        QVERIFY(running != nullptr);
        running->slotAbort();
    }
    QVERIFY(worker->wait(timeoutMs));

    QVERIFY(createdOnWorker);
    QCOMPARE(error, QNetworkReply::OperationCanceledError);
    // Only now does this thread run its event loop and receive the queued error, after the
    // downloader that sent it has been destroyed.
    QTRY_COMPARE(
        errorsHere, QVector<QNetworkReply::NetworkError> { QNetworkReply::OperationCanceledError });
}

WZ_TEST_CORE_MAIN(TestFileDownloader)
#include "tst_FileDownloader.moc"
