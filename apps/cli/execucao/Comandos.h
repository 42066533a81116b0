#pragma once

#include "LinhaDeComando.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

// One command of korva-relatorios. The program dispatches through this table, its usage lists
// it, and the manual page and the bash completion are generated from it at build time: a
// command added here is documented and completed without further change.
struct Comando {
    const char* nome;
    const char* resumo;        // one line, in the usage and the manual's synopsis
    bool abreTelas;            // runs report windows unseen: needs the widget classes
    LinhaDeComando (*linha)(); // its options, for its parser and its documentation
    int (*executa)(const QStringList& argumentos); // argumentos[0] is the program
};

const std::vector<Comando>& comandos();
// Null when no command has that name.
const Comando* comandoChamado(const QString& nome);

} // namespace cli
