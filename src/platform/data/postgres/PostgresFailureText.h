#pragma once

#include <QString>

namespace platform::data {

// Why libpq could not connect, in Portuguese, from its own English text (kept in parentheses
// for support): the server not listening, a refused or missing password, a database or login
// that does not exist, a host name not found, a timeout, a malformed connection text.
QString postgresConnectReason(const QString& engineText);

// The server as a message names it: "HOST:PORT, banco DB, usuário USER" (never the password).
QString postgresServerPlace(const QString& host, const QString& port, const QString& database,
                            const QString& user);

} // namespace platform::data
