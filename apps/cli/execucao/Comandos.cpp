#include "Comandos.h"

#include "DemoCommand.h"
#include "R13Command.h"
#include "R14Command.h"
#include "R20Command.h"
#include "RastreioCommand.h"
#include "SqlCommand.h"

namespace cli {

const std::vector<Comando>& comandos() {
    static const std::vector<Comando> tabela{
        {"sql", "executa uma instrução SQL no banco e escreve o resultado em CSV", false,
         linhaDeComandoSql, runSqlCommand},
        {"demo", "cria o banco do produto com os dados de demonstração", false, linhaDeComandoDemo,
         runDemoCommand},
        {"r13", "gera o R13 - Mapeamento de Quartos Desossados em PDF", true, linhaDeComandoR13,
         runR13Command},
        {"r14", "gera o R14 - Mapeamento Expedição Quartos em PDF", true, linhaDeComandoR14,
         runR14Command},
        {"r20", "gera o R20 - Rastreabilidade - Sintese de Produção (Desossa) em PDF", true,
         linhaDeComandoR20, runR20Command},
        {"rastreio", "gera o Rastreio de Recolhimento (de um animal, lote, pedido ou nota)", true,
         linhaDeComandoRastreio, runRastreioCommand},
    };
    return tabela;
}

const Comando* comandoChamado(const QString& nome) {
    for (const Comando& comando : comandos()) {
        if (nome == QLatin1String(comando.nome)) {
            return &comando;
        }
    }
    return nullptr;
}

} // namespace cli
