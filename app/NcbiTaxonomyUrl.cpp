/*
 * Starts from the fixed public address and swaps in the host and port of a usable replacement; any
 * other value falls back to the public server.
 */
#include "app/NcbiTaxonomyUrl.h"

#include <QString>

namespace Vorlan::App {

namespace {

const char* const replacementVariable = "VORLAN_TAXONOMY_FTP";

QUrl publicServerUrl()
{
    return QUrl(QStringLiteral("ftp://ftp.ncbi.nlm.nih.gov/pub/taxonomy/taxdmp.zip"));
}

} // namespace

QUrl ncbiTaxonomyUrl()
{
    return ncbiTaxonomyUrl(qEnvironmentVariable(replacementVariable));
}

QUrl ncbiTaxonomyUrl(const QString& replacement)
{
    QUrl url = publicServerUrl();
    if (replacement.isEmpty())
        return url;
    // Strict parsing rejects a malformed address instead of repairing it. A value of blanks only
    // is not empty above, so it ends in the warning.
    const QUrl server(replacement.trimmed(), QUrl::StrictMode);
    if (!server.isValid() || server.scheme() != QLatin1String("ftp") || server.host().isEmpty()) {
        qWarning("%s ignored: \"%s\" is not an ftp://host[:port] address", replacementVariable,
            qUtf8Printable(replacement));
        return url;
    }
    url.setHost(server.host());
    // A replacement without a port gives -1, which leaves the scheme's default port in use.
    url.setPort(server.port());
    return url;
}

} // namespace Vorlan::App
