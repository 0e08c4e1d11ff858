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
        static constexpr char const* inputTypeTaxids = "input-type-taxids";
        static constexpr char const* inputTypeKrona = "input-type-krona";
        static constexpr char const* inputTypeQiime = "input-type-qiime";
        static constexpr char const* inputTypeMgtaxa = "input-type-mgtaxa";
        static constexpr char const* taxidsSourceFilename = "taxids-source-filename";
        static constexpr char const* taxidsSourceFormatId = "taxids-source-format-id";
        static constexpr char const* taxidsSourceFormatIdcount = "taxids-source-format-idcount";
        static constexpr char const* mgtaxaSourceFilename = "mgtaxa-source-filename";
        static constexpr char const* kronaSourceFilename = "krona-source-filename";
        static constexpr char const* kronaSourceFormatText = "krona-source-format-text";
        static constexpr char const* qiimeSourceFilename = "qiime-source-filename";
        static constexpr char const* qiimeSourceColumn = "qiime-source-column";
    };

    explicit NewPiechartWizard(QWidget* parent);

    // Taxon-id lists and MG-taxa tables name NCBI taxa, so their chart needs the NCBI
    // taxonomy; Krona and QIIME files carry their own tree.
    bool requiresNcbiTaxonomy() const;
};

} // namespace Vorlan::Viewer
