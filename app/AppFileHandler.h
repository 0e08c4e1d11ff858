#pragma once

#include <QString>

namespace wz {

// Document state of a main window: whether a document is open, whether it has unsaved
// changes and the file it lives in. It does no file input or output itself.
class AppFileHandler {
public:
    AppFileHandler() = default;

    void setClosed();
    void setOpened(const QString& name);
    void setSaved();
    void setSaved(const QString& name);
    void setModified();

    bool isOpened() const { return opened_; }
    bool isSaved() const { return saved_; }
    const QString& getFileName() const { return fileName_; }

    // Closing must ask whether to save.
    bool shouldSave() const;
    // Saving must ask for a file name first.
    bool shouldSaveAs() const;

private:
    bool opened_ = false;
    bool saved_ = true;
    QString fileName_;
};

} // namespace wz
