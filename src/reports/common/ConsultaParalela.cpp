#include "ConsultaParalela.h"

#include "RotinasBanco.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/StatementCanceller.h"

#include <chrono>

using platform::data::DataSet;
using platform::data::Query;

std::unique_ptr<ConsultaParalela> ConsultaParalela::inicia(const Query& modelo,
                                                           const std::vector<qint32>& listas) {
    return inicia(std::vector<const Query*>{&modelo}, listas);
}

std::unique_ptr<ConsultaParalela> ConsultaParalela::inicia(const std::vector<const Query*>& modelos,
                                                           const std::vector<qint32>& listas) {
    std::unique_ptr<ConsultaParalela> paralela(new ConsultaParalela);
    platform::data::Connection* propria = modelos.front()->connection();
    try {
        paralela->m_sessao = propria->openSibling();
        paralela->m_interrupcao = std::make_unique<platform::output::interruption::CancelOnSignal>(
            paralela->m_sessao->canceller());
        for (const qint32 lista : listas) {
            EscreveClausulaIn(*paralela->m_sessao, lista, LeClausulaIn(*propria, lista));
        }
    } catch (const platform::data::DatabaseError&) {
        // A server at its limit of sessions, say: the queries then run after the report's, on
        // the report's session, and fail there if they must.
        return nullptr;
    }
    std::vector<Query> consultas;
    std::vector<std::promise<DataSet>> promessas(modelos.size());
    for (std::size_t i = 0; i < modelos.size(); ++i) {
        Query consulta(paralela->m_sessao.get());
        consulta.setSql(modelos[i]->sql());
        consulta.params() = modelos[i]->params();
        consultas.push_back(std::move(consulta));
        paralela->m_linhas.push_back(promessas[i].get_future());
    }
    paralela->m_execucao =
        std::async(std::launch::async,
                   [consultas = std::move(consultas), promessas = std::move(promessas)]() mutable {
                       for (std::size_t i = 0; i < consultas.size(); ++i) {
                           try {
                               consultas[i].open();
                               promessas[i].set_value(consultas[i].takeResult());
                           } catch (...) {
                               for (std::size_t j = i; j < promessas.size(); ++j) {
                                   promessas[j].set_exception(std::current_exception());
                               }
                               return;
                           }
                       }
                   });
    return paralela;
}

ConsultaParalela::~ConsultaParalela() {
    if (!m_execucao.valid()) {
        return;
    }
    // A cancel that comes before the statement started does nothing: it is asked again until
    // the queries end.
    platform::data::StatementCanceller* cancela = m_sessao->canceller();
    while (m_execucao.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
        if (cancela != nullptr) {
            cancela->cancel();
        }
        m_execucao.wait_for(std::chrono::milliseconds(20));
    }
}

DataSet ConsultaParalela::resultado(std::size_t indice) {
    return m_linhas.at(indice).get();
}

void AbreAoLado(Query& consulta, std::unique_ptr<ConsultaParalela>& aoLado) {
    try {
        consulta.open();
    } catch (...) {
        aoLado.reset();
        throw;
    }
}
