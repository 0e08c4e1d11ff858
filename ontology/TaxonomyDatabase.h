#pragma once

#include <QDir>
#include <QString>
#include <QVector>

#include <memory>

class QTemporaryDir;
class QuaZip;

namespace Qel::Ontology {
class Source;
}

namespace Qel::Ncbi {

// The NCBI taxonomy dump archive. Opening it unpacks only "nodes.dmp" and "names.dmp"
// into a temporary folder of its own, removed again when the object goes away.
class TaxonomyDatabase {
public:
    class Exception { };
    class OpenArchiveException : public Exception { };
    class MissingEntryException : public Exception { };
    class ExtractionException : public Exception { };
    class TemporaryFolderException : public Exception { };

    static constexpr qint64 maximumEntrySize = qint64(4) << 30;

    explicit TaxonomyDatabase(const QString& zipFileName);
    ~TaxonomyDatabase();
    TaxonomyDatabase(const TaxonomyDatabase&) = delete;
    TaxonomyDatabase& operator=(const TaxonomyDatabase&) = delete;

    void open();
    // Two new sources, for the nodes and then the names; the caller owns them.
    QVector<Ontology::Source*> getSources() const;
    const QDir& getFolder() const;

private:
    static void extract(QuaZip& archive, const QString& entryName, const QDir& folder);

    QString zipFileName_;
    std::unique_ptr<QTemporaryDir> unpacked_;
    QDir folder_;
};

} // namespace Qel::Ncbi
