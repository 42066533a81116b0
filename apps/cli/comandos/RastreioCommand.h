#pragma once

#include "LinhaDeComando.h"

#include <QStringList>

namespace cli {

// korva-relatorios rastreio --db DB (one start) [--pdf FILE] [--json FILE] [--csv DIR] [--timing]
// Runs the recall trace's window without showing it: the start from the options, the same
// trace, sections and layout; --json carries the trace as nodes and edges before the pages.
int runRastreioCommand(const QStringList& arguments);
// Its options, for the usage, the manual page and the completion.
LinhaDeComando linhaDeComandoRastreio();

} // namespace cli
