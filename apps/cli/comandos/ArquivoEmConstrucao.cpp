#include "ArquivoEmConstrucao.h"

#include <stdexcept>

namespace cli {

ArquivoEmConstrucao::ArquivoEmConstrucao(const QString& destino, bool substitui)
    : m_temporario(destino, 0644) // SQLite's own permissions for a new database file
    , m_substitui(substitui) {
    confereSubstituicao();
}

void ArquivoEmConstrucao::confereSubstituicao() {
    if (m_temporario.exists() && !m_substitui) {
        throw std::runtime_error(
            QStringLiteral("O arquivo \"%1\" já existe; use --force para substituí-lo.")
                .arg(m_temporario.target())
                .toStdString());
    }
}

void ArquivoEmConstrucao::conclui() {
    m_temporario.checkPlace();
    confereSubstituicao();
    m_temporario.place(m_substitui);
}

} // namespace cli
