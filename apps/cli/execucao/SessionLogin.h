#pragma once

#include <QString>

namespace cli {

// The login a command's session uses: the one the user named with an option; otherwise, on the
// server, the one its connection string names (empty here, so that libpq reads it from there,
// or from PGUSER); on the embedded file, which has no logins, the command's default user.
QString sessionLogin(const QString& database, const QString& named, bool wasNamed,
                     const QString& embeddedDefault);

} // namespace cli
