#pragma once

#include "LinhaDeComando.h"

#include <QString>

namespace cli {

// A command's --help, in Portuguese, from its entry in the table of commands: the usage line
// with the command's name, its description, its positional arguments and every option it
// takes with its value's name and text.
//   Uso: korva-relatorios r13 [opções]
QString ajudaDoComando(const QString& comando, const LinhaDeComando& linha);

} // namespace cli
