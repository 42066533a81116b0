// Key lists on the server are private to each session: eight sessions at once, each filling
// key list 1 with its own orders and running R13's report query, each get what a lone run
// with the same orders gets.
#include "ExecutaConsultasR13.h"
#include "PlantaMinimaR13.h"
#include "QtPrinters.h"
#include "platform/data/Query.h"

#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

using platform::data::Connection;
using testsupport::TempDatabase;
using testsupport::TestEngine;

namespace {

// The report's rows under key list 1 as the session's screen leaves it: emptied, then one row
// per order.
QStringList relatorioDasOrdens(Connection& conexao, const std::vector<int>& ordens) {
    platform::data::Query consulta(&conexao);
    consulta.setSql(QStringLiteral("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"));
    consulta.execSql();
    for (int ordem : ordens) {
        consulta.setSql(
            QStringLiteral("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :N)"));
        consulta.paramByName(QStringLiteral("N")).setAsInteger(ordem);
        consulta.execSql();
    }
    testesr13::FiltrosR13 filtros;
    filtros.filtrarOP = true;
    const platform::data::DataSet dados = testesr13::abreRelatorio(conexao, filtros);
    const int op = dados.requireField(QStringLiteral("OP"));
    const int peso = dados.requireField(QStringLiteral("PESO"));
    QStringList linhas;
    for (qsizetype r = 0; r < dados.recordCount(); ++r) {
        linhas << dados.value(r, op).toString() + QLatin1Char('|') +
                      dados.value(r, peso).toString();
    }
    return linhas;
}

TEST(SessoesSimultaneasR13, EachSessionGetsTheRowsOfItsOwnOrders) {
    KORVA_REQUIRE_ENGINE(TestEngine::Postgres);
    TempDatabase db(TestEngine::Postgres, TempDatabase::Content::ProductSchema);
    testesr13::criaPlantaMinima(db);
    testesr13::defineDesclassificacaoBanda(db, 0);
    const std::vector<std::vector<int>> ordensDaSessao = {
        {100}, {101}, {102}, {100, 101}, {101, 102}, {100, 102}, {100, 101, 102}, {}};
    constexpr int kRodadas = 5;

    std::vector<QStringList> sozinha;
    {
        const auto conexao = db.openAnotherSession();
        for (const auto& ordens : ordensDaSessao) {
            sozinha.push_back(relatorioDasOrdens(*conexao, ordens));
        }
    }
    ASSERT_EQ(sozinha[0], (QStringList{"100|50.5", "100|48.25", "100|20"}));

    std::vector<std::unique_ptr<Connection>> sessoes;
    for (std::size_t s = 0; s < ordensDaSessao.size(); ++s) {
        sessoes.push_back(db.openAnotherSession());
    }
    std::vector<std::vector<QStringList>> vistas(ordensDaSessao.size());
    std::vector<std::string> falhas(ordensDaSessao.size());
    std::latch largada(static_cast<std::ptrdiff_t>(ordensDaSessao.size()));
    std::vector<std::thread> threads;
    for (std::size_t s = 0; s < ordensDaSessao.size(); ++s) {
        threads.emplace_back([&, s] {
            largada.arrive_and_wait();
            try {
                for (int rodada = 0; rodada < kRodadas; ++rodada) {
                    vistas[s].push_back(relatorioDasOrdens(*sessoes[s], ordensDaSessao[s]));
                }
            } catch (const std::exception& erro) {
                falhas[s] = erro.what();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (std::size_t s = 0; s < ordensDaSessao.size(); ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(falhas[s], "");
        ASSERT_EQ(vistas[s].size(), std::size_t{kRodadas});
        for (const QStringList& vista : vistas[s]) {
            EXPECT_EQ(vista, sozinha[s]);
        }
    }
}

} // namespace
