#pragma once

#include "LinhaDeComando.h"

#include <QStringList>

namespace cli {

// korva-relatorios sql --db CONN [--user NAME] [--create] [--param NAME=TYPE:VALUE ...] ["SQL"]
// Runs one statement and prints its result as CSV; without a statement, reads statements
// from standard input, each ending with ";" at the end of a line.
int runSqlCommand(const QStringList& arguments);
// Its options, for its parser, its manual page and its completion.
LinhaDeComando linhaDeComandoSql();

} // namespace cli
