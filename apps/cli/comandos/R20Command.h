#pragma once

#include "LinhaDeComando.h"

#include <QStringList>

namespace cli {

// korva-relatorios r20 --db DB [filters] [--pdf FILE] [--json FILE] [--csv DIR] [--timing]
// Runs the deboning production synthesis's window without showing it: its controls set from
// the options, the same key lists, queries and layout, the report sent to files.
int runR20Command(const QStringList& arguments);
// Its options, for its parser, its manual page and its completion.
LinhaDeComando linhaDeComandoR20();

} // namespace cli
