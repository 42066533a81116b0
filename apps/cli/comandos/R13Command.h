#pragma once

#include "LinhaDeComando.h"

#include <QStringList>

namespace cli {

// korva-relatorios r13 --db DB [filters] [--pdf FILE] [--json FILE] [--csv DIR] [--timing]
// Runs the deboned quarters map's window without showing it: its controls set from the
// options, the same checks, queries and layout, the report sent to files.
int runR13Command(const QStringList& arguments);
// Its options, for its parser, its manual page and its completion.
LinhaDeComando linhaDeComandoR13();

} // namespace cli
