#pragma once

#include <QWizard>

namespace Vorlan::Viewer {

// Asks which kind of input a new chart comes from and which file holds it. The answers are
// read as wizard fields by the names below once the wizard was accepted.
class NewPiechartWizard : public QWizard {
    Q_OBJECT
public:
    enum PageId {
        InputTypePage = 0,
        TaxidsSourceFilePage = 1,
        MgTaxaSourceFilePage = 2,
        KronaSourceFilePage = 3,
        QiimeSourceFilePage = 4,
        QiimeSourceColumnPage = 5,
    };

    struct Field {
        static constexpr const char* inputTypeTaxids = "input-type-taxids";
        static constexpr const char* inputTypeKrona = "input-type-krona";
        static constexpr const char* inputTypeQiime = "input-type-qiime";
        static constexpr const char* inputTypeMgtaxa = "input-type-mgtaxa";
        static constexpr const char* taxidsSourceFilename = "taxids-source-filename";
        static constexpr const char* taxidsSourceFormatId = "taxids-source-format-id";
        static constexpr const char* taxidsSourceFormatIdcount = "taxids-source-format-idcount";
        static constexpr const char* mgtaxaSourceFilename = "mgtaxa-source-filename";
        static constexpr const char* kronaSourceFilename = "krona-source-filename";
        static constexpr const char* kronaSourceFormatText = "krona-source-format-text";
        static constexpr const char* qiimeSourceFilename = "qiime-source-filename";
        static constexpr const char* qiimeSourceColumn = "qiime-source-column";
    };

    explicit NewPiechartWizard(QWidget* parent);

    // Taxon-id lists and MG-taxa tables name NCBI taxa, so their chart needs the NCBI
    // taxonomy; Krona and QIIME files carry their own tree.
    bool requiresNcbiTaxonomy() const;
};

} // namespace Vorlan::Viewer
