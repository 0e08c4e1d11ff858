#pragma once

#include <QDir>
#include <QSettings>

namespace Vorlan::App {

// The per-user settings store of the program. Its one key, "path", names the data folder
// that holds the working files; empty means the program's own data folder.
class Settings : public QSettings {
public:
    Settings();

    static QString getPath();
    static void setPath(const QString& path);
    // The stored folder, or the program's own data folder when none is stored.
    static QDir getPathDir();
    // The program's own data folder: the toolkit's application-data location for this
    // store's organisation and application. It is not made here; it may not exist yet.
    static QString getDefaultPath();
};

} // namespace Vorlan::App
