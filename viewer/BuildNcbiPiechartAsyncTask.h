#pragma once

#include "app/AsyncTask.h"

#include <QMutex>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

namespace Qel::Ontology {
class BuilderSource;
class Source;
} // namespace Qel::Ontology

namespace wz {
class FileDownloader;
}

namespace Vorlan::Viewer {

// Builds the working chart file of a taxon-id list or an MG-taxa table in a thread of its
// own. When the NCBI taxonomy ontology is missing (or unreadable, or damaged) it first
// downloads the taxonomy dump and builds it; then it builds the chart from the taxonomy and
// the user's file, counted and trimmed. A taxonomy whose damage shows only while the chart
// is built is downloaded and built again, and the chart with it, once per run. The builders
// write under a temporary name beside the final file and rename it only when complete, so a
// cancel or failure never leaves a partial file, and a sound taxonomy or a chart that stood
// before the run is never touched.
//
// Every progress report is made on the worker thread, so the reports of the stages and of
// the builders below them arrive in the order they happened. Destroy the task only after its
// thread has ended: a cancelled or failed task then removes the files of its run, the
// taxonomy it downloaded and the chart it wrote.
class BuildNcbiPiechartAsyncTask : public wz::AsyncTask {
    Q_OBJECT

public:
    class DownloadFailedException { };

    explicit BuildNcbiPiechartAsyncTask(QObject* parent = nullptr);
    ~BuildNcbiPiechartAsyncTask() override;

    // Settings, made before the thread starts. The folders of both files must exist.
    void setOntologyPath(const QString& path);
    const QString& getOntologyPath() const;
    void setTargetPath(const QString& path);
    const QString& getTargetPath() const;
    // The task owns the source; each chart build reads it.
    void setSource(Qel::Ontology::Source* source);
    void setWriterCommitSize(int size);
    // The taxonomy dump's address; the NCBI server (or its environment override) by default.
    void setDownloadUrl(const QUrl& url);
    const QUrl& getDownloadUrl() const;

    // Whether this run downloaded the dump (and so owns the taxonomy ontology it built).
    bool hasDownloaded() const;
    // Whether the chart was built but holds no count: no line of the user's file gave one
    // for a taxon of the taxonomy.
    bool countedNothing() const;

public slots:
    // Also aborts a running download, in the downloader's own thread.
    void slotSetCancelled() override;

    void slotSourceReadingStart(int index, const QString& filename);
    void slotSourceTotalSize(qint64 size);
    void slotSourceCurrentPos(qint64 pos);
    void slotCountingStart(int nodes);
    void slotBuildingStart(int nodes);
    void slotNodesCounted(int nodes);
    void slotNodesInserted(int nodes);
    void slotDownloadProgress(qint64 current, qint64 total);

protected:
    void run() override;

private:
    class BorrowedSource;

    bool isOntologyUsable() const;
    void buildOnStandingTaxonomy();
    void buildWithNewTaxonomy();
    void downloadNcbiData();
    void buildOntology();
    void buildPiechart();

    void startDownload();
    void dropDownload();
    bool shouldStop() const;
    void connectBuilder(Qel::Ontology::BuilderSource& builder);
    void startStep(const QString& message);
    void setProgressRange(qint64 total, qint64 largest);
    int scaled(qint64 bytes) const;
    void removeRunFiles() const;

    QString ontologyPath_;
    QString targetPath_ = QStringLiteral("target.piechart");
    std::unique_ptr<Qel::Ontology::Source> source_;
    int writerCommitSize_ = 10000;
    QUrl downloadUrl_;
    std::atomic<int> step_ { 0 };
    std::atomic<bool> downloaded_ { false };
    std::atomic<bool> chartWritten_ { false };
    std::atomic<bool> countedNothing_ { false };
    // Only the worker thread reports progress, so this needs no lock.
    int byteShift_ = 0;
    // Made and destroyed on the worker thread; the cancel reads it under the lock.
    mutable QMutex downloaderMutex_;
    std::unique_ptr<wz::FileDownloader> downloader_;
};

} // namespace Vorlan::Viewer
