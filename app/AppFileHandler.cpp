/*
 * Keeps three fields in step as a document is opened, changed, saved and closed, and derives from
 * them whether to ask the user anything.
 */
#include "app/AppFileHandler.h"

namespace wz {

void AppFileHandler::setClosed()
{
    *this = AppFileHandler();
}

void AppFileHandler::setOpened(const QString& name)
{
    opened_ = true;
    saved_ = true;
    fileName_ = name;
}

void AppFileHandler::setSaved()
{
    saved_ = true;
}

void AppFileHandler::setSaved(const QString& name)
{
    setOpened(name);
}

void AppFileHandler::setModified()
{
    saved_ = false;
}

bool AppFileHandler::shouldSave() const
{
    return opened_ && !saved_;
}

// An empty name marks a document without a file: once modified, it needs a name before it can be
// saved.
bool AppFileHandler::shouldSaveAs() const
{
    return shouldSave() && fileName_.isEmpty();
}

} // namespace wz
