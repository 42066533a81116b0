#pragma once

#include "platform/data/Connection.h"
#include "platform/data/DataSet.h"
#include "platform/data/Query.h"
#include "platform/output/Interruption.h"

#include <QtGlobal>
#include <future>
#include <memory>
#include <vector>

// Queries run on a second session of the same database, on another thread, while the first
// reads the report's rows: a legend beside the report's data, or the later statements of a
// trace whose key lists are already written, take the second core (or the server's second
// process) instead of waiting their turn. The key lists they read are copied to that session
// first, so they read what they would have read on the first.
class ConsultaParalela {
public:
    // Starts `modelo` (its text and its parameters as they stand) on a new session like its
    // connection's, with the key lists `listas` copied there: lists of numbers (NUMERO), the
    // kind the reports write. Null when that session cannot be opened: the caller runs the
    // query itself.
    static std::unique_ptr<ConsultaParalela> inicia(const platform::data::Query& modelo,
                                                    const std::vector<qint32>& listas);
    // The same for several queries of one connection, run one after another on that session.
    static std::unique_ptr<ConsultaParalela>
    inicia(const std::vector<const platform::data::Query*>& modelos,
           const std::vector<qint32>& listas);
    // A query not taken is stopped and waited for.
    ~ConsultaParalela();
    ConsultaParalela(const ConsultaParalela&) = delete;
    ConsultaParalela& operator=(const ConsultaParalela&) = delete;

    // The rows of the query at `indice` (in the order given), once it finishes; its error, if
    // it failed (a failure also fails the queries after it, which are not run). Once each.
    platform::data::DataSet resultado(std::size_t indice = 0);

private:
    ConsultaParalela() = default;

    std::unique_ptr<platform::data::Connection> m_sessao;
    // Ctrl+C, a kill or a closed terminal cancels this session's statement too.
    std::unique_ptr<platform::output::interruption::CancelOnSignal> m_interrupcao;
    std::vector<std::future<platform::data::DataSet>> m_linhas;
    // The thread that runs them; done once every query has its rows or its error.
    std::future<void> m_execucao;
};

// Opens the report's query while `aoLado` (none when null) runs beside it. When the report's
// query fails no generation will take the other's rows: it is stopped, and the failure goes on.
void AbreAoLado(platform::data::Query& consulta, std::unique_ptr<ConsultaParalela>& aoLado);
