#include "app/Settings.h"

namespace Vorlan::App {

namespace {

QString const pathKey = QStringLiteral("path");

} // namespace

Settings::Settings()
    : QSettings(QStringLiteral("qel"), QStringLiteral("vorlan-piechart"))
{
}

QString Settings::getPath()
{
    return Settings().value(pathKey).toString();
}

void Settings::setPath(QString const& path)
{
    Settings().setValue(pathKey, path);
}

QDir Settings::getPathDir()
{
    return QDir(getPath());
}

} // namespace Vorlan::App
