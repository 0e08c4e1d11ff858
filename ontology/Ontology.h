#pragma once

#include <QString>

namespace Qel::Ontology {

// Handle on one ontology file: checks the file and keeps its summary. Holds no open
// connection after construction and never creates or changes the file.
class Ontology {
public:
    class Exception { };
    class OpenDatabaseException : public Exception { };
    class InvalidFormatException : public Exception { };

    explicit Ontology(const QString& fileName);

    const QString& getFileName() const { return fileName_; }
    int getNodeNumber() const { return nodeNumber_; }
    bool isCounted() const { return counted_; }
    // Whether SQLite's own quick check finds every page of the file sound. A damaged page
    // need not stop the file from opening or its summary from reading; only its rows fail.
    bool isIntact() const;

private:
    QString fileName_;
    int nodeNumber_ = 0;
    bool counted_ = false;
};

} // namespace Qel::Ontology
