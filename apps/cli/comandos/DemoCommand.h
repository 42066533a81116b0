#pragma once

#include "LinhaDeComando.h"

#include <QStringList>

namespace cli {

// korva-relatorios demo --out FILE [--force] [--seed S] [--scale N] [--empty]
// Creates an embedded product database with the demo plant's data (or only the schema).
int runDemoCommand(const QStringList& arguments);
// Its options, for its parser, its manual page and its completion.
LinhaDeComando linhaDeComandoDemo();

} // namespace cli
