#pragma once

#include <QString>

namespace cli {

// The database a --db option names, as the connection reads it: "sqlite:PATH" and
// "postgres:CONNINFO" as written; a plain path to an existing file is the embedded file
// ("sqlite:PATH"), as users type the path of the demo database. Anything else goes on as
// written, and the connection says how to write it.
QString bancoDaOpcao(const QString& texto);

} // namespace cli
