#include "ConsultaParalela.h"

#include "RotinasBanco.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/StatementCanceller.h"

#include <chrono>

using platform::data::DataSet;
using platform::data::Query;

std::unique_ptr<ConsultaParalela> ConsultaParalela::inicia(const Query& modelo,
                                                           const std::vector<qint32>& listas) {
    std::unique_ptr<ConsultaParalela> paralela(new ConsultaParalela);
    try {
        paralela->m_sessao = modelo.connection()->openSibling();
        paralela->m_interrupcao = std::make_unique<platform::output::interruption::CancelOnSignal>(
            paralela->m_sessao->canceller());
        for (const qint32 lista : listas) {
            EscreveClausulaIn(*paralela->m_sessao, lista,
                              LeClausulaIn(*modelo.connection(), lista));
        }
    } catch (const platform::data::DatabaseError&) {
        // A server at its limit of sessions, say: the query then runs after the report's, on
        // the report's session, and fails there if it must.
        return nullptr;
    }
    Query consulta(paralela->m_sessao.get());
    consulta.setSql(modelo.sql());
    consulta.params() = modelo.params();
    paralela->m_linhas = std::async(std::launch::async, [consulta = std::move(consulta)]() mutable {
        consulta.open();
        return consulta.takeResult();
    });
    return paralela;
}

ConsultaParalela::~ConsultaParalela() {
    if (!m_linhas.valid()) {
        return;
    }
    // A cancel that comes before the statement started does nothing: it is asked again until
    // the query ends.
    platform::data::StatementCanceller* cancela = m_sessao->canceller();
    while (m_linhas.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (cancela != nullptr) {
            cancela->cancel();
        }
        m_linhas.wait_for(std::chrono::milliseconds(20));
    }
}

DataSet ConsultaParalela::resultado() {
    return m_linhas.get();
}

void AbreAoLado(Query& consulta, std::unique_ptr<ConsultaParalela>& aoLado) {
    try {
        consulta.open();
    } catch (...) {
        aoLado.reset();
        throw;
    }
}
