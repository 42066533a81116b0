#pragma once

#include "Comandos.h"

#include <QString>
#include <vector>

namespace cli {

// A bash completion script for korva-relatorios: the commands, then each command's options;
// the value of an option that names a file or a folder completes as one.
QString completacaoBash(const std::vector<Comando>& comandos);

} // namespace cli
