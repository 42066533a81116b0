#pragma once

#include "SaidaPorDescritor.h"
#include "TemporarioAoLado.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace cli {

// A report output, written from the start to a temporary file beside its place (made when the
// run starts, so a place that cannot take the file stops the run before any work) and put in
// place with the run's other outputs only when all are complete (colocaTodas): a full disk, a
// killed run or a failed write never leaves a cut-off file, nor some outputs new and others
// old. The place takes a regular file or nothing (see TemporarioAoLado). Every failure names
// the file and the system's reason.
class ArquivoSaida {
public:
    explicit ArquivoSaida(const QString& caminho);
    ArquivoSaida(const ArquivoSaida&) = delete;
    ArquivoSaida& operator=(const ArquivoSaida&) = delete;

    const QString& caminho() const { return m_temporario.destino(); }
    QIODevice& dispositivo() { return m_saida; }
    void grava(const QByteArray& dados);
    // Writes what is buffered and makes it durable; throws when any write failed.
    void termina();
    // Throws the failure of a write made straight into dispositivo(), naming the file.
    [[noreturn]] void falha() const;

private:
    friend void colocaTodas(const std::vector<ArquivoSaida*>& saidas);

    TemporarioAoLado m_temporario;
    SaidaPorDescritor m_saida;
};

// Puts a run's outputs in place, all or none: each is finished and its place looked at again
// before the first rename, and the renames are not interrupted by a signal.
void colocaTodas(const std::vector<ArquivoSaida*>& saidas);

// Refuses a run whose outputs would write over the database it reads or over one another:
// `saidas` are the output files (a CSV folder's files included), compared as resolved paths.
void confereSaidas(const QString& banco, const QStringList& saidas);

} // namespace cli
