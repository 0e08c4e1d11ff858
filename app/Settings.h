#pragma once

#include <QDir>
#include <QSettings>

namespace Vorlan::App {

// The per-user settings store of the program. Its one key, "path", names the data folder
// that holds the working files; empty means the current directory.
class Settings : public QSettings {
public:
    Settings();

    static QString getPath();
    static void setPath(QString const& path);
    static QDir getPathDir();
};

} // namespace Vorlan::App
