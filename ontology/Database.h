#pragma once

#include <QString>

namespace wz::database {

// A connection name derived from `base` that no connection bears at the moment of the
// call. Registers nothing, so another thread may pick the same name before it is used.
QString getConnectionName(const QString& base);

// Chooses a free name derived from `base` and registers a connection of `driver` under it,
// both under one process-wide lock, and returns the name.
QString addConnection(const QString& base, const QString& driver = QStringLiteral("QSQLITE"));

} // namespace wz::database
