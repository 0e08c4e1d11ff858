#pragma once

#include <QUrl>

class QString;

namespace Vorlan::App {

// The one address of the NCBI taxonomy dump archive. The environment variable
// VORLAN_TAXONOMY_FTP ("ftp://host[:port]") replaces its scheme, host and port, never its
// path, so the download can be pointed at another server without touching the settings.
QUrl ncbiTaxonomyUrl();

// As above with `replacement` in place of the variable's value: an empty one keeps the
// public server; one that is not an ftp address with a host is ignored with a warning.
QUrl ncbiTaxonomyUrl(const QString& replacement);

} // namespace Vorlan::App
