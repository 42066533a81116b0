// Writes the manual page and the bash completion of korva-relatorios from its command table,
// at build time: gera-documentacao VERSION MANUAL_PAGE COMPLETION
#include "Comandos.h"
#include "CompletacaoBash.h"
#include "PaginaDoManual.h"

#include <QFile>
#include <QTextStream>
#include <cstdio>

namespace {

bool grava(const QString& caminho, const QString& texto) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        arquivo.write(texto.toUtf8()) < 0 || !arquivo.flush()) {
        std::fprintf(stderr, "gera-documentacao: %s: %s\n", qPrintable(caminho),
                     qPrintable(arquivo.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "Uso: gera-documentacao VERSAO PAGINA_DO_MANUAL COMPLETACAO_BASH\n");
        return 2;
    }
    const QString versao = QString::fromLocal8Bit(argv[1]);
    const bool feito =
        grava(QString::fromLocal8Bit(argv[2]), cli::paginaDoManual(cli::comandos(), versao)) &&
        grava(QString::fromLocal8Bit(argv[3]), cli::completacaoBash(cli::comandos()));
    return feito ? 0 : 1;
}
