#include "viewer/BuildNcbiPiechartAsyncTask.h"

#include "app/FileDownloader.h"
#include "app/NcbiTaxonomyUrl.h"
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/Source.h"
#include "ontology/SourceOntology.h"
#include "ontology/TaxonomyDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryFile>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Vorlan::Viewer {

namespace {

class StagingException { };

void removeDatabaseFile(QString const& fileName)
{
    QFile::remove(fileName);
    for (char const* suffix : { "-journal", "-wal", "-shm" })
        QFile::remove(fileName + QLatin1String(suffix));
}

// The writer skips syncing for speed; the data must be on disk before the rename makes the
// file count as complete.
bool syncToDisk(QString const& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && ::fsync(file.handle()) == 0;
}

} // namespace

// A unique name beside a final file, for building it there; the complete file replaces
// the final one in one rename, an incomplete one is removed.
class BuildNcbiPiechartAsyncTask::StagedFile {
public:
    explicit StagedFile(QString const& finalPath)
        : finalPath_(QFileInfo(finalPath).absoluteFilePath())
    {
        QFileInfo const final(finalPath_);
        if (!QDir().mkpath(final.absolutePath()))
            throw StagingException();
        QTemporaryFile reserved(final.absolutePath() + QLatin1Char('/') + final.fileName()
            + QStringLiteral(".XXXXXX.part"));
        if (!reserved.open())
            throw StagingException();
        reserved.setAutoRemove(false);
        path_ = reserved.fileName();
    }
    ~StagedFile()
    {
        if (!committed_)
            removeDatabaseFile(path_);
    }
    StagedFile(StagedFile const&) = delete;
    StagedFile& operator=(StagedFile const&) = delete;

    QString const& path() const { return path_; }

    void commit()
    {
        if (!syncToDisk(path_)
            || std::rename(
                   QFile::encodeName(path_).constData(), QFile::encodeName(finalPath_).constData())
                != 0)
            throw StagingException();
        committed_ = true;
    }

private:
    QString finalPath_;
    QString path_;
    bool committed_ = false;
};

BuildNcbiPiechartAsyncTask::BuildNcbiPiechartAsyncTask(QObject* parent)
    : wz::AsyncTask(parent)
    , downloadUrl_(App::ncbiTaxonomyUrl())
{
}

BuildNcbiPiechartAsyncTask::~BuildNcbiPiechartAsyncTask()
{
    if (getState() != Running)
        removeRunFiles();
}

void BuildNcbiPiechartAsyncTask::setOntologyPath(QString const& path)
{
    ontologyPath_ = path;
}

QString const& BuildNcbiPiechartAsyncTask::getOntologyPath() const
{
    return ontologyPath_;
}

void BuildNcbiPiechartAsyncTask::setTargetPath(QString const& path)
{
    targetPath_ = path;
}

QString const& BuildNcbiPiechartAsyncTask::getTargetPath() const
{
    return targetPath_;
}

void BuildNcbiPiechartAsyncTask::setSource(Qel::Ontology::Source* source)
{
    source_.reset(source);
}

void BuildNcbiPiechartAsyncTask::setWriterCommitSize(int size)
{
    writerCommitSize_ = size;
}

void BuildNcbiPiechartAsyncTask::setDownloadUrl(QUrl const& url)
{
    downloadUrl_ = url;
}

QUrl const& BuildNcbiPiechartAsyncTask::getDownloadUrl() const
{
    return downloadUrl_;
}

bool BuildNcbiPiechartAsyncTask::hasDownloaded() const
{
    return downloaded_;
}

bool BuildNcbiPiechartAsyncTask::countedNothing() const
{
    return countedNothing_;
}

void BuildNcbiPiechartAsyncTask::slotSetCancelled()
{
    wz::AsyncTask::slotSetCancelled();
    QMutexLocker locker(&downloaderMutex_);
    if (downloader_)
        downloader_->slotAbort();
}

void BuildNcbiPiechartAsyncTask::run()
{
    step_ = 0;
    try {
        if (isOntologyUsable()) {
            setProgressMax(0, 4);
            buildPiechart();
        } else {
            setProgressMax(0, 8);
            downloadNcbiData();
            buildOntology();
            buildPiechart();
        }
    } catch (DownloadFailedException const&) {
        setErrorMessage(tr("NCBI data couldn't be downloaded"));
    } catch (...) {
        setErrorMessage(tr("Pie chart couldn't be generated"));
    }
    dropDownload();
}

// A file the ontology handle refuses was left by a crash or is not an ontology at all; it
// is rebuilt like a missing one.
bool BuildNcbiPiechartAsyncTask::isOntologyUsable() const
{
    if (!QFileInfo::exists(ontologyPath_))
        return false;
    try {
        return Qel::Ontology::Ontology(ontologyPath_).getNodeNumber() > 0;
    } catch (Qel::Ontology::Ontology::Exception const&) {
        return false;
    }
}

void BuildNcbiPiechartAsyncTask::downloadNcbiData()
{
    if (shouldStop())
        return;
    setProgressMessage(0, tr("Retrieving data from NCBI..."));
    setProgressValue(0, step_++);
    setProgressMessage(1, tr("Downloading database..."));
    startDownload();
    downloader_->waitForFinished();
    QNetworkReply::NetworkError const error = downloader_->getError();
    bool const cancelled = error == QNetworkReply::OperationCanceledError && shouldStop();
    if (error != QNetworkReply::NoError && !cancelled)
        throw DownloadFailedException();
}

// A cancel that came while the downloader was being made found no downloader to abort, so
// the abort is made here; one that comes later finds it under the lock.
void BuildNcbiPiechartAsyncTask::startDownload()
{
    downloaded_ = true;
    auto downloader = std::make_unique<wz::FileDownloader>(downloadUrl_);
    connect(downloader.get(), &wz::FileDownloader::signalDownloadProgress, this,
        &BuildNcbiPiechartAsyncTask::slotDownloadProgress, Qt::DirectConnection);
    QMutexLocker locker(&downloaderMutex_);
    downloader_ = std::move(downloader);
    if (shouldStop())
        downloader_->slotAbort();
}

// The downloader, its manager and its reply go in the thread that made them.
void BuildNcbiPiechartAsyncTask::dropDownload()
{
    std::unique_ptr<wz::FileDownloader> dropped;
    QMutexLocker locker(&downloaderMutex_);
    dropped.swap(downloader_);
}

// The interruption request comes a moment before the cancelled state; either one stops.
bool BuildNcbiPiechartAsyncTask::shouldStop() const
{
    return isInterruptionRequested() || isFinished();
}

void BuildNcbiPiechartAsyncTask::buildOntology()
{
    if (shouldStop())
        return;
    Qel::Ncbi::TaxonomyDatabase database(downloader_->getFilename());
    try {
        database.open();
    } catch (Qel::Ncbi::TaxonomyDatabase::OpenArchiveException const&) {
        throw DownloadFailedException();
    } catch (Qel::Ncbi::TaxonomyDatabase::MissingEntryException const&) {
        throw DownloadFailedException();
    }
    StagedFile staged(ontologyPath_);
    bool complete = false;
    {
        Qel::Ontology::BuilderSource builder(staged.path());
        builder.setWriterCommitSize(writerCommitSize_);
        for (Qel::Ontology::Source* source : database.getSources())
            builder.addSource(source);
        connectBuilder(builder);
        setProgressMessage(0, tr("Building ontology..."));
        if (!shouldStop())
            builder.load();
        if (!shouldStop()) {
            builder.build();
            complete = true;
        }
    }
    if (complete)
        staged.commit();
}

void BuildNcbiPiechartAsyncTask::buildPiechart()
{
    if (shouldStop())
        return;
    StagedFile staged(targetPath_);
    bool complete = false;
    {
        Qel::Ontology::BuilderSource builder(staged.path());
        builder.setWriterCommitSize(writerCommitSize_);
        auto* taxonomy = new Qel::Ontology::SourceOntology;
        taxonomy->fileName = ontologyPath_;
        builder.addSource(taxonomy);
        builder.addSource(source_.release());
        connectBuilder(builder);
        setProgressMessage(0, tr("Building piechart..."));
        if (!shouldStop())
            builder.load();
        if (!shouldStop())
            countedNothing_ = builder.count(true) == 0;
        if (!shouldStop()) {
            builder.build();
            complete = true;
        }
    }
    if (!complete)
        return;
    staged.commit();
    setProgressMessage(0, tr("Piechart builded"));
    setProgressFinished(0);
}

// Direct connections: the builders run on this thread, so their reports are made here in
// the order they happen, interleaved correctly with the stages' own.
void BuildNcbiPiechartAsyncTask::connectBuilder(Qel::Ontology::BuilderSource& builder)
{
    using Qel::Ontology::Builder;
    using Qel::Ontology::BuilderSource;
    Qt::ConnectionType const direct = Qt::DirectConnection;
    connect(&builder, &BuilderSource::signalSourceReadingStart, this,
        &BuildNcbiPiechartAsyncTask::slotSourceReadingStart, direct);
    connect(&builder, &BuilderSource::signalSourceTotalSize, this,
        &BuildNcbiPiechartAsyncTask::slotSourceTotalSize, direct);
    connect(&builder, &BuilderSource::signalSourceCurrentPos, this,
        &BuildNcbiPiechartAsyncTask::slotSourceCurrentPos, direct);
    connect(&builder, &Builder::signalCountingStart, this,
        &BuildNcbiPiechartAsyncTask::slotCountingStart, direct);
    connect(&builder, &Builder::signalBuildingStart, this,
        &BuildNcbiPiechartAsyncTask::slotBuildingStart, direct);
    connect(&builder, &Builder::signalNodesCounted, this,
        &BuildNcbiPiechartAsyncTask::slotNodesCounted, direct);
    connect(&builder, &Builder::signalNodesInserted, this,
        &BuildNcbiPiechartAsyncTask::slotNodesInserted, direct);
}

void BuildNcbiPiechartAsyncTask::slotSourceReadingStart(int, QString const& filename)
{
    startStep(tr("Reading file ") + filename);
}

void BuildNcbiPiechartAsyncTask::slotSourceTotalSize(qint64 size)
{
    setProgressRange(size, size);
}

void BuildNcbiPiechartAsyncTask::slotSourceCurrentPos(qint64 pos)
{
    setProgressValue(1, scaled(pos));
}

void BuildNcbiPiechartAsyncTask::slotCountingStart(int nodes)
{
    startStep(tr("Counting nodes..."));
    setProgressMax(1, nodes);
    setProgressValue(1, 0);
}

void BuildNcbiPiechartAsyncTask::slotBuildingStart(int nodes)
{
    startStep(tr("Inserting nodes..."));
    setProgressMax(1, nodes);
    setProgressValue(1, 0);
}

void BuildNcbiPiechartAsyncTask::slotNodesCounted(int nodes)
{
    setProgressValue(1, nodes);
}

void BuildNcbiPiechartAsyncTask::slotNodesInserted(int nodes)
{
    setProgressValue(1, nodes);
}

void BuildNcbiPiechartAsyncTask::slotDownloadProgress(qint64 current, qint64 total)
{
    setProgressRange(total, std::max(total, current));
    setProgressValue(1, scaled(current));
}

void BuildNcbiPiechartAsyncTask::startStep(QString const& message)
{
    setProgressValue(0, step_++);
    setProgressMessage(1, message);
}

// Levels hold ints: sizes past that range are shown in units of a power of two bytes. An
// unknown total (negative) leaves the bar as it is.
void BuildNcbiPiechartAsyncTask::setProgressRange(qint64 total, qint64 largest)
{
    int shift = 0;
    while ((largest >> shift) > std::numeric_limits<int>::max())
        ++shift;
    byteShift_ = shift;
    setProgressMax(1, total < 0 ? 0 : scaled(total));
}

int BuildNcbiPiechartAsyncTask::scaled(qint64 bytes) const
{
    return int(std::clamp<qint64>(bytes >> byteShift_, 0, std::numeric_limits<int>::max()));
}

// Runs after the thread has ended, so nothing writes these files any more.
void BuildNcbiPiechartAsyncTask::removeRunFiles() const
{
    if (downloaded_)
        removeDatabaseFile(ontologyPath_);
    removeDatabaseFile(targetPath_);
}

} // namespace Vorlan::Viewer
