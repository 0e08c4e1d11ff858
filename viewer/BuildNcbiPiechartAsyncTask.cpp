#include "viewer/BuildNcbiPiechartAsyncTask.h"

#include "app/FileDownloader.h"
#include "app/NcbiTaxonomyUrl.h"
#include "ontology/BuilderSource.h"
#include "ontology/Ontology.h"
#include "ontology/Reader.h"
#include "ontology/Source.h"
#include "ontology/SourceOntology.h"
#include "ontology/TaxonomyDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>
#include <limits>

namespace Vorlan::Viewer {

// Lends the task's source to one chart builder, which deletes only this: a chart build that a
// damaged taxonomy ended can then be run again with the same source.
class BuildNcbiPiechartAsyncTask::BorrowedSource : public Qel::Ontology::Source {
public:
    explicit BorrowedSource(Qel::Ontology::Source& source)
        : source_(source)
    {
    }

    QString getDescription() const override { return source_.getDescription(); }
    void read(Qel::Ontology::BuilderSource& builder) override { source_.read(builder); }
    bool readIdsAhead(QStringList& ids) override { return source_.readIdsAhead(ids); }

private:
    Qel::Ontology::Source& source_;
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

void BuildNcbiPiechartAsyncTask::setOntologyPath(const QString& path)
{
    ontologyPath_ = path;
}

const QString& BuildNcbiPiechartAsyncTask::getOntologyPath() const
{
    return ontologyPath_;
}

void BuildNcbiPiechartAsyncTask::setTargetPath(const QString& path)
{
    targetPath_ = path;
}

const QString& BuildNcbiPiechartAsyncTask::getTargetPath() const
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

void BuildNcbiPiechartAsyncTask::setDownloadUrl(const QUrl& url)
{
    downloadUrl_ = url;
}

const QUrl& BuildNcbiPiechartAsyncTask::getDownloadUrl() const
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
    try {
        if (isOntologyUsable())
            buildOnStandingTaxonomy();
        else
            buildWithNewTaxonomy();
    } catch (const DownloadFailedException&) {
        setErrorMessage(tr("NCBI data couldn't be downloaded"));
    } catch (...) {
        setErrorMessage(tr("Pie chart couldn't be generated"));
    }
    dropDownload();
}

// A file the ontology handle refuses was left by a crash or is not an ontology at all, and
// one with a damaged page cannot be read through; either is rebuilt like a missing one.
bool BuildNcbiPiechartAsyncTask::isOntologyUsable() const
{
    if (!QFileInfo::exists(ontologyPath_))
        return false;
    try {
        const Qel::Ontology::Ontology taxonomy(ontologyPath_);
        return taxonomy.getNodeNumber() > 0 && taxonomy.isIntact();
    } catch (const Qel::Ontology::Ontology::Exception&) {
        return false;
    }
}

// Rows that form no tree pass the checks above and fail only as the taxonomy is replayed,
// before the user's file is read and before anything is written. The taxonomy is then built
// anew, and if that one fails too, the failure is reported.
void BuildNcbiPiechartAsyncTask::buildOnStandingTaxonomy()
{
    step_ = 0;
    setProgressMax(0, 4);
    try {
        buildPiechart();
    } catch (const Qel::Ontology::Reader::InvalidEndException&) {
        buildWithNewTaxonomy();
    } catch (const Qel::Ontology::Reader::QueryExecutionException&) {
        buildWithNewTaxonomy();
    }
}

void BuildNcbiPiechartAsyncTask::buildWithNewTaxonomy()
{
    // Whatever stands there is the program's own broken working file, and a staged build
    // replaces only a regular file.
    QFile::remove(ontologyPath_);
    step_ = 0;
    setProgressMax(0, 8);
    downloadNcbiData();
    buildOntology();
    buildPiechart();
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
    const QNetworkReply::NetworkError error = downloader_->getError();
    const bool cancelled = error == QNetworkReply::OperationCanceledError && shouldStop();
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
    } catch (const Qel::Ncbi::TaxonomyDatabase::OpenArchiveException&) {
        throw DownloadFailedException();
    } catch (const Qel::Ncbi::TaxonomyDatabase::MissingEntryException&) {
        throw DownloadFailedException();
    }
    Qel::Ontology::BuilderSource builder(ontologyPath_);
    builder.setWriterCommitSize(writerCommitSize_);
    for (Qel::Ontology::Source* source : database.getSources())
        builder.addSource(source);
    connectBuilder(builder);
    setProgressMessage(0, tr("Building ontology..."));
    if (!shouldStop())
        builder.load();
    if (!shouldStop())
        builder.build();
}

void BuildNcbiPiechartAsyncTask::buildPiechart()
{
    if (shouldStop())
        return;
    Qel::Ontology::BuilderSource builder(targetPath_);
    builder.setWriterCommitSize(writerCommitSize_);
    auto* taxonomy = new Qel::Ontology::SourceOntology;
    taxonomy->fileName = ontologyPath_;
    builder.addSource(taxonomy);
    builder.addSource(new BorrowedSource(*source_));
    builder.setTrimmedCountAhead(true);
    connectBuilder(builder);
    setProgressMessage(0, tr("Building piechart..."));
    if (!shouldStop())
        builder.load();
    if (!shouldStop())
        countedNothing_ = builder.count(true) == 0;
    // A chart of nothing is not written, so it cannot replace one that stood before.
    if (!shouldStop() && !countedNothing_)
        chartWritten_ = builder.build();
    if (!chartWritten_)
        return;
    setProgressMessage(0, tr("Piechart builded"));
    setProgressFinished(0);
}

// Direct connections: the builders run on this thread, so their reports are made here in
// the order they happen, interleaved correctly with the stages' own. A cancel that comes
// while a builder writes keeps its file from replacing the one that stood before.
void BuildNcbiPiechartAsyncTask::connectBuilder(Qel::Ontology::BuilderSource& builder)
{
    builder.setStopCheck([this] { return shouldStop(); });
    using Qel::Ontology::Builder;
    using Qel::Ontology::BuilderSource;
    const Qt::ConnectionType direct = Qt::DirectConnection;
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

void BuildNcbiPiechartAsyncTask::slotSourceReadingStart(int, const QString& filename)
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

void BuildNcbiPiechartAsyncTask::startStep(const QString& message)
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

// Runs after the thread has ended, so nothing writes these files any more. A chart that
// stood before the run is the user's and stays.
void BuildNcbiPiechartAsyncTask::removeRunFiles() const
{
    if (downloaded_)
        QFile::remove(ontologyPath_);
    if (chartWritten_)
        QFile::remove(targetPath_);
}

} // namespace Vorlan::Viewer
