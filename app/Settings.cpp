#include "app/Settings.h"

#include <QStandardPaths>

namespace Vorlan::App {

namespace {

const QString organization = QStringLiteral("qel");
const QString application = QStringLiteral("vorlan-piechart");
const QString pathKey = QStringLiteral("path");

} // namespace

Settings::Settings()
    : QSettings(organization, application)
{
}

QString Settings::getPath()
{
    return Settings().value(pathKey).toString();
}

void Settings::setPath(const QString& path)
{
    Settings().setValue(pathKey, path);
}

QDir Settings::getPathDir()
{
    const QString path = getPath();
    return QDir(path.isEmpty() ? getDefaultPath() : path);
}

// Built from the store's own names, as the toolkit builds the application-data location:
// the program does not name itself to the toolkit, and tests run under other names.
QString Settings::getDefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + organization + QLatin1Char('/') + application;
}

} // namespace Vorlan::App
