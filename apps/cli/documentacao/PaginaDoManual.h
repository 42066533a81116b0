#pragma once

#include "Comandos.h"

#include <QString>
#include <vector>

namespace cli {

// The manual page korva-relatorios(1), in roff: every command of the table with every option
// its parser takes, then the exit statuses, the environment, the files and examples.
QString paginaDoManual(const std::vector<Comando>& comandos, const QString& versao);

} // namespace cli
