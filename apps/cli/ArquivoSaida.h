#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>

namespace cli {

// A report output written to a temporary file beside its place and renamed over it only when
// complete: a full disk, a killed run or a failed write never leaves a cut-off file where the
// previous good one was. Every failure names the file and the reason.
class ArquivoSaida {
public:
    explicit ArquivoSaida(const QString& caminho);
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    QIODevice& dispositivo() { return m_arquivo; }
    void grava(const QByteArray& dados);
    // Puts the file in place; throws when any write failed or the rename did.
    void conclui();
    // Throws the failure of a write made straight into dispositivo(), naming the file.
    [[noreturn]] void falha() const;

private:
    QSaveFile m_arquivo;
};

// Refuses a run whose outputs would write over the database it reads or over one another:
// `saidas` are the output files (a CSV folder's files included), compared as resolved paths.
void confereSaidas(const QString& banco, const QStringList& saidas);

} // namespace cli
