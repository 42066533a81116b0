#include "RelatoriosExportados.h"

#include <stdexcept>

namespace RelatoriosExportados {

void abre(const QString& relatorio, bool /*modal*/) {
    throw std::runtime_error(
        QStringLiteral("O relatório \"%1\" ainda não está disponível nesta versão da biblioteca.")
            .arg(relatorio)
            .toStdString());
}

} // namespace RelatoriosExportados
